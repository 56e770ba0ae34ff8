/*
 * Holds the player filter's decision in one program-wide object and turns it into JSON. Resetting
 * assigns into that object, so references from Current stay valid.
 */
#include "framework/services/StartupOutcome.h"

namespace Tamsel {

nlohmann::json StartupOutcome::ToJson() const {
    nlohmann::json address = {{"check", addressCheck}};
    if (!addressProblem.empty()) {
        address["problem"] = addressProblem;
    }
    // Both branches must be JSON values, as the conditional needs one common type; a missing
    // country becomes null.
    address["country"] = country ? nlohmann::json(*country) : nlohmann::json(nullptr);
    address["site"] = site;
    address["timeLimit"] = timeLimit;
    return {{"outcome", outcome},
            {"reason", reason.empty() ? nlohmann::json(nullptr) : nlohmann::json(reason)},
            {"language", language},
            {"region", region},
            {"reachability", reachability},
            {"address", address}};
}

StartupOutcome& StartupOutcome::Current() {
    static StartupOutcome outcome;
    return outcome;
}

}  // namespace Tamsel
