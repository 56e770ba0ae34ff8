#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/SaveConfig.h"

namespace inkguard {

// Assembly name the writer records for the SaveConfig class.
inline constexpr std::string_view kSaveLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Serialises the profile as one .NET BinaryFormatter (MS-NRBF) stream. Every profile gives a
// stream of the same length.
std::vector<std::uint8_t> EncodeSaveConfig(const SaveConfig& config);

enum class SaveDecodeStatus {
    Ok,             // config holds the profile read from the stream
    NotSaveConfig,  // a BinaryFormatter stream whose root object is some other class
    Malformed,      // anything else: truncated, corrupt or not such a stream at all
};

struct SaveDecodeResult {
    SaveDecodeStatus status = SaveDecodeStatus::Malformed;
    SaveConfig config;  // defaults unless status is Ok
    std::string error;  // what is wrong and at which byte offset; empty when status is Ok
};

// Reads a save file written by EncodeSaveConfig or by the .NET BinaryFormatter: any library name
// and ids, members in any order, bytes after the end record ignored. Never trusts a length or
// count before checking it against the bytes that remain.
SaveDecodeResult DecodeSaveConfig(std::span<const std::uint8_t> bytes);

}  // namespace inkguard
