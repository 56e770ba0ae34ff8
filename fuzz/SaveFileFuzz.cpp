#include <cstddef>
#include <cstdint>
#include <span>

#include "profile/SaveFileFormat.h"

// Any input must end in a verdict, a refusal must say why, and every accepted profile must come
// back unchanged after being written and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const inkguard::SaveDecodeResult result =
        inkguard::DecodeSaveConfig(std::span<const std::uint8_t>(data, size));
    if (result.status != inkguard::SaveDecodeStatus::Ok) {
        if (result.error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const inkguard::SaveDecodeResult again =
        inkguard::DecodeSaveConfig(inkguard::EncodeSaveConfig(result.config));
    if (again.status != inkguard::SaveDecodeStatus::Ok || !(again.config == result.config)) {
        __builtin_trap();
    }
    return 0;
}
