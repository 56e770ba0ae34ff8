#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "sdk/StandInJournal.h"

namespace sdk {

// What the attribution stand-in answers; tests script it before the game makes its client.
struct AttributionScript {
    // The service's id for this installation, as the device id query answers it.
    std::string deviceId = "1700000000000-0000001";
    // Conversion data handed to the receiver when the service starts.
    std::map<std::string, std::string> conversionData = {{"af_status", "Organic"}};
    // Non-empty: a generated invite link handed to the receiver when the service starts.
    std::string inviteLink;
};

// The attribution service's notifications. The stand-in calls them on the thread that called
// StartSdk.
class AttributionReceiver {
public:
    virtual ~AttributionReceiver() = default;
    virtual void onConversionDataSuccess(const std::map<std::string, std::string>& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::map<std::string, std::string>& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
    virtual void onInviteLinkGenerated(const std::string& link) = 0;
    virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
};

// Stand-in for the attribution SDK: initialise, start, send events, device id. Every call is
// one line of `attribution.jsonl` in the data folder given at construction ({"call": ...}).
// The developer key and the app id are never written: only whether each was given and its
// length. Main thread only; it has no threads of its own.
class AttributionSdk {
public:
    static constexpr const char* kJournalName = "attribution.jsonl";

    // Reads the current script.
    explicit AttributionSdk(const std::filesystem::path& dataFolder);

    void InitSdk(const std::string& devKey, const std::string& appId,
                 AttributionReceiver* receiver);
    // After InitSdk: delivers the scripted conversion data (and invite link) to the receiver.
    void StartSdk();
    // Fire and forget; recorded whether or not the service was started ("started").
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& eventValues);
    std::string GetAppsFlyerId();

    const StandInJournal& journal() const { return journal_; }

    // The answers of clients made from now on; main thread.
    static void Script(AttributionScript script);
    static void ResetScript();

private:
    StandInJournal journal_;
    AttributionScript script_;
    AttributionReceiver* receiver_ = nullptr;
    bool initialised_ = false;
    bool started_ = false;
};

// Scripts the attribution stand-in while alive; back to the defaults after.
class ScopedAttributionScript {
public:
    explicit ScopedAttributionScript(AttributionScript script) {
        AttributionSdk::Script(std::move(script));
    }
    ~ScopedAttributionScript() { AttributionSdk::ResetScript(); }
    ScopedAttributionScript(const ScopedAttributionScript&) = delete;
    ScopedAttributionScript& operator=(const ScopedAttributionScript&) = delete;
};

}  // namespace sdk
