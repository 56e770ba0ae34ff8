// Every sprite an Image can show draws inside the place it was given.
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPainter.h"
#include "ui/UiFixture.h"

namespace {

using engine::Image;
using engine::Sprite;
using engine::UiRect;

class ImageTest : public ui_testing::UiTest {
protected:
    // The triangles `image` paints over a 140 pixel square at (100, 100).
    engine::Mesh PaintAt(Image& image) {
        // Canvas metrics are built for the same 1080 by 1920 size as the backend. Nothing reaches
        // a screen: the painter collects the triangles, and they are returned by value because
        // painter and backend end with this call.
        engine::NullRenderBackend backend({1080, 1920});
        engine::UiPainter painter(backend, engine::CanvasMetrics::For({1080, 1920}));
        const engine::UiNode node{*object_, {}, kSquare, std::nullopt, 1.0f};
        image.Paint(painter, node);
        return painter.shapes();
    }

    static constexpr UiRect kSquare{{100, 100}, {240, 240}};
    std::unique_ptr<engine::SceneObject> object_ = engine::SceneObject::CreateDetached("Icon");
};

// Allows one pixel of overshoot on each side. An empty mesh counts as inside, so the caller has to
// check for that separately.
bool Inside(const engine::Mesh& mesh, const UiRect& rect) {
    for (const auto& v : mesh.vertices) {
        if (v.position.x < rect.min.x - 1 || v.position.x > rect.max.x + 1 ||
            v.position.y < rect.min.y - 1 || v.position.y > rect.max.y + 1) {
            return false;
        }
    }
    return true;
}

TEST_F(ImageTest, ShapesFillTheirRectangleAndIconsStayInTheirSquare) {
    // Turns each index into a sprite, which relies on the enum values running from 0 without gaps.
    for (std::size_t i = 0; i < engine::EnumNames<Sprite>::names.size(); ++i) {
        const auto sprite = static_cast<Sprite>(i);
        const std::string_view name = engine::EnumName(sprite);
        Image image;
        image.sprite = sprite;
        image.radius = 32;
        image.borderWidth = 6;
        // Relies on the order of the enum: everything from Gear on is treated as an icon, so a new
        // plain shape belongs before it.
        const bool icon = sprite >= Sprite::Gear;
        if (icon) {
            // Icons alone, so every triangle is the icon's.
            image.color = image.color.WithAlpha(0);
            image.borderWidth = 0;
            image.iconSize = 0.5f;
        }
        const engine::Mesh mesh = PaintAt(image);
        EXPECT_FALSE(mesh.Empty()) << name;
        // Half of the 140 pixel side is 70, centred on 170, which gives 135 to 205.
        const UiRect square{{135, 135}, {205, 205}};
        EXPECT_TRUE(Inside(mesh, icon ? square : kSquare)) << name;
    }
}

TEST_F(ImageTest, AButtonTintMultipliesEveryColourOfTheSprite) {
    Image image;
    image.sprite = Sprite::Play;
    image.color = {1, 1, 1, 1};
    image.iconColor = {0.5f, 1, 1, 1};
    image.tint = {0.5f, 0.5f, 0.5f, 1};
    // The body comes out as 1 × 0.5 = 0.5 and the icon's red as 0.5 × 0.5 = 0.25. These are powers
    // of two and exact in a float, so comparing with == works.
    for (const auto& v : PaintAt(image).vertices) {
        EXPECT_TRUE(v.color == (engine::Color{0.5f, 0.5f, 0.5f, 1}) ||
                    v.color == (engine::Color{0.25f, 0.5f, 0.5f, 1}));
    }
}

}  // namespace
