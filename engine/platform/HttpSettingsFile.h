#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Http.h"

namespace engine {

// The HTTP limits of a deployment, from the assets' "Config/Http.json", in seconds and bytes:
//   {"connectTimeLimit": 10, "totalTimeLimit": 60, "lowSpeedBytesPerSecond": 1,
//    "lowSpeedTime": 15, "maxRedirects": 5, "maxBodyBytes": 67108864}
// Every key is optional. Redirects stay at 5 at most whatever the file says.
inline constexpr const char* kHttpSettingsPath = "Config/Http.json";

// Reads the settings' text over `defaults`; `errors` gets one line per problem (naming `file`
// and the key), and a value with a problem keeps its default. Unknown keys are problems too.
// Never throws.
HttpSettings ReadHttpSettings(std::string_view text, const std::string& file,
                              const HttpSettings& defaults, std::vector<std::string>& errors);

// Makes the file of the assets in use the limits every request starts from, Http::settings();
// without a file they are HttpSettings' own. Problems are logged as errors. Main thread only.
void LoadHttpSettings();

}  // namespace engine
