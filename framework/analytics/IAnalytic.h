#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/analytics/AnalyticParameters.h"

namespace Tamsel {

// An analytics binding: one outside service the tracking manager hands events to. Main thread.
class IAnalytic {
public:
    virtual ~IAnalytic() = default;

    // The binding's service is ready (InitSuccess).
    virtual bool GetInitSuccess() const = 0;
    virtual void SetInitSuccess(bool success) = 0;
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticParameters& parameters) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};

// A binding that is a behaviour, held in a list of bindings without owning it: once the
// behaviour is destroyed, calls do nothing and it reads as not ready.
template <class T>
class BehaviourBinding final : public IAnalytic {
public:
    explicit BehaviourBinding(T* behaviour) : target_(behaviour) {}

    bool GetInitSuccess() const override { return target_ && target_->GetInitSuccess(); }
    void SetInitSuccess(bool success) override {
        if (target_) {
            target_->SetInitSuccess(success);
        }
    }
    void Init(const std::vector<std::string>& args) override {
        if (target_) {
            target_->Init(args);
        }
    }
    void TrackEvent(const std::string& eventName) override {
        if (target_) {
            target_->TrackEvent(eventName);
        }
    }
    void TrackEvent(const std::string& eventName, const AnalyticParameters& parameters) override {
        if (target_) {
            target_->TrackEvent(eventName, parameters);
        }
    }
    void ApplicationOnPause(bool paused) override {
        if (target_) {
            target_->ApplicationOnPause(paused);
        }
    }

private:
    engine::Ref<T> target_;
};

}  // namespace Tamsel
