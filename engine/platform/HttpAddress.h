#pragma once

#include <string>

namespace engine {
// An address the HTTP client can parse whose scheme is http or https and that names a host.
// Any thread.
bool IsWebAddress(const std::string& address);
}  // namespace engine
