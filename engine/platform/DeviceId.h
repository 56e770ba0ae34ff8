#pragma once

#include <string>

namespace engine {

namespace Device {

// This installation's id: 32 lower-case hexadecimal digits from the system's random source,
// made on first use and kept in the data folder ("device-id", written atomically). No hardware
// data goes into it. A missing, unreadable or malformed file is replaced by a new id (logged as
// a warning); when the new one cannot be stored either, the error is logged and the id lasts
// for this run only. Kept in memory per data folder after the first call. Main thread only.
std::string UniqueIdentifier();

// Forgets the ids kept in memory, so the next call reads the data folder again (tests).
void ForgetUniqueIdentifier();

// Whether text has the form of an id this engine makes.
bool IsUniqueIdentifier(const std::string& text);

}  // namespace Device

}  // namespace engine
