/*
 * Turns an Image's fields into triangles: a backdrop in the shape the sprite asks for, then an
 * icon on top when the sprite is one. SetLook only copies fields, and Paint reads them afresh on
 * each call, so a changed look or tint shows at the next paint.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/SpriteLook.h"
#include "engine/ui/UiPainter.h"

namespace engine {

// Paint casts between the two enums by offset. This compares only the distance from Gear to Back,
// so the order in between has to be kept by hand.
static_assert(static_cast<int>(Sprite::Back) - static_cast<int>(Sprite::Gear) ==
                  static_cast<int>(Icon::Back),
              "the icon sprites run in the order of Icon");

// `tint` and `raycastTarget` are not part of a look and stay as they were.
void Image::SetLook(const SpriteLook& look) {
    sprite = look.sprite;
    color = look.color;
    borderColor = look.borderColor;
    iconColor = look.iconColor;
    radius = look.radius;
    borderWidth = look.borderWidth;
    iconSize = look.iconSize;
    look_ = look.name;
}

void Image::SetLook(const std::string& name) {
    if (const SpriteLook* found = SpriteLooks::Find(name)) {
        SetLook(*found);
        return;
    }
    Log::Error("Image on '{}': no sprite look \"{}\" in {}; it keeps its look", sceneObject().name,
               name.substr(0, 80), kSpriteLooksPath);
}

void Image::Paint(UiPainter& painter, const UiNode& node) {
    const UiRect& rect = node.screenRect;
    const float ppu = node.pixelsPerUnit;
    // Tint and group alpha are folded into one factor, so fill, border and icon fade together.
    const Color look = tint * Color{1.0f, 1.0f, 1.0f, node.alpha};
    const Color fill = color * look;
    const Color border = borderColor * look;
    Mesh& mesh = painter.shapes();
    switch (sprite) {
        case Sprite::None:
            UiShapes::BorderedRoundedRect(mesh, rect.min, rect.max, 0.0f, 0.0f, fill, border);
            return;
        case Sprite::Circle: {
            // The radius is half the shorter side: a 200 by 80 rectangle gets a circle 80 across
            // in its middle.
            const glm::vec2 half(std::min(rect.size().x, rect.size().y) * 0.5f);
            const glm::vec2 c = rect.center();
            UiShapes::BorderedRoundedRect(mesh, c - half, c + half, half.x, borderWidth * ppu, fill,
                                          border);
            return;
        }
        case Sprite::Rounded:
            UiShapes::BorderedRoundedRect(mesh, rect.min, rect.max, radius * ppu, borderWidth * ppu,
                                          fill, border);
            return;
        default: {
            UiShapes::BorderedRoundedRect(mesh, rect.min, rect.max, radius * ppu, borderWidth * ppu,
                                          fill, border);
            // Coin is 4 as a Sprite and Gear is 3, which gives 1, Icon::Coin.
            const auto icon =
                static_cast<Icon>(static_cast<int>(sprite) - static_cast<int>(Sprite::Gear));
            // iconSize is a ratio of a side already in pixels, so it is not multiplied by ppu.
            const float side = std::min(rect.size().x, rect.size().y) * iconSize;
            DrawIcon(mesh, icon, rect.center(), side, iconColor * look);
            return;
        }
    }
}

}  // namespace engine
