#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/resources/EnumNames.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

// What an Image draws in its rectangle: a flat rectangle, a rounded one, a circle (the largest
// that fits, centred), or an icon over a rounded backdrop.
enum class Sprite {
    None,
    Rounded,
    Circle,
    Gear,
    Coin,
    Play,
    Replay,
    Home,
    Lock,
    Star,
    Close,
    Hint,
    Skip,
    Music,
    Sound,
    Vibrate,
    Shop,
    Back
};

template <>
struct EnumNames<Sprite> {
    static constexpr std::array<std::string_view, 18> names{
        "none", "rounded", "circle", "gear", "coin",  "play",  "replay",  "home", "lock",
        "star", "close",   "hint",   "skip", "music", "sound", "vibrate", "shop", "back"};
};

struct SpriteLook;

// A flat shape on a canvas, drawn from triangles (no bitmaps). Sizes are canvas units.
// - "none": the rectangle in `color`.
// - "rounded": corners of `radius`, with a border `borderWidth` wide inside the edge.
// - "circle": the same with round ends, border included.
// - an icon ("gear", "coin", ...): a "rounded" backdrop (give `color` alpha 0 for none), and
//   the icon in `iconColor` on a centred square of `iconSize` times the shorter side.
// Every colour is multiplied by `tint` (a pressed Button sets it) and by the group alpha
// (CanvasGroup.h).
class Image : public Component, public UiDrawable {
public:
    Color color;
    bool raycastTarget = true;
    Sprite sprite = Sprite::None;
    float radius = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor{0.169f, 0.137f, 0.125f, 1.0f};
    Color iconColor;
    float iconSize = 0.6f;
    // Not data: set by the code that owns the look (a Button's pressed colour).
    Color tint;

    // Takes every field of `look` (SpriteLook.h) at once and remembers its name.
    void SetLook(const SpriteLook& look);
    // The named look of the assets' "UI/SpriteLooks.json"; a name it does not hold logs an
    // error naming it and leaves the image as it is. Data calls it as "SetLook".
    void SetLook(const std::string& name);
    // The name of the look last taken; empty when none was, or it had none. A copy made by
    // Instantiate has the look's fields but not its name.
    const std::string& look() const { return look_; }

    void Paint(UiPainter& painter, const UiNode& node) override;
    bool RaycastTarget() const override { return raycastTarget; }

private:
    std::string look_;
};

}  // namespace engine
