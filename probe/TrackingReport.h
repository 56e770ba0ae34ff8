#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

// The events the attribution and analytics stand-ins were sent, read back from their files in
// the data folder: {"attribution": [{"tick", "thread", "name", "values", "started"}],
// "analytics": [{"tick", "thread", "name", "parameters": [{"name", "type", "value"}]}]}, in the
// order sent. A line still being written (or not JSON) is skipped; a missing file is no events.
nlohmann::json TrackingReport();

}  // namespace inkguard
