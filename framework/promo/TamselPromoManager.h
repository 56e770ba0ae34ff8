#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Http.h"
#include "engine/routine/Routine.h"
#include "framework/promo/PromoData.h"
#include "framework/promo/PromoFiles.h"
#include "framework/services/SingletonMono.h"

namespace engine {
class RawImage;
class VideoPlayer;
}  // namespace engine

namespace Tamsel {

class VideoHandler;

// Takes a promotion record, downloads its video and image into the promotion folder (the
// framework's save folder, Utility::GetSavePath) while the device is on a local-area network,
// and plays the downloaded video full screen or in a UI image. Nothing in the game hands it a
// record, so it stays idle unless a caller does. Downloads go through the engine's HTTP client,
// polled once per tick: nothing here waits on the network or the disk within a frame beyond a
// rename or a delete. Main thread only.
class TamselPromoManager : public SingletonMono<TamselPromoManager> {
public:
    static constexpr std::string_view PromoTempFile = "promodownload.temp";
    static constexpr std::string_view VideoFileExtension = "mp4";
    static constexpr std::string_view ImageFileExtension = "api";

    // The current promotion.
    std::optional<PromoData> Data;
    // Seconds (unscaled) waited after a failed download.
    float ErrorWaitTime = 3.0f;
    // The running download routine; empty when none runs.
    engine::RoutineHandle mDownloadThread;
    // The request in flight.
    engine::HttpRequest mWebRequest;

    // Raised when a new record became Data, and when its download pass has ended.
    inline static std::function<void()> EventOnDataChanged;
    inline static std::function<void()> EventOnDataDownloaded;

    // Takes a new promotion record (JSON text). False, changing nothing, when it is the same
    // promotion as Data or cannot be read (logged as an error). Otherwise it becomes Data, a
    // download under way is aborted (its partial file deleted) and a new pass starts.
    bool OnReceivePromoData(std::string_view json);
    bool IsDownloading() const { return static_cast<bool>(mDownloadThread); }
    virtual bool IsSafeToDownload() { return true; }
    virtual bool IsSafeToShow() { return true; }
    // Data is there with both addresses and both local files named, and both files exist
    // (a name is only given to a file that arrived complete).
    bool IsDataReady() const;
    // "idle" (no record), "downloading", "ready" (IsDataReady) or "incomplete" (a pass ended
    // without every file).
    std::string StateName() const;

    // A handler playing the current promotion on `videoHolder` (an object that stays alive as
    // long as the handler is used).
    std::unique_ptr<VideoHandler> PlayVideo(engine::RawImage& videoHolder,
                                            std::function<void()> endCallback);
    // Plays the downloaded video full screen (touch cancels), with the loading popup shown
    // while it starts, then runs `callback`. Warns and does nothing without a record or a
    // downloaded video; with safeStateWaitTime above 0 it first waits until IsSafeToShow.
    void PlayVideoFullscreen(std::function<void()> callback, float safeStateWaitTime);

    // Where the files go: the framework's save folder.
    static std::filesystem::path PromoFolder();

    // Starts a routine on the manager that waits, a frame at a time, until `player` is
    // prepared, then plays it with `loop`; nothing once the player is gone.
    void PlayWhenPrepared(engine::Ref<engine::VideoPlayer> player, bool loop);

protected:
    void OnDestroy() override;

private:
    engine::Routine DownloadRoutine();
    engine::Routine PlayRoutine(engine::Ref<engine::VideoPlayer> player, bool loop);
    engine::Routine FullscreenRoutine(std::function<void()> callback, float safeStateWaitTime);
    // Deletes the files of the promotion folder that no entry names, one a frame.

    // A download pass has ended since Data last changed.
    bool passEnded_ = false;
};

}  // namespace Tamsel
