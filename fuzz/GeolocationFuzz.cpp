#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/services/GeolocationAnswer.h"

// The geolocation service's answer is outside input: any body gives a country or a short
// problem, never both and never neither; anything escaping is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const Tamsel::GeolocationAnswer answer = Tamsel::ReadGeolocationAnswer(body);
    if (answer.countryCode.has_value() == !answer.problem.empty()) {
        __builtin_trap();
    }
    if (answer.problem.size() > Tamsel::kMaxProblemLength + 3) {
        __builtin_trap();
    }
    if (answer.countryCode) {
        for (const char c : *answer.countryCode) {
            if (c >= 'A' && c <= 'Z') {
                __builtin_trap();
            }
        }
    }
    return 0;
}
