/*
 * Passes emitted events to the live listeners in order of construction; a listener registers in
 * its constructor and leaves in its destructor.
 */
#include "engine/core/Trace.h"

#include <vector>

namespace engine {

namespace {
std::vector<TraceListener::Callback*>& Listeners() {
    static std::vector<TraceListener::Callback*> listeners;
    return listeners;
}
}  // namespace

void Trace::Emit(std::string_view kind, const nlohmann::json& detail) {
    // A copy, so a callback may construct a listener without invalidating this loop.
    auto listeners = Listeners();
    for (auto* callback : listeners) {
        (*callback)(kind, detail);
    }
}

bool Trace::HasListeners() {
    return !Listeners().empty();
}

TraceListener::TraceListener(Callback callback) : callback_(std::move(callback)) {
    Listeners().push_back(&callback_);
}

TraceListener::~TraceListener() {
    std::erase(Listeners(), &callback_);
}

}  // namespace engine
