/*
 * Owns the one analytics client and brings it to readiness for its callers. ChecAndTryInit queues
 * actions and starts at most one dependency check at a time; the answer goes through
 * MainThreadDispatcher to OnCheckAnswered, which publishes the instance and runs the queue. The
 * static state has no lock and belongs to the main thread; only the token answer is guarded.
 * Shutdown resets it all and starts a new run number.
 */
#include "framework/analytics/FirebaseInstance.h"

#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "framework/services/MainThreadDispatcher.h"

namespace Tamsel {

const sdk::AnalyticsApp* FirebaseInstance::sInstance = nullptr;
std::vector<std::function<void()>> FirebaseInstance::EventOnInitSuccess;
bool FirebaseInstance::sIsInitializing = false;

namespace {

std::unique_ptr<sdk::AnalyticsSdk>& Client() {
    static std::unique_ptr<sdk::AnalyticsSdk> client;
    return client;
}

// Which run of the service an answer belongs to: an answer queued before Shutdown must not
// reach the next run.
std::uint64_t& CurrentRun() {
    static std::uint64_t run = 1;
    return run;
}

// The installation token, answered on a task thread and read on the main thread.
class TokenAnswer {
public:
    void Set(std::string token) {
        const std::lock_guard<std::mutex> hold(lock_);
        token_ = std::move(token);
    }
    bool Has() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return token_.has_value();
    }
    std::string Get() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return token_.value_or(std::string());
    }

private:
    // Mutable so that the const readers Has and Get can lock it.
    mutable std::mutex lock_;
    std::optional<std::string> token_;
};

// The service's callback and the waiting routine share the answer, so it stays valid whichever of
// them ends first.
std::shared_ptr<TokenAnswer> RequestToken(sdk::AnalyticsSdk& service) {
    auto answer = std::make_shared<TokenAnswer>();
    service.GetInstallationIdAsync([answer](std::string id) { answer->Set(std::move(id)); });
    return answer;
}

}  // namespace

sdk::AnalyticsSdk& FirebaseInstance::Sdk() {
    std::unique_ptr<sdk::AnalyticsSdk>& client = Client();
    if (!client) {
        client = std::make_unique<sdk::AnalyticsSdk>(engine::DataFolder::Path());
    }
    return *client;
}

void FirebaseInstance::ChecAndTryInit(std::function<void()> callback) {
    if (HasInstance()) {
        if (callback) {
            callback();
        }
        return;
    }
    if (callback) {
        // Queued before the check below, so a caller that comes while a check is running is served
        // by that check's answer.
        EventOnInitSuccess.push_back(std::move(callback));
    }
    if (sIsInitializing) {
        return;
    }
    sIsInitializing = true;
    // The dispatcher is asked for before the check starts, because the answer is passed on through
    // its Enqueue.
    MainThreadDispatcher::instance();
    // Captured by value: if Shutdown moves the run from 1 to 2 before the answer is handled,
    // OnCheckAnswered sees 1 and drops it.
    const std::uint64_t run = CurrentRun();
    Sdk().CheckAndFixDependenciesAsync([run](int status) {
        MainThreadDispatcher::Enqueue([run, status] { OnCheckAnswered(run, status); });
    });
}

void FirebaseInstance::OnCheckAnswered(std::uint64_t run, int status) {
    if (run != CurrentRun()) {
        return;
    }
    sIsInitializing = false;
    // After a failure the queued actions stay. The next ChecAndTryInit starts a new check, and if
    // that succeeds they run along with the newer ones.
    if (status != sdk::AnalyticsSdk::kDependencyAvailable) {
        engine::Log::Error("Could not resolve all Firebase dependencies: {}", status);
        return;
    }
    sInstance = Sdk().DefaultInstance();
    // Taken out first: an action may queue another, which then runs at once.
    std::vector<std::function<void()>> ready;
    ready.swap(EventOnInitSuccess);
    for (const auto& action : ready) {
        action();
    }
}

// Requests the token when the routine runs, waits until the answer is there, then hands it to
// done. There is no time limit: without an answer, done is not called.
engine::Routine FirebaseInstance::CRGetAppToken(std::function<void(const std::string&)> done) {
    const std::shared_ptr<TokenAnswer> answer = RequestToken(Sdk());
    const engine::Wait::Until answered{[answer] { return answer->Has(); }};
    co_await answered;
    if (done) {
        done(answer->Get());
    }
}

// Actions still queued are discarded without being run. A later Sdk() call makes a new client with
// the data folder of that moment.
void FirebaseInstance::Shutdown() {
    Client().reset();
    ++CurrentRun();
    sInstance = nullptr;
    EventOnInitSuccess.clear();
    sIsInitializing = false;
}

}  // namespace Tamsel
