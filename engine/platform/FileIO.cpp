#include "engine/platform/FileIO.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <fstream>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string Describe(const char* action, const std::filesystem::path& path, int error) {
    return std::string(action) + " " + Quoted(path) + ": " + std::strerror(error);
}

std::string Describe(const char* action, const std::filesystem::path& path,
                     const std::error_code& error) {
    return std::string(action) + " " + Quoted(path) + ": " + error.message();
}

FileReadResult ReadFailure(std::string error) {
    return {false, {}, std::move(error)};
}

std::string TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return Quoted(path) + " is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

#if defined(_WIN32)

// Windows is not a shipping target: a plain stream write without a sync to disk.
std::string WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return "cannot create " + Quoted(path);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        RemoveQuietly(path);
        return "cannot write " + Quoted(path);
    }
    return {};
}

#else

std::string WriteAll(int fd, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Describe("cannot write", path, errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes bytes to a new or truncated file and waits until they are on disk. Removes the file
// again if anything fails after it was created.
std::string WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Describe("cannot create", path, errno);
    }
    std::string error = WriteAll(fd, path, bytes);
    if (error.empty() && ::fsync(fd) != 0) {
        error = Describe("cannot sync", path, errno);
    }
    if (::close(fd) != 0 && error.empty()) {
        error = Describe("cannot close", path, errno);
    }
    if (!error.empty()) {
        RemoveQuietly(path);
    }
    return error;
}

#endif

}  // namespace

FileReadResult ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    // Checked before opening so that a fifo or device never blocks the read.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return ReadFailure(Describe("cannot read", path, error));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return ReadFailure(Quoted(path) + " is not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return ReadFailure(Describe("cannot read", path, error));
    }
    if (size > maxBytes) {
        return ReadFailure(TooLarge(path, maxBytes));
    }

    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        return ReadFailure(Describe("cannot open", path, errno));
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::array<std::uint8_t, 16 * 1024> chunk;
    for (;;) {
        const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get());
        // The file may have grown since its size was checked.
        if (count > maxBytes - bytes.size()) {
            return ReadFailure(TooLarge(path, maxBytes));
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
        if (count < chunk.size()) {
            if (std::ferror(file.get())) {
                return ReadFailure(Describe("cannot read", path, errno));
            }
            return {true, std::move(bytes), {}};
        }
    }
}

std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    if (!path.has_filename()) {
        return Quoted(path) + " does not name a file";
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (std::string error = WriteAndSync(temporary, bytes); !error.empty()) {
        return error;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        RemoveQuietly(temporary);
        return Describe("cannot replace", path, error);
    }
    return {};
}

std::string MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        return "cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + error.message();
    }
    return {};
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace engine
