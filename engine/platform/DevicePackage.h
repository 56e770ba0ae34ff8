#pragma once

#include <string_view>

namespace engine {

namespace Device {

// The application's package identifier ("com.tamsel.inkguard"), as its store knows it. One
// build setting (the CMake cache variable INKGUARD_PACKAGE_ID) sets it. Any thread.
std::string_view PackageIdentifier();

}  // namespace Device

}  // namespace engine
