/*
 * Stamps each JSON line with its tick and thread, then writes it under a lock. Append takes the
 * current tick and hands over to AppendAt, which does the work.
 */
#include "sdk/StandInJournal.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace sdk {

// Must run on the main thread, because the thread noted here is the one later lines call "main".
StandInJournal::StandInJournal(std::filesystem::path file)
    : file_(std::move(file)), mainThread_(std::this_thread::get_id()) {
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) {
        error_ = "cannot open " + file_.string() + " for appending";
    }
}

std::uint64_t StandInJournal::Now() {
    return engine::World::HasCurrent() ? engine::Time::frameCount() : 0;
}

void StandInJournal::Append(nlohmann::json line) {
    AppendAt(Now(), std::move(line));
}

void StandInJournal::AppendAt(std::uint64_t tick, nlohmann::json line) {
    line["tick"] = tick;
    line["thread"] = std::this_thread::get_id() == mainThread_ ? "main" : "task";
    // Replacement characters keep a line readable whatever bytes a caller hands over.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::lock_guard<std::mutex> hold(lock_);
    if (!out_) {
        return;
    }
    out_ << text << '\n';
    out_.flush();
    // Only the first failure is kept; the stream then stays failed, so later lines return above.
    if (!out_ && error_.empty()) {
        error_ = "cannot write to " + file_.string();
    }
}

std::string StandInJournal::error() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return error_;
}

}  // namespace sdk
