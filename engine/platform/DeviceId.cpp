/*
 * Gives the installation an id of 32 lower-case hex digits. UniqueIdentifier looks in a map in
 * memory, then in the file in the data folder, and only then makes an id from four random words
 * and writes it out. The map is filled even when the write fails, so later calls in the run still
 * agree.
 */
#include "engine/platform/DeviceId.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <span>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

namespace engine {

namespace {

constexpr const char* kFileName = "device-id";
constexpr std::size_t kDigits = 32;
// Room for a stray newline or two; anything longer is not ours.
constexpr std::size_t kMaxFileBytes = 64;

// Keyed by file path, so after DataFolder::Override the new folder gets its own id, not the cached
// one.
std::map<std::filesystem::path, std::string>& Known() {
    static std::map<std::filesystem::path, std::string> known;
    return known;
}

std::array<std::uint32_t, 4> RandomWords() {
    std::array<std::uint32_t, 4> words{};
    try {
        std::random_device source;
        for (std::uint32_t& word : words) {
            word = source();
        }
    } catch (const std::exception& e) {
        // No system random source: the clock and the process still make the id unlikely to
        // repeat, which is all an installation id needs.
        Log::Warning("No system random source for the device id ({}); using the clock", e.what());
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // Both halves of the clock count go in, and the process id separates processes that read
        // the same count.
        std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                           static_cast<std::uint32_t>(getpid())};
        seed.generate(words.begin(), words.end());
    }
    return words;
}

std::string NewId() {
    constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::uint32_t word : RandomWords()) {
        // Highest digit first, leading zeros kept: 0x00ab12cd gives "00ab12cd". Eight digits from
        // each of four words make the 32 that IsUniqueIdentifier asks for.
        for (int shift = 28; shift >= 0; shift -= 4) {
            id.push_back(kHex[(word >> shift) & 0xF]);
        }
    }
    return id;
}

// An empty result means there is no usable id. A file that does not exist gives it silently, while
// an unreadable or malformed one is logged first.
std::string Stored(const std::filesystem::path& path) {
    if (!FileExists(path)) {
        return {};
    }
    const FileReadResult read = ReadFileBytes(path, kMaxFileBytes);
    std::string text = read.ok ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (Device::IsUniqueIdentifier(text)) {
        return text;
    }
    Log::Warning("The device id file {} is {}; making a new id", path.string(),
                 read.ok ? "malformed" : "unreadable (" + read.error + ")");
    return {};
}

}  // namespace

bool Device::IsUniqueIdentifier(const std::string& text) {
    // Upper-case digits fail, so a file holding them is treated as malformed and replaced.
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string Device::UniqueIdentifier() {
    const std::filesystem::path path = DataFolder::Path() / kFileName;
    auto& known = Known();
    if (const auto found = known.find(path); found != known.end()) {
        return found->second;
    }
    std::string id = Stored(path);
    if (id.empty()) {
        id = NewId();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(id.data());
        const std::string error = WriteFileAtomically(path, std::span(bytes, id.size()));
        if (!error.empty()) {
            Log::Error("Cannot store the device id ({}); it lasts for this run only", error);
        }
    }
    known[path] = id;
    return id;
}

void Device::ForgetUniqueIdentifier() {
    // Clears only the memory: a stored id is read back on the next call, while one that could not
    // be written is replaced by a new one.
    Known().clear();
}

}  // namespace engine
