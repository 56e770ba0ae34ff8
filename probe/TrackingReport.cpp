/*
 * Reads back the journals of the two SDKs, one JSON object per line, and keeps the entries of one
 * kind of call from each.
 */
#include "probe/TrackingReport.h"

#include <fstream>
#include <string>

#include "engine/platform/DataFolder.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// Every line of the journal that records the call `call`, less the "call" key itself.
json CallsIn(const char* journal, const char* call) {
    json found = json::array();
    std::ifstream in(engine::DataFolder::Path() / journal, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Parsing with exceptions off turns a bad line into a value that is not an object. That
        // test has to come first, because value() throws on anything else.
        json entry = json::parse(line, nullptr, false);
        if (!entry.is_object() || entry.value("call", "") != call) {
            continue;
        }
        entry.erase("call");
        found.push_back(std::move(entry));
    }
    return found;
}

}  // namespace

json TrackingReport() {
    return {{"attribution", CallsIn(sdk::AttributionSdk::kJournalName, "sendEvent")},
            {"analytics", CallsIn(sdk::AnalyticsSdk::kJournalName, "logEvent")}};
}

}  // namespace inkguard
