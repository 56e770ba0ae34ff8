/*
 * Returns the package identifier that the build supplies as INKGUARD_PACKAGE_ID.
 */
#include "engine/platform/DevicePackage.h"

namespace engine {

std::string_view Device::PackageIdentifier() {
    return INKGUARD_PACKAGE_ID;
}

}  // namespace engine
