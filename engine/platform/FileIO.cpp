/*
 * Reads whole files within a size limit, and replaces or moves files, returning failures as text.
 * A replacement keeps a fixed order: create a temporary file beside the target, write and sync it,
 * rename it over the target, then sync the folder. Renaming before the data is on disk could leave
 * a short or empty file after a power loss, and without the folder sync the rename itself could be
 * lost. The writing helpers return an empty string for success, which callers test before the next
 * step.
 */
#include "engine/platform/FileIO.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <process.h>
#include <fstream>
#else
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The error number comes in as an argument, so errno is read before the string building here can
// change it.
std::string Describe(const char* action, const std::filesystem::path& path, int error) {
    return std::string(action) + " " + Quoted(path) + ": " + std::strerror(error);
}

std::string Describe(const char* action, const std::filesystem::path& path,
                     const std::error_code& error) {
    return std::string(action) + " " + Quoted(path) + ": " + error.message();
}

FileReadResult CannotOpen(std::string error) {
    return {false, {}, std::move(error), FileReadFailure::CannotOpen};
}

FileReadResult TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return {false,
            {},
            Quoted(path) + " is larger than the limit of " + std::to_string(maxBytes) + " bytes",
            FileReadFailure::TooLarge};
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

#if defined(_WIN32)

int ProcessId() {
    return _getpid();
}

// Windows is not a shipping target: a plain stream write without a sync to disk.
std::string WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (FileExists(path)) {
        return Describe("cannot create", path, EEXIST);
    }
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

std::string SyncFolderOf(const std::filesystem::path&) {
    return {};
}

#else

int ProcessId() {
    return static_cast<int>(::getpid());
}

std::string WriteAll(int fd, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // write may take only part of the data: if 4096 of 10000 bytes go out, the span shrinks to
        // the remaining 5904 and the loop goes on. EINTR means a signal came before anything was
        // written, so the same bytes are tried again.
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

// Writes bytes to a file it creates (failing with EEXIST when one is there) and waits until
// they are on disk. Removes the file again if anything fails after it was created.
std::string WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // O_EXCL makes the open fail when the name is taken. That case returns before the removal
    // below, so another writer's file is not deleted.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Describe("cannot create", path, errno);
    }
    std::string error = WriteAll(fd, path, bytes);
    // The first error is the one kept: the sync is skipped after a failed write, and close runs in
    // either case to free the descriptor but reports only when nothing failed before it.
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

// Makes a rename in folder durable. Filesystems that cannot sync a folder say EINVAL; their
// renames are as durable as they get.
std::string SyncFolderOf(const std::filesystem::path& folder) {
    // The parent of a bare file name such as "save.dat" is an empty path, which open would reject,
    // so the current folder is used.
    const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Describe("cannot open the folder", target, errno);
    }
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = Describe("cannot sync the folder", target, errno);
    }
    ::close(fd);
    return error;
}

#endif

}  // namespace

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    // += extends the file name without adding a path component: in process 512, "save.dat" becomes
    // "save.dat.tmp-512-0" when the counter is 0. Staying in the same folder keeps the later
    // rename within one filesystem. The counter is atomic, so two threads calling at once get
    // different numbers.
    temporary += ".tmp-" + std::to_string(ProcessId()) + "-" + std::to_string(counter++);
    return temporary;
}

std::string SyncFolder(const std::filesystem::path& folder) {
    std::string error = SyncFolderOf(folder);
#if defined(__EMSCRIPTEN__)
    // In the page a file is durable once the browser's storage holds it: the page's script
    // writes the data folder out to IndexedDB (and does nothing under Node).
    EM_ASM({
        if (Module.inkguardPersist) {
            Module.inkguardPersist();
        }
    });
#endif
    return error;
}

FileReadResult ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    // Checked before opening so that a fifo or device never blocks the read.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return CannotOpen(Describe("cannot read", path, error));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return CannotOpen(Quoted(path) + " is not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return CannotOpen(Describe("cannot read", path, error));
    }
    if (size > maxBytes) {
        return TooLarge(path, maxBytes);
    }

    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        return CannotOpen(Describe("cannot open", path, errno));
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::array<std::uint8_t, 16 * 1024> chunk;
    for (;;) {
        // bytes never holds more than maxBytes, so the subtraction below cannot wrap. With a limit
        // of 20000, a first chunk of 16384 leaves 3616, and a second read of 3617 bytes is
        // refused.
        const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get());
        // The file may have grown since its size was checked.
        if (count > maxBytes - bytes.size()) {
            return TooLarge(path, maxBytes);
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
        // A short count means the end or an error, and ferror tells them apart. A file of exactly
        // 16384 bytes takes a second read, which returns 0; an empty file succeeds with no bytes.
        if (count < chunk.size()) {
            if (std::ferror(file.get())) {
                return CannotOpen(Describe("cannot read", path, errno));
            }
            return {true, std::move(bytes), {}, FileReadFailure::None};
        }
    }
}

std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    if (!path.has_filename()) {
        return Quoted(path) + " does not name a file";
    }
    std::filesystem::path temporary;
    std::string written;
    // Another name is tried only when the write failed and something still stands at the name. A
    // missing folder, for example, ends the loop at once with its error; when all the names are
    // taken, the last error is returned.
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = TemporaryBeside(path);
        written = WriteAndSync(temporary, bytes);
        // A failed write removes its own file, so one still there belongs to another writer.
        if (!FileExists(temporary) || written.empty()) {
            break;
        }
    }
    if (!written.empty()) {
        return written;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        RemoveQuietly(temporary);
        return Describe("cannot replace", path, error);
    }
    // The new content is already in place here, so an error from this step means that it may not
    // survive a power loss, not that the old file is still there.
    return SyncFolder(path.parent_path());
}

std::string MoveFileKeeping(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto failed = [&](const std::string& reason) {
        return "cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + reason;
    };
#if defined(__linux__)
    // The kernel checks and renames in one step, so a file that appears at the target meanwhile is
    // not replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // Filesystems without the no-replace flag fall through to the check below.
    if (errno != EINVAL && errno != ENOSYS) {
        return failed(std::strerror(errno));
    }
#endif
    // A plain rename replaces an existing file on POSIX systems, so the target is looked for
    // first; EEXIST gives the same text as the kernel's own refusal.
    if (FileExists(to)) {
        return failed(std::strerror(EEXIST));
    }
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        return failed(error.message());
    }
    return {};
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace engine
