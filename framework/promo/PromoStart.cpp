/*
 * Keeps the promotion manager's object across scene loads, hooks full-screen play to the end of
 * the download pass when asked, and only then hands over the record, so the hook is in place
 * before a pass can end.
 */
#include "framework/promo/PromoStart.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/promo/TamselPromoManager.h"

namespace Tamsel {

bool StartPromotion(std::string_view json, bool playWhenReady) {
    TamselPromoManager& manager = TamselPromoManager::instance();
    engine::DontDestroyOnLoad(manager.sceneObject());
    if (playWhenReady) {
        TamselPromoManager::EventOnDataDownloaded = [] {
            TamselPromoManager& ready = TamselPromoManager::instance();
            if (ready.IsDataReady()) {
                // A wait time of 0 means the video is dropped, with a warning, when IsSafeToShow
                // is false at that moment.
                ready.PlayVideoFullscreen(nullptr, 0);
            }
        };
    }
    return manager.OnReceivePromoData(json);
}

}  // namespace Tamsel
