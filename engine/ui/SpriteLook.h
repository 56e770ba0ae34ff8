#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/resources/FieldTraits.h"
#include "engine/ui/Image.h"

namespace engine {

// What the menus call a sprite: the whole look of an Image (its shape or icon, colours and
// sizes, as Image.h describes them), switched to at once with Image::SetLook. Named looks are
// the assets' "UI/SpriteLooks.json", one object per name with any of the keys below (the rest
// keep an Image's defaults):
//   {"LevelLocked": {"sprite": "lock", "color": "#7A8899", "iconColor": "#FFFFFF",
//                    "radius": 40, "borderWidth": 6, "borderColor": "#2B2320",
//                    "iconSize": 0.5}}
// In templates a field of this type names one ("m_OnImage": "SwitchOn"); a name the file does
// not hold is a load error naming the file and the path.
struct SpriteLook {
    // The name it goes by; empty for a look made in code.
    std::string name;
    Sprite sprite = Sprite::None;
    Color color;
    Color borderColor{0.169f, 0.137f, 0.125f, 1.0f};
    Color iconColor;
    float radius = 0.0f;
    float borderWidth = 0.0f;
    float iconSize = 0.6f;

    bool operator==(const SpriteLook&) const = default;
};

inline constexpr const char* kSpriteLooksPath = "UI/SpriteLooks.json";

namespace SpriteLooks {

// Reads a looks file's text. A look with a problem (an unknown key, a wrong type, a radius or
// border below 0, an icon size outside 0..1) is left out, with one line in `errors` per
// problem naming `file` and the JSON path. Never throws.
std::vector<SpriteLook> Read(std::string_view text, const std::string& file,
                             std::vector<std::string>& errors);

// The named look of the assets in use (Resources::Root), the file read at the first call for
// that folder, its problems (a missing file included) logged as errors then; null for a name
// it does not hold. Main thread only.
const SpriteLook* Find(std::string_view name);

}  // namespace SpriteLooks

template <>
struct FieldTraits<SpriteLook> {
    static void Read(const json& j, SpriteLook& out, ReadContext& ctx);
    static json Write(const SpriteLook& look) { return look.name; }
    static void Copy(const SpriteLook& src, SpriteLook& dst, const RemapTable&) { dst = src; }
};

}  // namespace engine
