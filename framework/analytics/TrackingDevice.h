#pragma once

#include <string>
#include <string_view>

namespace Tamsel {

// The device facts the tracking bindings use. Main thread only.
namespace TrackingDevice {

// This installation's id, read once per data folder.
std::string Udid();
// The application's package identifier, as the app id table names it.
std::string PackageId();

// Whether a link the attribution service hands back may be opened: an https address (scheme
// compared without regard to case) that the device's opener takes. Anything else (http, a
// custom scheme, a file path, text with spaces or control characters) is refused.
bool IsHttpsLink(std::string_view url);
// Opens such a link with the device's address opener (never a shell; a headless run records
// it); refuses any other with the warning "AppsFlyer link refused: not an https address" (the
// link itself is not logged: it may carry tracking tokens). Returns whether it was taken.
bool OpenAttributionLink(std::string_view url);

}  // namespace TrackingDevice

}  // namespace Tamsel
