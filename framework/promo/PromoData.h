#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/PixelTexture.h"

namespace Tamsel {

struct PromoDataRead;

// One promotion: a video and a still image of another application, as a small JSON record
// whose every field is text. The local paths are the manager's: a record never sets them.
class PromoData {
public:
    // The longest record text taken, and the longest value of one field.
    static constexpr std::size_t kMaxJsonBytes = 64 * 1024;
    static constexpr std::size_t kMaxFieldBytes = 4096;

    std::string actionType;
    std::string actionValue;
    std::string width;
    std::string height;
    std::string videoUrl;
    std::string imageUrl;
    std::string promoUrl;
    // Set by the manager once it has named the files, never read from the JSON.
    std::string VideoFileDownloaded;
    std::string ImageFileDownloaded;
    // The image, decoded once when asked to keep it.
    std::shared_ptr<engine::PixelTexture> mCacheTexture;

    // Reads a JSON object. Fields may be missing (empty text); a field present must be text of
    // at most kMaxFieldBytes; other keys are ignored, and so are "VideoFileDownloaded" and
    // "ImageFileDownloaded". Anything else (not JSON, not an object, too long) is refused with
    // an error naming the reason. Never throws.
    static PromoDataRead FromJson(std::string_view json);

    // Same promotion: actionType, actionValue, videoUrl, imageUrl and promoUrl equal as text.
    // The size and the local paths do not count.
    bool operator==(const PromoData& other) const;

    bool IsValid() const { return !promoUrl.empty(); }
    // width and height as a size, each a plain decimal from 1 to PixelTexture::kMaxSide;
    // nothing when either is not.
    std::optional<glm::ivec2> VideoSize() const;
    // The cached image, or else the image file decoded anew (kept as the cache when `cache`);
    // null without a downloaded image, or when it cannot be read or decoded (logged).
    std::shared_ptr<engine::PixelTexture> GetImageTexture(bool cache);
};

// What reading a promotion record gave: the record, or why there is none.
struct PromoDataRead {
    std::optional<PromoData> data;
    std::string error;
};

// A size side from outside text: digits only, from 1 to PixelTexture::kMaxSide.
std::optional<int> ParsePromoSide(std::string_view text);

}  // namespace Tamsel
