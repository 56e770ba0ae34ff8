#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/IAnalytic.h"
#include "sdk/AnalyticsSdk.h"

namespace Tamsel {

// The binding of the analytics service: waits for the service's readiness check, identifies
// the device, then logs every full event with typed parameters. Events sent before the service
// is ready are dropped. Main thread only; made with std::make_shared (its readiness action
// holds it weakly).
class FirebaseAnalytics : public IAnalytic, public std::enable_shared_from_this<FirebaseAnalytics> {
public:
    static constexpr const char* kEventLogin = "login";

    // The service is ready.
    bool InitSuccess = false;
    // The device id, used as the analytics user id.
    std::string mUDID;

    bool GetInitSuccess() const override { return InitSuccess; }
    void SetInitSuccess(bool success) override { InitSuccess = success; }
    // Ignores args. Reads the device id and asks for readiness; when ready: user id, collection
    // on, the login event, InitSuccess.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    // One parameter per pair, in the map's order (ParseParameter).
    void TrackEvent(const std::string& eventName, const AnalyticParameters& parameters) override;
    void ApplicationOnPause(bool paused) override;

    // The parameter kind follows the value's type: text stays text, floats and doubles become
    // doubles, 32- and 64-bit integers 64-bit integers, anything else the text of its standard
    // form (a boolean: "true" or "false").
    static sdk::AnalyticsParameter ParseParameter(const std::string& paramName,
                                                  const AnalyticValue& paramValue);
};

}  // namespace Tamsel
