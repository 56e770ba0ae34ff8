/*
 * Keeps the process-wide headless flag, and clears the language, region and reachability overrides
 * together by passing each an empty optional.
 */
#include "engine/platform/Device.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> g_headless{false};
}  // namespace

void Device::SetHeadless(bool headless) {
    g_headless = headless;
}

bool Device::IsHeadless() {
    return g_headless;
}

void Device::ResetOverrides() {
    OverrideLanguage(std::nullopt);
    OverrideRegion(std::nullopt);
    OverrideReachability(std::nullopt);
}

}  // namespace engine
