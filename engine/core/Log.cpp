#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

namespace {

std::vector<LogListener::Callback*>& Listeners() {
    static std::vector<LogListener::Callback*> listeners;
    return listeners;
}

spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_st("inkguard");
        created->set_pattern("[%l] %v");
        return created;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Console().log(ToSpd(level), "{}", text);
    // Copy: a listener may remove itself (or another) while being told.
    auto listeners = Listeners();
    for (auto* callback : listeners) {
        (*callback)(level, text);
    }
}

namespace {
LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;

void ApplyConsoleLevel() {
    Console().set_level(g_consoleEnabled ? ToSpd(g_consoleLevel) : spdlog::level::off);
}
}  // namespace

void Log::SetConsoleLevel(LogLevel minimum) {
    g_consoleLevel = minimum;
    ApplyConsoleLevel();
}

void Log::SetConsoleEnabled(bool enabled) {
    g_consoleEnabled = enabled;
    ApplyConsoleLevel();
}

LogListener::LogListener(Callback callback) : callback_(std::move(callback)) {
    Listeners().push_back(&callback_);
}

LogListener::~LogListener() {
    std::erase(Listeners(), &callback_);
}

LogCapture::LogCapture()
    : listener_([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      }) {}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level >= level && line.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& line) { return line.level == level; }));
}

}  // namespace engine
