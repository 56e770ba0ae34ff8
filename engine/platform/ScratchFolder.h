#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A fresh, empty folder under the system's temporary folder, removed with everything in it
// when this goes: for runs that must leave nothing behind (level checks, tests, fuzzing).
class ScratchFolder {
public:
    // The folder's name starts with `prefix`, then a random part.
    explicit ScratchFolder(std::string_view prefix = "inkguard-");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
