/*
 * Marks a folder as in use by one running instance, through an flock on a file inside it. Acquire
 * opens or creates that file, tries for the lock without waiting and returns an object whose
 * status tells the outcome. When the lock is held, the object owns the descriptor, and closing it
 * gives the lock up, as does the end of the process. The lock file itself stays in the folder.
 */
#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace engine {

FolderLock::FolderLock(Status status, int fd, std::string error)
    : status_(status), fd_(fd), error_(std::move(error)) {}

// The source's descriptor becomes -1, so its destructor does not close the one now owned here and
// drop the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The old descriptor must be closed before it is overwritten, or it would leak and keep
        // its folder locked.
        Release();
        status_ = other.status_;
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::move(other.error_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    Release();
}

#if defined(_WIN32)

// Windows is not a shipping target: every instance owns the folder.
FolderLock FolderLock::Acquire(const std::filesystem::path&) {
    return FolderLock(Status::Held, -1, {});
}

void FolderLock::Release() {}

#else

FolderLock FolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFileName;
    const auto describe = [&](const char* what, int error) {
        return std::string(what) + " '" + path.string() + "': " + std::strerror(error);
    };
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A lock file made by another user, or a read-only folder that already has one.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return FolderLock(Status::Unavailable, -1, describe("cannot open the lock file", errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so the reason the lock failed is saved first.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return FolderLock(Status::HeldElsewhere, -1,
                              "the folder '" + folder.string() + "' is in use by another Inkguard");
        }
        return FolderLock(Status::Unavailable, -1, describe("cannot lock", error));
    }
    return FolderLock(Status::Held, fd, {});
}

void FolderLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

#endif

}  // namespace engine
