#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "sdk/StandInJournal.h"

namespace sdk {

// What the analytics stand-in answers; tests script it before the game makes its client.
struct AnalyticsScript {
    // The status of each dependency check in turn (0 is available); the last one repeats.
    std::vector<int> dependencyStatuses = {0};
    // How long a check takes on its task thread.
    std::chrono::milliseconds checkDelay{20};
    std::string installationId = "stand-in-installation-1";
    std::chrono::milliseconds installationDelay{20};
};

// One typed event parameter, as the SDK's parameter builders make them.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

// The SDK's default application, present once a dependency check has answered available.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

// Stand-in for the analytics SDK: the asynchronous dependency check, the default application,
// user id, collection, event logging with typed parameters and the asynchronous installation
// id. Every call is one line of `analytics.jsonl` in the data folder given at construction
// ({"call": ...}); each asynchronous answer is one more line ({"answer": ...}) written on the
// task thread that gives it. Calls come from the main thread; answers are called back on a
// task thread after the scripted delay (in a build without threads, on the main thread at the
// first tick past it: engine/platform/Background.h). The destructor stops waiting work (its
// callbacks never run) and joins every task thread, so the client must outlive nothing it calls
// back into.
class AnalyticsSdk {
public:
    static constexpr const char* kJournalName = "analytics.jsonl";
    static constexpr int kDependencyAvailable = 0;

    // Reads the current script.
    explicit AnalyticsSdk(const std::filesystem::path& dataFolder);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Calls `done(status)` on a task thread after the scripted delay.
    void CheckAndFixDependenciesAsync(std::function<void(int status)> done);
    // Null until a check has answered available; main thread.
    const AnalyticsApp* DefaultInstance() const;

    void SetUserId(const std::string& userId);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    // Calls `done(id)` on a task thread after the scripted delay.
    void GetInstallationIdAsync(std::function<void(std::string id)> done);

    const StandInJournal& journal() const { return journal_; }

    // The answers of clients made from now on; main thread.
    static void Script(AnalyticsScript script);
    static void ResetScript();

private:
    // Runs `answer` on a new task thread after `delay`, unless the client goes first.
    void AfterDelay(std::chrono::milliseconds delay, std::function<void()> answer);

    StandInJournal journal_;
    const AnalyticsScript script_;
    std::size_t checks_ = 0;
    AnalyticsApp app_;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool available_ = false;
    std::vector<std::thread> tasks_;
};

// Scripts the analytics stand-in while alive; back to the defaults after.
class ScopedAnalyticsScript {
public:
    explicit ScopedAnalyticsScript(AnalyticsScript script) {
        AnalyticsSdk::Script(std::move(script));
    }
    ~ScopedAnalyticsScript() { AnalyticsSdk::ResetScript(); }
    ScopedAnalyticsScript(const ScopedAnalyticsScript&) = delete;
    ScopedAnalyticsScript& operator=(const ScopedAnalyticsScript&) = delete;
};

}  // namespace sdk
