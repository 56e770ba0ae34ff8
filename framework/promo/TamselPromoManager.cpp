/*
 * Turns a promotion record into local files and plays them. OnReceivePromoData replaces Data and
 * starts DownloadRoutine, which clears old files, fetches the missing ones through a single
 * temporary file, writes the local paths into Data and raises EventOnDataDownloaded. Playback
 * reads those local paths, so there is nothing to play before a pass has filled them in.
 * mDownloadThread doubles as the "downloading" flag, and passEnded_ tells a pass that ended short
 * of a file from one that has not ended.
 */
#include "framework/promo/TamselPromoManager.h"

#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DeviceNetwork.h"
#include "engine/platform/FileIO.h"
#include "engine/video/FullscreenMovie.h"
#include "engine/video/VideoPlayer.h"
#include "framework/promo/VideoHandler.h"
#include "framework/services/CanvasManager.h"
#include "framework/services/Utility.h"

namespace Tamsel {

namespace fs = std::filesystem;
using engine::Wait::NextFrame;

namespace {

// How often a waiting download asks again for the network: reading the interfaces is a
// system call, too dear for every frame.
constexpr double kNetworkCheckSeconds = 1.0;

// Runs a copy, so a listener may assign or clear the event while it is being called without
// destroying the function that is running.
void RaiseEvent(const std::function<void()>& event) {
    if (event) {
        const auto copy = event;
        copy();
    }
}

void LoadingPopup(bool show) {
    engine::Trace::Emit("loading-popup", {{"show", show}});
    CanvasManager::ShowSystemLoadingPopup(show);
}

bool OnLocalNetwork() {
    return engine::Device::InternetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// The video first, when it has an entry; then the image.
std::vector<PromoDownloadEntry> DownloadList(const PromoData& data) {
    std::vector<PromoDownloadEntry> entries;
    if (auto video = PromoEntry(data.videoUrl, TamselPromoManager::VideoFileExtension)) {
        entries.push_back(std::move(*video));
    } else if (!data.videoUrl.empty()) {
        // A record without a video address is accepted silently; the warning is for an address
        // that is there but gives no entry.
        engine::Log::Warning("Promotion video {} has no file name to keep it under",
                             engine::RedactedAddress(data.videoUrl));
    }
    if (auto image = PromoEntry(data.imageUrl, TamselPromoManager::ImageFileExtension)) {
        entries.push_back(std::move(*image));
    } else if (!data.imageUrl.empty()) {
        engine::Log::Warning("Promotion image {} has no file name to keep it under",
                             engine::RedactedAddress(data.imageUrl));
    }
    return entries;
}

}  // namespace

fs::path TamselPromoManager::PromoFolder() {
    return fs::path(Utility::GetSavePath());
}

bool TamselPromoManager::OnReceivePromoData(std::string_view json) {
    PromoDataRead read = PromoData::FromJson(json);
    if (!read.data) {
        engine::Log::Error("Promotion record refused: {}", read.error);
        return false;
    }
    if (Data && *Data == *read.data) {
        return false;
    }
    Data = std::move(read.data);
    // The old routine is stopped before its request is aborted, so it cannot take the abort for a
    // failed download and go on to its next entry with the new Data.
    StopRoutine(mDownloadThread);
    mDownloadThread = {};
    mWebRequest.Abort();
    mWebRequest = {};
    passEnded_ = false;
    mDownloadThread = StartRoutine(DownloadRoutine());
    // Raised last, when Data and mDownloadThread already belong to the new record.
    RaiseEvent(EventOnDataChanged);
    return true;
}

// Looks at the disk on each call, so a file deleted after the pass turns the answer back to false.
bool TamselPromoManager::IsDataReady() const {
    return Data && !Data->videoUrl.empty() && !Data->VideoFileDownloaded.empty() &&
           !Data->imageUrl.empty() && !Data->ImageFileDownloaded.empty() &&
           IsRegularPromoFile(Data->VideoFileDownloaded) &&
           IsRegularPromoFile(Data->ImageFileDownloaded);
}

// The order of the checks matters: a running pass is reported before the files are looked at, and
// "incomplete" is left for a pass that ended without making the data ready.
std::string TamselPromoManager::StateName() const {
    if (!Data) {
        return "idle";
    }
    if (IsDownloading()) {
        return "downloading";
    }
    if (IsDataReady()) {
        return "ready";
    }
    return passEnded_ ? "incomplete" : "idle";
}

void TamselPromoManager::OnDestroy() {
    mWebRequest.Abort();
}

// One pass over the record. The entries are listed once and used across many frames; they stay in
// step with Data because OnReceivePromoData stops this routine whenever it replaces the record.
engine::Routine TamselPromoManager::DownloadRoutine() {
    if (mWebRequest.running()) {
        co_await mWebRequest.Finished();
    }
    co_await engine::Wait::Until{[this] { return IsSafeToDownload(); }};

    const fs::path folder = PromoFolder();
    const fs::path temp = folder / PromoTempFile;
    std::error_code error;
    // symlink_status does not follow a link, so a link at this path is seen as one and the removal
    // below takes the link itself, not the file it points to. With the error_code overloads a file
    // system failure does not throw out of the routine.
    const fs::file_type tempType = fs::symlink_status(temp, error).type();
    if (tempType == fs::file_type::regular || tempType == fs::file_type::symlink) {
        fs::remove(temp, error);
        co_await NextFrame{};
    } else if (tempType != fs::file_type::not_found && tempType != fs::file_type::none) {
        engine::Log::Warning("Promotion download file {} is not a file; it is left alone",
                             temp.string());
    }

    const std::vector<PromoDownloadEntry> entries = DownloadList(*Data);
    static constexpr std::string_view kExtensions[] = {VideoFileExtension, ImageFileExtension};
    for (const std::string_view extension : kExtensions) {
        // Built anew for each extension. When the record gives no entry for one, keep stays empty
        // and the files of that extension directly in the folder are all deleted; with one video
        // entry, its own mp4 stays and the others go.
        std::vector<std::string> keep;
        for (const PromoDownloadEntry& entry : entries) {
            if (entry.extension == extension) {
                keep.push_back(entry.fileName);
            }
        }
        // The list is made before the first delete and worked through over several frames, which
        // is why RemovePromoFile checks each file again.
        for (const fs::path& stale : PromoFilesToClean(folder, extension, keep)) {
            if (const std::string failed = RemovePromoFile(folder, stale); !failed.empty()) {
                engine::Log::Warning("Old promotion file not deleted: {}", failed);
            }
            co_await NextFrame{};
        }
    }

    for (const PromoDownloadEntry& entry : entries) {
        // Asked before each entry, even one whose file is already there. It decides when a
        // download may start; it is not asked again while the request runs.
        while (!IsSafeToDownload() || !OnLocalNetwork()) {
            co_await engine::Wait::RealSeconds{kNetworkCheckSeconds};
        }
        const fs::path target = folder / entry.fileName;
        // A file under this name counts as complete and is not fetched again. The name depends on
        // the stem and extension alone, so addresses ending in a/intro.mp4 and b/intro.mp4 share
        // one file.
        if (IsRegularPromoFile(target)) {
            continue;
        }
        mWebRequest = engine::Http::Download(entry.url, temp);
        co_await mWebRequest.Finished();
        // Taken out first, because the next line drops the request.
        const engine::HttpResult result = mWebRequest.result();
        mWebRequest = {};
        if (!result.ok) {
            engine::Log::Warning("Promotion file not downloaded: {}", result.error);
            // The failed entry is not tried again in this pass; after the wait the loop goes on to
            // the next one, and the path of the failed file ends up empty.
            co_await engine::Wait::RealSeconds{ErrorWaitTime};
            continue;
        }
        co_await NextFrame{};
        if (IsRegularPromoFile(temp)) {
            if (const std::string failed = engine::MoveFileKeeping(temp, target); !failed.empty()) {
                engine::Log::Error("Promotion file not kept: {}", failed);
                // The next entry downloads to the same temporary path, so a file that could not be
                // moved is not left there.
                fs::remove(temp, error);
            }
            co_await NextFrame{};
        }
    }

    // A path is given only to a file that is there complete: the client renames a download into
    // place only once every byte arrived, and the move above never replaces anything.
    for (const PromoDownloadEntry& entry : entries) {
        const fs::path target = folder / entry.fileName;
        std::string& path = entry.extension == VideoFileExtension ? Data->VideoFileDownloaded
                                                                  : Data->ImageFileDownloaded;
        path = IsRegularPromoFile(target) ? target.string() : std::string{};
    }
    // The state is settled before the event, so a listener sees the pass as ended. It may even
    // hand over a new record: the empty handle means OnReceivePromoData does not stop the routine
    // it is called from, and nothing after the event overwrites the new pass's handle.
    mDownloadThread = {};
    passEnded_ = true;
    RaiseEvent(EventOnDataDownloaded);
}

// The handler gets its own copy of the record, so one received later does not change what it
// plays. Without a record it gets a default PromoData.
std::unique_ptr<VideoHandler> TamselPromoManager::PlayVideo(engine::RawImage& videoHolder,
                                                            std::function<void()> endCallback) {
    return std::make_unique<VideoHandler>(videoHolder, Data ? *Data : PromoData{},
                                          std::move(endCallback), nullptr);
}

void TamselPromoManager::PlayWhenPrepared(engine::Ref<engine::VideoPlayer> player, bool loop) {
    StartRoutine(PlayRoutine(std::move(player), loop));
}

engine::Routine TamselPromoManager::PlayRoutine(engine::Ref<engine::VideoPlayer> player,
                                                bool loop) {
    while (player && !player->isPrepared()) {
        co_await NextFrame{};
    }
    // The loop also ends when the player is destroyed and the Ref goes empty, hence the second
    // check. While a player exists but is not prepared, this keeps polling.
    if (player) {
        player->isLooping = loop;
        player->Play();
    }
}

void TamselPromoManager::PlayVideoFullscreen(std::function<void()> callback,
                                             float safeStateWaitTime) {
    if (!Data) {
        engine::Log::Warning("No crosspromo data");
        return;
    }
    if (Data->VideoFileDownloaded.empty() || !IsRegularPromoFile(Data->VideoFileDownloaded)) {
        engine::Log::Warning("CrossPromoVideo is not downloaded");
        return;
    }
    StartRoutine(FullscreenRoutine(std::move(callback), safeStateWaitTime));
}

engine::Routine TamselPromoManager::FullscreenRoutine(std::function<void()> callback,
                                                      float safeStateWaitTime) {
    // A value above 0 only switches the waiting on; its size is not a time limit, so 0.5 and 30
    // wait alike. At 0 or below the state has to be right already, or the check below gives up
    // without running the callback.
    if (safeStateWaitTime > 0 && !IsSafeToShow()) {
        co_await engine::Wait::Until{[this] { return IsSafeToShow(); }};
    }
    if (!IsSafeToShow()) {
        engine::Log::Warning("Current state does not safe to show cross promo");
        co_return;
    }
    LoadingPopup(true);
    // Gives the popup a frame to appear before the movie starts.
    co_await NextFrame{};
    // The file on this device plays, never the address it came from.
    const engine::Ref<engine::FullscreenMovie> movie =
        engine::FullscreenMovie::Play(Data->VideoFileDownloaded, {0, 0, 0, 1}, true);
    co_await NextFrame{};
    LoadingPopup(false);
    // A missing movie counts as over, so the callback still runs when none could be played.
    const engine::Wait::Until over{[movie] { return !movie || movie->done(); }};
    co_await over;
    if (callback) {
        callback();
    }
}

}  // namespace Tamsel
