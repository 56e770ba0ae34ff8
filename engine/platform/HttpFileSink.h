#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// The temporary file a download streams into, beside its final file. Every step reports its own
// failure as text naming the file; after a failure (and when destroyed uncommitted) the temporary
// file is gone. Main thread only, like the HTTP client that uses it.
class HttpFileSink {
public:
    HttpFileSink() = default;
    HttpFileSink(const HttpFileSink&) = delete;
    HttpFileSink& operator=(const HttpFileSink&) = delete;
    ~HttpFileSink();

    // Creates a new, empty temporary file of a name no other writer uses beside `final`.
    std::string Open(const std::filesystem::path& final);
    // Appends bytes; on failure the temporary file is deleted.
    std::string Write(std::span<const std::uint8_t> bytes);
    // Syncs and closes the temporary file, renames it over the final file and syncs the folder.
    // On failure before the rename the temporary file is deleted and the final file untouched.
    std::string Commit();
    // Closes and deletes the temporary file, if any.
    void Discard();

    bool open() const { return fd_ >= 0; }
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    std::string Fail(std::string error);

    std::filesystem::path final_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

}  // namespace engine
