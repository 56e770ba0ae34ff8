#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/promo/PromoData.h"
#include "framework/promo/PromoFiles.h"

// Any text must give a record or a reason. A record never carries local paths, its sizes are
// either refused or within range, and the names made from its addresses stay plain names of
// one folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Tamsel::PromoDataRead read = Tamsel::PromoData::FromJson(text);
    if (!read.data) {
        if (read.error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const Tamsel::PromoData& promo = *read.data;
    if (!promo.VideoFileDownloaded.empty() || !promo.ImageFileDownloaded.empty()) {
        __builtin_trap();
    }
    if (const auto side = promo.VideoSize();
        side && (side->x < 1 || side->x > 4096 || side->y < 1 || side->y > 4096)) {
        __builtin_trap();
    }
    for (const std::string* url : {&promo.videoUrl, &promo.imageUrl}) {
        if (const auto entry = Tamsel::PromoEntry(*url, "mp4")) {
            const std::string& name = entry->fileName;
            if (name.find_first_of("/\\") != std::string::npos || name.find("..") == 0 ||
                name.size() < 5 || name.substr(name.size() - 4) != ".mp4" || entry->stem.empty()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
