/*
 * Registers the options that describe the device to report, each writing into one field of the
 * caller's DeviceOptions while CLI11 parses. Four are text options sharing one helper, which runs
 * a parse function and turns an empty result into a validation error; the time limit is a plain
 * number with a range check. An option left out leaves its field untouched.
 */
#include "launcher/DeviceCommandLine.h"

#include <string>

#include "framework/services/PlayerFilterConfig.h"

namespace inkguard {

namespace {

// Reads one option's text through `parse` into `target`; CLI11 reports a refusal with `what`.
template <class T, class Parse>
void AddParsed(CLI::App& cli, const char* name, const char* help, const std::string& what,
               std::optional<T>& target, Parse parse) {
    // The callback runs later, inside cli.parse, so `target` is held by reference and must still
    // exist then; the parser and the message are copied.
    cli.add_option_function<std::string>(
           name,
           [&target, parse, what, name](const std::string& text) {
               auto value = parse(text);
               if (!value) {
                   throw CLI::ValidationError(name, what);
               }
               // Reached only with a parsed value, so a refused text leaves the field as it was.
               target = std::move(*value);
           },
           help)
        ->type_name("TEXT");
}

}  // namespace

void AddDeviceOptions(CLI::App& cli, DeviceOptions& options) {
    AddParsed(cli, "--language", "Device language: an engine name (ChineseSimplified) or a locale",
              "takes a language name such as English or a locale such as zh_TW", options.language,
              ParseLanguageOption);
    AddParsed(cli, "--region", "Device region code, two letters (CN)",
              "takes two letters such as US", options.region, ParseRegionOption);
    AddParsed(cli, "--reachability", "Network the device reports: none, lan or mobile",
              "takes none, lan or mobile", options.reachability, ParseReachabilityOption);
    AddParsed(cli, "--geolocation-url", "Where the start-up filter asks the address's country",
              "takes an http or https address", options.geolocationUrl, ParseGeolocationUrlOption);
    cli.add_option("--geolocation-time-limit", options.geolocationTimeLimit,
                   "Seconds the start-up filter waits for the country")
        ->check(CLI::Range(Tamsel::PlayerFilterConfig::kMinTimeLimit,
                           Tamsel::PlayerFilterConfig::kMaxTimeLimit));
}

}  // namespace inkguard
