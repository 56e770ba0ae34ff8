/*
 * Records in the promise what a routine waits for, then suspends it; the scheduler reads that
 * record once resume returns. Each new wait replaces the whole record, including an earlier
 * condition.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

using Kind = detail::PendingWait::Kind;

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        // Rethrown so the handlers can tell exception types apart. Returning normally afterwards
        // takes the coroutine to its final suspend point, where it counts as done.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Step routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Step routine ended by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(Wait::Seconds w) {
    wait = {Kind::Seconds, w.seconds, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::RealSeconds w) {
    wait = {Kind::RealSeconds, w.seconds, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::NextFrame) {
    wait = {Kind::NextFrame, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::Until w) {
    wait = {Kind::Until, 0, std::move(w.condition)};
    return {};
}

}  // namespace engine
