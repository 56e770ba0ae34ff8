#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/resources/EnumNames.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

// Where a text sits in its rectangle: vertical then horizontal.
enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 9> names{
        "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft", "MiddleCenter",
        "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};
};

// A line or block of text on a canvas, in DejaVu Sans (Bold when `bold`). `fontSize` is in
// canvas units; the text is rendered at that size times the canvas scale, once, and drawn as
// one textured quad per frame while it and its colour stay the same (TextCache.h). With `wrap`
// lines break to fit the rectangle's width; text may overflow the rectangle otherwise. A shadow
// (the style guide's text on sky) is drawn first when `shadowColor` is not transparent,
// `shadowOffset` canvas units away (y up, so -6 is below).
class Label : public Component, public UiDrawable {
public:
    std::string text;
    float fontSize = 48.0f;
    bool bold = false;
    Color color{0.169f, 0.137f, 0.125f, 1.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = false;
    bool raycastTarget = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -6.0f};

    void Paint(UiPainter& painter, const UiNode& node) override;
    bool RaycastTarget() const override { return raycastTarget; }
    // Where the text went when last drawn, in screen pixels; for empty text a line's height
    // of zero width at the alignment point (where a caret goes).
    const UiRect& drawnTextRect() const { return drawnText_; }

private:
    UiRect drawnText_;
};

}  // namespace engine
