#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

// What a step routine can wait for. `co_await Wait::Seconds(0.5);` and so on; nothing else
// can be awaited inside a Routine.
namespace Wait {
// Game time: scaled, stepped with the tick.
struct Seconds {
    double seconds;
};
// Unscaled time (still the tick's clock in headless runs, so runs stay deterministic).
struct RealSeconds {
    double seconds;
};
// Resume at the routine pass of the next tick.
struct NextFrame {};
// Checked once per tick at the routine pass, from the next tick on.
// GCC 12 destroys the temporaries of a co_await operand twice: a condition that captures
// anything owning memory must be named before it is awaited,
//   const Wait::Until landed{[coin] { return !coin; }};  co_await landed;
// while one that captures only references or plain values may be written in place.
struct Until {
    std::function<bool()> condition;
};
}  // namespace Wait

namespace detail {
struct PendingWait {
    enum class Kind { Nothing, Seconds, RealSeconds, NextFrame, Until };
    Kind kind = Kind::Nothing;
    double amount = 0;
    std::function<bool()> condition;
};
}  // namespace detail

// A step routine: a C++20 coroutine that reads like the behaviour it describes and resumes on
// the main thread. Start one with Behaviour::StartRoutine; it then belongs to that behaviour and
// stops (its frame destroyed, locals destructed) when the behaviour's object is destroyed or
// deactivated, or on StopRoutine.
class Routine {
public:
    struct promise_type {
        detail::PendingWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended until the scheduler adopts it, which runs it at once to its first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(Wait::Seconds w);
        std::suspend_always await_transform(Wait::RealSeconds w);
        std::suspend_always await_transform(Wait::NextFrame w);
        std::suspend_always await_transform(Wait::Until w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine over; the Routine is empty afterwards.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names one started routine, for StopRoutine. Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
