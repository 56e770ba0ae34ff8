#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a folder, held by one instance of the game at a time so that two runs on
// one data folder never write the same files. The lock is a file in the folder locked with
// flock; the operating system drops it when the process ends, however it ends.
class FolderLock {
public:
    enum class Status {
        Held,           // this instance owns the folder
        HeldElsewhere,  // another instance (or another lock in this one) owns it
        Unavailable,    // the lock file cannot be made or locked (a read-only folder)
    };

    // Tries once, without waiting. The lock file is never deleted: removing it while another
    // instance waits on it would let two instances hold "the" lock.
    static FolderLock Acquire(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Status status() const { return status_; }
    // Names the lock file and the reason when the status is not Held.
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = "Inkguard.lock";

private:
    FolderLock(Status status, int fd, std::string error);
    void Release();

    Status status_ = Status::Unavailable;
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
