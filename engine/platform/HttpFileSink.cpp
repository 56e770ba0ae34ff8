/*
 * Streams a download into a temporary file and puts it in the final file's place only once it is
 * complete. The order is Open, any number of Write calls, then Commit; each returns an empty
 * string on success. Destroying or reopening the sink discards what was not committed.
 */
#include "engine/platform/HttpFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/FileIO.h"

namespace engine {

namespace {
std::string Describe(const char* action, const std::filesystem::path& path, int error) {
    return std::string(action) + " '" + path.string() + "': " + std::strerror(error);
}
}  // namespace

HttpFileSink::~HttpFileSink() {
    Discard();
}

std::string HttpFileSink::Open(const std::filesystem::path& final) {
    Discard();
    final_ = final;
    if (!final.has_filename()) {
        return "'" + final.string() + "' does not name a file";
    }
    int error = 0;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary_ = TemporaryBeside(final);
        // O_EXCL makes the call fail on an existing name, so another writer's file is not opened
        // or overwritten.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            return {};
        }
        error = errno;
        // Only a name already taken (by another writer's temporary) is worth another try.
        if (error != EEXIST) {
            break;
        }
    }
    // The name is forgotten because a taken one belongs to another writer, and a later Discard
    // would delete that file.
    const std::filesystem::path tried = temporary_;
    temporary_.clear();
    return Describe("cannot create", tried, error);
}

std::string HttpFileSink::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) {
        return "'" + final_.string() + "': no temporary file to write";
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // errno is read before Fail runs, as the clean-up there can change it.
            return Fail(Describe("cannot write", temporary_, errno));
        }
        // A write may take only part: 4096 of 10000 bytes leaves 5904 for the next round.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

std::string HttpFileSink::Commit() {
    if (fd_ < 0) {
        return "'" + final_.string() + "': no temporary file to keep";
    }
    // Synced before the rename, so a crash cannot leave the final name on data that had not
    // reached the disk.
    if (::fsync(fd_) != 0) {
        return Fail(Describe("cannot sync", temporary_, errno));
    }
    const int fd = fd_;
    // Cleared before closing, so that Discard does not close the same descriptor again if close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0) {
        return Fail(Describe("cannot close", temporary_, errno));
    }
    std::error_code error;
    std::filesystem::rename(temporary_, final_, error);
    if (error) {
        Discard();
        return "cannot replace '" + final_.string() + "': " + error.message();
    }
    temporary_.clear();
    // A failure here is reported although the final file has already been replaced.
    return SyncFolder(final_.parent_path());
}

void HttpFileSink::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

std::string HttpFileSink::Fail(std::string error) {
    Discard();
    return error;
}

}  // namespace engine
