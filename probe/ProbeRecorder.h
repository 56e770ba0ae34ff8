#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace inkguard {

// Records, with the tick they happened in, every traced game event (sounds asked for, round
// states, interstitials...) and every warning and error logged.
class ProbeRecorder {
public:
    ProbeRecorder();
    const nlohmann::json& events() const { return events_; }
    void Add(std::string_view kind, const nlohmann::json& detail);

private:
    nlohmann::json events_ = nlohmann::json::array();
    engine::TraceListener trace_;
    engine::LogListener log_;
};

}  // namespace inkguard
