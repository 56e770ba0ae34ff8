/*
 * Collects traced events and logged warnings and errors into one JSON array, in order of arrival.
 * Both listeners feed Add, which stamps the tick.
 */
#include "probe/ProbeRecorder.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace inkguard {

ProbeRecorder::ProbeRecorder()
    : trace_([this](std::string_view kind, const nlohmann::json& detail) { Add(kind, detail); }),
      log_([this](engine::LogLevel level, std::string_view text) {
          if (level == engine::LogLevel::Warning) {
              Add("warning", std::string(text));
          } else if (level == engine::LogLevel::Error) {
              Add("error", std::string(text));
          }
      }) {}

void ProbeRecorder::Add(std::string_view kind, const nlohmann::json& detail) {
    // Events from before a world exists get tick 0.
    nlohmann::json event = {{"tick", engine::World::HasCurrent() ? engine::Time::frameCount() : 0},
                            {"kind", kind}};
    // An object's keys join the event itself; any other value except null goes under "value".
    if (detail.is_object()) {
        event.update(detail);
    } else if (!detail.is_null()) {
        event["value"] = detail;
    }
    events_.push_back(std::move(event));
}

}  // namespace inkguard
