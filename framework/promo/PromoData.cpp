/*
 * Reads promotion records through one table of field names and members, and decodes their still
 * image on request. FromJson stops at the first problem and returns its reason without a record,
 * so a half-filled one never gets out. Width and height stay as text until VideoSize parses them.
 */
#include "framework/promo/PromoData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace Tamsel {

namespace {

using json = nlohmann::json;

struct TextField {
    const char* name;
    std::string PromoData::*member;
};

// FromJson reads exactly these names. A new text field needs a row here and a larger array size;
// the local paths have no row, which is what keeps a record from setting them.
constexpr std::array<TextField, 7> kFields{{
    {"actionType", &PromoData::actionType},
    {"actionValue", &PromoData::actionValue},
    {"width", &PromoData::width},
    {"height", &PromoData::height},
    {"videoUrl", &PromoData::videoUrl},
    {"imageUrl", &PromoData::imageUrl},
    {"promoUrl", &PromoData::promoUrl},
}};

}  // namespace

std::optional<int> ParsePromoSide(std::string_view text) {
    // At most four digits always fit an int, so the from_chars result needs no check. Signs and
    // spaces are refused; "0640" gives 640, while "0" passes here and fails the range test.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    int side = 0;
    std::from_chars(text.data(), text.data() + text.size(), side);
    if (side < 1 || side > engine::PixelTexture::kMaxSide) {
        return std::nullopt;
    }
    return side;
}

PromoDataRead PromoData::FromJson(std::string_view text) {
    if (text.size() > kMaxJsonBytes) {
        return {std::nullopt,
                "the promotion record is longer than " + std::to_string(kMaxJsonBytes) + " bytes"};
    }
    // The false argument turns exceptions off; bad text gives a discarded value instead.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return {std::nullopt, "the promotion record is not JSON"};
    }
    if (!parsed.is_object()) {
        return {std::nullopt, "the promotion record is not a JSON object"};
    }
    PromoData data;
    for (const TextField& field : kFields) {
        const auto found = parsed.find(field.name);
        if (found == parsed.end()) {
            continue;
        }
        // Numbers and null are refused too: a width must be written "640", not 640.
        if (!found->is_string()) {
            return {std::nullopt,
                    std::string("the promotion record's \"") + field.name + "\" is not text"};
        }
        const auto& value = found->get_ref<const std::string&>();
        if (value.size() > kMaxFieldBytes) {
            return {std::nullopt, std::string("the promotion record's \"") + field.name +
                                      "\" is longer than " + std::to_string(kMaxFieldBytes) +
                                      " bytes"};
        }
        data.*field.member = value;
    }
    return {std::move(data), {}};
}

bool PromoData::operator==(const PromoData& other) const {
    return actionType == other.actionType && actionValue == other.actionValue &&
           videoUrl == other.videoUrl && imageUrl == other.imageUrl && promoUrl == other.promoUrl;
}

std::optional<glm::ivec2> PromoData::VideoSize() const {
    const std::optional<int> w = ParsePromoSide(width);
    const std::optional<int> h = ParsePromoSide(height);
    // One bad side voids the size: "640" with "0" gives nothing.
    if (!w || !h) {
        return std::nullopt;
    }
    return glm::ivec2(*w, *h);
}

std::shared_ptr<engine::PixelTexture> PromoData::GetImageTexture(bool cache) {
    // A kept image is returned whatever `cache` says, and even if ImageFileDownloaded has changed
    // since.
    if (mCacheTexture) {
        return mCacheTexture;
    }
    if (ImageFileDownloaded.empty()) {
        return nullptr;
    }
    engine::ImageLoad image = engine::LoadImageFile(ImageFileDownloaded);
    if (!image.texture) {
        engine::Log::Error("Promotion image cannot be shown: {}", image.error);
        return nullptr;
    }
    if (cache) {
        mCacheTexture = image.texture;
    }
    return image.texture;
}

}  // namespace Tamsel
