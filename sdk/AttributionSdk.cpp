/*
 * Plays the attribution service on the caller's thread, with answers from a script copied at
 * construction. InitSdk stores the receiver, and StartSdk then calls it directly before returning;
 * the initialised_ and started_ flags only move from false to true and are written into the
 * journal lines.
 */
#include "sdk/AttributionSdk.h"

namespace sdk {

namespace {

AttributionScript& CurrentScript() {
    static AttributionScript script;
    return script;
}

// A secret is only ever described, never copied out.
nlohmann::json Described(const std::string& secret) {
    return {{"given", !secret.empty()}, {"length", secret.size()}};
}

}  // namespace

void AttributionSdk::Script(AttributionScript script) {
    CurrentScript() = std::move(script);
}

void AttributionSdk::ResetScript() {
    CurrentScript() = AttributionScript{};
}

AttributionSdk::AttributionSdk(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kJournalName), script_(CurrentScript()) {}

// The receiver is not owned and must stay alive for as long as StartSdk may be called. Null is
// accepted: the service then starts without delivering anything.
void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                             AttributionReceiver* receiver) {
    receiver_ = receiver;
    initialised_ = true;
    journal_.Append({{"call", "initSDK"},
                     {"devKey", Described(devKey)},
                     {"appId", Described(appId)},
                     {"receiver", receiver != nullptr}});
}

void AttributionSdk::StartSdk() {
    // Recorded before the check, so a start that came too early still shows in the journal, with
    // "initialised" false.
    journal_.Append({{"call", "startSDK"}, {"initialised", initialised_}});
    if (!initialised_) {
        return;
    }
    // Set ahead of the notifications, so an event the receiver sends from inside one is recorded
    // as started.
    started_ = true;
    if (!receiver_) {
        return;
    }
    receiver_->onConversionDataSuccess(script_.conversionData);
    if (!script_.inviteLink.empty()) {
        receiver_->onInviteLinkGenerated(script_.inviteLink);
    }
}

void AttributionSdk::SendEvent(const std::string& eventName,
                               const std::map<std::string, std::string>& eventValues) {
    journal_.Append({{"call", "sendEvent"},
                     {"name", eventName},
                     {"values", eventValues},
                     {"started", started_}});
}

// Answers in any state, even before InitSdk.
std::string AttributionSdk::GetAppsFlyerId() {
    journal_.Append({{"call", "getAppsFlyerId"}});
    return script_.deviceId;
}

}  // namespace sdk
