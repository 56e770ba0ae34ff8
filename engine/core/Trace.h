#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace engine {

// A channel of notable game events (a sound asked for, a round-state change, an ad request)
// for whoever observes the run: the probe's report, tests. Emitting costs nothing when no one
// listens. Main thread only.
namespace Trace {
void Emit(std::string_view kind, const nlohmann::json& detail = {});
bool HasListeners();
}  // namespace Trace

// While alive, receives every emitted event.
class TraceListener {
public:
    using Callback = std::function<void(std::string_view kind, const nlohmann::json& detail)>;
    explicit TraceListener(Callback callback);
    ~TraceListener();
    TraceListener(const TraceListener&) = delete;
    TraceListener& operator=(const TraceListener&) = delete;

private:
    Callback callback_;
};

}  // namespace engine
