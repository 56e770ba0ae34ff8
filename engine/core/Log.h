#pragma once

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Game and engine code log with fixed texts and carry on; nothing throws.
namespace Log {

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

// Silences the console below the given level (the probe keeps stdout for its report).
void SetConsoleLevel(LogLevel minimum);
// Turns the console off altogether (fuzzing, where expected errors would drown its output) or
// back on at the level last set. Listeners hear every line either way.
void SetConsoleEnabled(bool enabled);

}  // namespace Log

// While alive, receives every line written to the log, after the console. Main thread only.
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

// Keeps every line logged while alive; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();

    const std::vector<Line>& Lines() const { return lines_; }
    // True when some line of at least `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
    int Count(LogLevel level) const;

private:
    std::vector<Line> lines_;
    LogListener listener_;
};

}  // namespace engine
