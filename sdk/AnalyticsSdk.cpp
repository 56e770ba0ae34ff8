/*
 * Plays the analytics service from a script and records each call in a journal. A client copies
 * the current script when constructed; the plain calls just append a line, while the two
 * asynchronous ones append a line and pass a closure to AfterDelay, which later records the answer
 * and calls back. lock_ guards stopping_ and available_, the state that task threads share with
 * the main thread.
 */
#include "sdk/AnalyticsSdk.h"

#include <algorithm>

#include "engine/platform/Background.h"

namespace sdk {

namespace {

AnalyticsScript& CurrentScript() {
    static AnalyticsScript script;
    return script;
}

// The type is written beside the value, so a reader of the journal can tell a long from a double
// without judging by how the number looks.
nlohmann::json Recorded(const AnalyticsParameter& parameter) {
    nlohmann::json line = {{"name", parameter.name}};
    std::visit(
        [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            line["type"] = std::is_same_v<V, std::string>    ? "string"
                           : std::is_same_v<V, std::int64_t> ? "long"
                                                             : "double";
            line["value"] = value;
        },
        parameter.value);
    return line;
}

}  // namespace

void AnalyticsSdk::Script(AnalyticsScript script) {
    CurrentScript() = std::move(script);
}

void AnalyticsSdk::ResetScript() {
    CurrentScript() = AnalyticsScript{};
}

// The script is copied, so a later Script or ResetScript does not alter a client that already
// exists.
AnalyticsSdk::AnalyticsSdk(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kJournalName), script_(CurrentScript()) {}

AnalyticsSdk::~AnalyticsSdk() {
    if constexpr (!engine::Background::kThreads) {
        engine::Background::Cancel(this);
    }
    {
        // Set under the lock so that a task between testing stopping_ and going to sleep cannot
        // miss the wake-up. The lock is released before the joins, because a waking task needs it
        // to leave its wait.
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& task : tasks_) {
        task.join();
    }
}

void AnalyticsSdk::AfterDelay(std::chrono::milliseconds delay, std::function<void()> answer) {
    if constexpr (!engine::Background::kThreads) {
        engine::Background::After(this, delay, std::move(answer));
        return;
    }
    tasks_.emplace_back([this, delay, answer = std::move(answer)] {
        {
            std::unique_lock<std::mutex> hold(lock_);
            // True means the client is going and the answer is dropped; false means the delay ran
            // out.
            if (wake_.wait_for(hold, delay, [this] { return stopping_; })) {
                return;
            }
        }
        // Called with the lock released, since the dependency answer takes lock_ itself and
        // std::mutex cannot be locked twice by one thread.
        answer();
    });
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(int status)> done) {
    const std::uint64_t asked = StandInJournal::Now();
    journal_.AppendAt(asked, {{"call", "checkAndFixDependenciesAsync"}});
    const auto& statuses = script_.dependencyStatuses;
    // Chosen at the call, so the order of calls decides and not the order in which tasks finish.
    // With {1, 0} the first check gets 1, the second and later ones 0. The empty test also keeps
    // size() - 1 from wrapping.
    const int status =
        statuses.empty() ? kDependencyAvailable : statuses[std::min(checks_, statuses.size() - 1)];
    ++checks_;
    AfterDelay(script_.checkDelay, [this, asked, status, done = std::move(done)] {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // Once available, a later failed check does not take it back. The lock ends before
            // `done`, which may therefore ask for DefaultInstance.
            available_ = available_ || status == kDependencyAvailable;
        }
        journal_.AppendAt(asked, {{"answer", "checkAndFixDependenciesAsync"}, {"status", status}});
        if (done) {
            done(status);
        }
    });
}

const AnalyticsApp* AnalyticsSdk::DefaultInstance() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return available_ ? &app_ : nullptr;
}

void AnalyticsSdk::SetUserId(const std::string& userId) {
    journal_.Append({{"call", "setUserId"}, {"userId", userId}});
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    journal_.Append({{"call", "setAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void AnalyticsSdk::LogEvent(const std::string& name) {
    journal_.Append(
        {{"call", "logEvent"}, {"name", name}, {"parameters", nlohmann::json::array()}});
}

void AnalyticsSdk::LogEvent(const std::string& name,
                            const std::vector<AnalyticsParameter>& parameters) {
    // Made an array explicitly: a default json is null, and an event with no parameters should
    // still record [].
    nlohmann::json recorded = nlohmann::json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        recorded.push_back(Recorded(parameter));
    }
    journal_.Append({{"call", "logEvent"}, {"name", name}, {"parameters", std::move(recorded)}});
}

void AnalyticsSdk::GetInstallationIdAsync(std::function<void(std::string id)> done) {
    const std::uint64_t asked = StandInJournal::Now();
    journal_.AppendAt(asked, {{"call", "getInstallationIdAsync"}});
    AfterDelay(script_.installationDelay,
               [this, asked, id = script_.installationId, done = std::move(done)] {
                   journal_.AppendAt(asked, {{"answer", "getInstallationIdAsync"}, {"id", id}});
                   if (done) {
                       done(id);
                   }
               });
}

}  // namespace sdk
