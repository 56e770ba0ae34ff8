#pragma once

#include <spdlog/fmt/fmt.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Game and engine code log with fixed texts and carry on; nothing throws.
// Any thread may write: each line goes whole to the console at once, in the order written. The
// listeners hear every line on the main thread only: a main-thread line at once, a line from
// another thread at the main thread's next Write or DeliverPending (each tick calls it), in the
// order that thread wrote them.
namespace Log {

// Any thread.
void Write(LogLevel level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Main thread: tells the listeners the lines other threads wrote since the last delivery. Lines
// beyond kPendingLineLimit waiting at once are dropped (the console still showed them), and the
// listeners then hear one warning that says how many.
void DeliverPending();
inline constexpr std::size_t kPendingLineLimit = 10'000;

// Silences the console below the given level (the probe keeps stdout for its report). Any
// thread.
void SetConsoleLevel(LogLevel minimum);
// Turns the console off altogether (fuzzing, where expected errors would drown its output) or
// back on at the level last set. Listeners hear every line either way. Any thread.
void SetConsoleEnabled(bool enabled);

}  // namespace Log

// While alive, receives every line written to the log, after the console, on the main thread
// (see Log). Made and destroyed on the main thread; one destroyed while lines are being told is
// not told the rest.
class LogListener {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;
    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback callback_;
};

// Keeps every line logged while alive; for tests. Main thread only; each accessor first
// delivers the lines other threads wrote.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();

    const std::vector<Line>& Lines() const;
    // True when some line of at least `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
    int Count(LogLevel level) const;

private:
    std::vector<Line> lines_;
    LogListener listener_;
};

}  // namespace engine
