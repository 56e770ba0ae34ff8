#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "sdk/AnalyticsSdk.h"

namespace Tamsel {

// The one readiness check of the analytics service, shared by the analytics binding and the
// ads adapter. Main thread only. The service's client is made on first use for the data folder
// of that moment and lives until Shutdown.
class FirebaseInstance {
public:
    // The service's default application once a check has passed (HasInstance), else null.
    static const sdk::AnalyticsApp* sInstance;
    // Actions waiting for readiness, in the order they asked.
    static std::vector<std::function<void()>> EventOnInitSuccess;
    // A check is running.
    static bool sIsInitializing;

    static bool HasInstance() { return sInstance != nullptr; }

    // Runs `callback` at once when the service is ready; otherwise queues it and, unless a check
    // is already running, starts one. The check answers on a task thread; its answer is handed
    // to the main thread through the main-thread dispatcher (made here if there is none), where
    // a pass stores the instance and runs every queued action in order, and a failure logs
    // "Could not resolve all Firebase dependencies: {status}" and keeps them queued for the next
    // call's check.
    static void ChecAndTryInit(std::function<void()> callback);

    // Asks the installation token and waits frame by frame for it, then hands it to `done`
    // (also when empty). Runs as a step routine of the caller's behaviour.
    static engine::Routine CRGetAppToken(std::function<void(const std::string&)> done);

    // The service's client.
    static sdk::AnalyticsSdk& Sdk();

    // Ends the service for this run: stops and joins its task threads, forgets the instance,
    // the queued actions and any answer still on its way to the main thread.
    static void Shutdown();

private:
    static void OnCheckAnswered(std::uint64_t run, int status);
};

}  // namespace Tamsel
