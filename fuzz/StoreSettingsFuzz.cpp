#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DeviceUrl.h"
#include "ui/StorePage.h"

// The store settings file: any text gives a host name, and the store page on it is an address
// the platform would open.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const inkguard::StoreSettings settings =
        inkguard::ReadStoreSettings(text, "Config/Store.json", errors);
    if (!inkguard::IsStoreHost(settings.host) ||
        !engine::Device::IsOpenableUrl(
            inkguard::StorePageAddress(settings.host, "com.tamsel.inkguard"))) {
        __builtin_trap();
    }
    return 0;
}
