/*
 * Sends each line to the console on the writing thread, then to the listeners on the main thread.
 * A line from another thread waits in a locked queue, which the main thread empties at its next
 * Write or DeliverPending. The listener list has no lock of its own, so only the main thread
 * touches it; other threads read just an atomic flag that says whether anyone listens. LogCapture
 * is built on a LogListener that copies lines into a vector.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/MainThread.h"

namespace engine {

namespace {

// Main thread only.
std::vector<LogListener::Callback*>& Listeners() {
    // Built on first use, so a listener made during static initialisation finds a constructed
    // list.
    static std::vector<LogListener::Callback*> listeners;
    return listeners;
}

// Lines written on other threads, waiting for the main thread. Made once and never destroyed,
// so a thread that outlives main can still log.
struct Pending {
    std::mutex lock;
    std::vector<LogCapture::Line> lines;
    std::size_t dropped = 0;
};

Pending& ThePending() {
    static Pending* pending = new Pending;
    return *pending;
}

// Listeners exist: lines from other threads are worth keeping. Written on the main thread.
std::atomic<bool> g_listening{false};

spdlog::logger& Console() {
    // The _mt logger locks around each line, so lines from several threads never interleave.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_mt("inkguard");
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
    // Reached only by a value outside the enum, which is shown as an error.
    return spdlog::level::err;
}

// Main thread. A listener may remove itself or another while being told: each is looked up
// again before it is called, so a removed one is never called.
void Tell(LogLevel level, std::string_view text) {
    // Walks a copy, because a callback that adds or removes a listener would invalidate iterators
    // into the live list.
    const auto listeners = Listeners();
    for (auto* callback : listeners) {
        if (std::find(Listeners().begin(), Listeners().end(), callback) != Listeners().end()) {
            (*callback)(level, text);
        }
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Console().log(ToSpd(level), "{}", text);
    if (IsMainThread()) {
        // Older lines from other threads go first, so listeners hear them before this one.
        DeliverPending();
        Tell(level, text);
        return;
    }
    // With no listeners nothing is queued; the console has already had the line.
    if (!g_listening.load(std::memory_order_relaxed)) {
        return;
    }
    Pending& pending = ThePending();
    const std::lock_guard<std::mutex> hold(pending.lock);
    if (pending.lines.size() < kPendingLineLimit) {
        pending.lines.push_back({level, std::string(text)});
    } else {
        ++pending.dropped;
    }
}

void Log::DeliverPending() {
    std::vector<LogCapture::Line> lines;
    std::size_t dropped = 0;
    {
        // The lock covers only the swap. A callback may log, which comes back here through Write
        // and takes the same non-recursive mutex, so telling listeners under the lock would
        // deadlock.
        Pending& pending = ThePending();
        const std::lock_guard<std::mutex> hold(pending.lock);
        if (pending.lines.empty()) {
            return;
        }
        lines.swap(pending.lines);
        std::swap(dropped, pending.dropped);
    }
    for (const LogCapture::Line& line : lines) {
        Tell(line.level, line.text);
    }
    // With 10,050 lines waiting, the first 10,000 are told and this warning reports 50.
    if (dropped > 0) {
        const std::string warning = fmt::format(
            "{} log lines from other threads were dropped before they could be delivered", dropped);
        Console().log(spdlog::level::warn, "{}", warning);
        Tell(LogLevel::Warning, warning);
    }
}

namespace {
std::atomic<LogLevel> g_consoleLevel{LogLevel::Info};
std::atomic<bool> g_consoleEnabled{true};
std::mutex g_consoleSettings;

// Called with g_consoleSettings held, so the level set on the logger matches the two stored
// settings. Disabling leaves g_consoleLevel alone, which is how enabling again restores it.
void ApplyConsoleLevel() {
    Console().set_level(g_consoleEnabled ? ToSpd(g_consoleLevel) : spdlog::level::off);
}
}  // namespace

void Log::SetConsoleLevel(LogLevel minimum) {
    const std::lock_guard<std::mutex> hold(g_consoleSettings);
    g_consoleLevel = minimum;
    ApplyConsoleLevel();
}

void Log::SetConsoleEnabled(bool enabled) {
    const std::lock_guard<std::mutex> hold(g_consoleSettings);
    g_consoleEnabled = enabled;
    ApplyConsoleLevel();
}

LogListener::LogListener(Callback callback) : callback_(std::move(callback)) {
    Listeners().push_back(&callback_);
    g_listening = true;
}

LogListener::~LogListener() {
    // Listeners are told apart by the address of their callback, which is why LogListener cannot
    // be copied.
    std::erase(Listeners(), &callback_);
    g_listening = !Listeners().empty();
}

// The callback writes to lines_, which is declared before listener_ and so is built before it and
// destroyed after it.
LogCapture::LogCapture()
    : listener_([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      }) {}

const std::vector<LogCapture::Line>& LogCapture::Lines() const {
    Log::DeliverPending();
    return lines_;
}

// Relies on LogLevel running from Info up to Error: asking for Warning also accepts Error, whereas
// Count matches one level exactly.
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    const std::vector<Line>& lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.level >= level && line.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    const std::vector<Line>& lines = Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const Line& line) { return line.level == level; }));
}

}  // namespace engine
