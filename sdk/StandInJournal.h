#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace sdk {

// What a stand-in SDK was asked, one JSON object per line, appended to a file and flushed line
// by line, so a reader (the probe, a test) sees every finished line even while the game runs.
// Each line gets "tick" and "thread": "main" for the thread that made the journal, "task"
// for any other. Lines from another thread carry the tick they are given (the tick of the call
// that started that work), since the game's clock is read on the main thread only.
// Append is safe from any thread; a file that cannot be opened or written loses its lines and
// says so once through error() (read on the main thread).
class StandInJournal {
public:
    explicit StandInJournal(std::filesystem::path file);

    // Main thread: stamps the current tick.
    void Append(nlohmann::json line);
    // Any thread: stamps `tick`.
    void AppendAt(std::uint64_t tick, nlohmann::json line);

    // The game's current tick; main thread only (0 outside a running game).
    static std::uint64_t Now();

    const std::filesystem::path& file() const { return file_; }
    // Empty while every line was written.
    std::string error() const;

private:
    std::filesystem::path file_;
    std::thread::id mainThread_;
    mutable std::mutex lock_;
    std::ofstream out_;
    std::string error_;
};

}  // namespace sdk
