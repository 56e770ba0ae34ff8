// Anchored rectangles on the canvas and on screen, on phones of two shapes.
#include <optional>

#include "engine/ui/LayoutRect.h"
#include "ui/UiFixture.h"

namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::UiRect;

// The values for one LayoutRect. Anchors are fractions of the parent, and `size` is added to the
// span between them. The pivot, a fraction of the object's own size, is the point that `position`
// moves. With the anchors at 0 and 1 and a size of -80, a width of 1080 becomes 1000, from 40 to
// 1040.
struct Anchoring {
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    float scale = 1.0f;
};

// Canvas rectangles count y up from the bottom and screen rectangles count it down from the top,
// so the two differ even where a unit is exactly one pixel.
struct LayoutCase {
    const char* name;
    std::optional<Anchoring> parent;
    // Nothing: the object has no LayoutRect and fills its parent.
    std::optional<Anchoring> child;
    // Canvas and screen rectangles on 1080 × 1920, then on 1080 × 2400.
    UiRect canvas1920, screen1920, canvas2400, screen2400;
};

UiRect R(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

// On 1080 × 1920 the centre is (540, 960), and the offset puts the pivot at (640, 910). Half the
// size to either side gives (440, 810) to (840, 1010). On the screen the top edge is 1920 - 1010 =
// 910.
const Anchoring kCentredPanel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {400, 200}};

// In the half-scale case the panel shrinks about (640, 910) to (540, 860)-(740, 960). The child is
// 400 - 20 by 100 - 20, so 380 × 80 in the panel's units and 190 × 40 on the canvas. Its centre is
// that of the panel's lower half, (640, 885), which gives (545, 865)-(735, 905).
const LayoutCase kCases[] = {
    {"stretched over the whole canvas",
     {},
     Anchoring{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     R(0, 0, 1080, 1920),
     R(0, 0, 1080, 1920),
     R(0, 0, 1080, 2400),
     R(0, 0, 1080, 2400)},
    {"stretched with a 40 unit margin",
     {},
     Anchoring{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}},
     R(40, 40, 1040, 1880),
     R(40, 40, 1040, 1880),
     R(40, 40, 1040, 2360),
     R(40, 40, 1040, 2360)},
    {"pinned to the top-left corner",
     {},
     Anchoring{{0, 1}, {0, 1}, {0, 1}, {40, -40}, {140, 140}},
     R(40, 1740, 180, 1880),
     R(40, 40, 180, 180),
     R(40, 2220, 180, 2360),
     R(40, 40, 180, 180)},
    {"pinned to the bottom-right corner",
     {},
     Anchoring{{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {200, 100}},
     R(840, 40, 1040, 140),
     R(840, 1780, 1040, 1880),
     R(840, 40, 1040, 140),
     R(840, 2260, 1040, 2360)},
    {"centred pivot moved off the centre",
     {},
     kCentredPanel,
     R(440, 810, 840, 1010),
     R(440, 910, 840, 1110),
     R(440, 1050, 840, 1250),
     R(440, 1150, 840, 1350)},
    {"a bar stretched along the top edge",
     {},
     Anchoring{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}},
     R(0, 1720, 1080, 1920),
     R(0, 0, 1080, 200),
     R(0, 2200, 1080, 2400),
     R(0, 0, 1080, 200)},
    {"nested: the lower half of a panel, inset 10", kCentredPanel,
     Anchoring{{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, R(450, 820, 830, 900),
     R(450, 1020, 830, 1100), R(450, 1060, 830, 1140), R(450, 1260, 830, 1340)},
    {"nested without a LayoutRect: fills the panel",
     kCentredPanel,
     {},
     R(440, 810, 840, 1010),
     R(440, 910, 840, 1110),
     R(440, 1050, 840, 1250),
     R(440, 1150, 840, 1350)},
    {"nested in a panel at half scale, which shrinks about its pivot",
     Anchoring{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {400, 200}, 0.5f},
     Anchoring{{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, R(545, 865, 735, 905),
     R(545, 1015, 735, 1055), R(545, 1105, 735, 1145), R(545, 1255, 735, 1295)},
};

// Adds a LayoutRect, so it is meant to be called once per object. The scale goes to the transform,
// since LayoutRect is given none here, and z stays at 1.
void Apply(SceneObject& object, const Anchoring& a) {
    auto& layout = object.AddComponent<LayoutRect>();
    layout.anchorMin = a.anchorMin;
    layout.anchorMax = a.anchorMax;
    layout.pivot = a.pivot;
    layout.anchoredPosition = a.position;
    layout.sizeDelta = a.size;
    object.transform().localScale = glm::vec3(a.scale, a.scale, 1.0f);
}

// The tolerance allows for float rounding. One test runs the whole table, so `what` carries the
// case, the space and the height into a failure message.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

class LayoutTest : public ui_testing::UiTest {};

TEST_F(LayoutTest, AnchoredRectanglesOnTwoScreenShapes) {
    for (const LayoutCase& c : kCases) {
        SceneObject& canvas = MakeCanvas();
        SceneObject* parent = &canvas;
        if (c.parent) {
            parent = &SceneObject::Create("Panel", &canvas);
            Apply(*parent, *c.parent);
        }
        SceneObject& object = SceneObject::Create("Object", parent);
        // Without a child entry the object gets no LayoutRect at all, which is different from one
        // with default values.
        if (c.child) {
            Apply(object, *c.child);
        }
        const engine::UiPlacement placed =
            engine::PlacementOf(object, engine::CanvasMetrics::ForScreen());
        ExpectRect(placed.CanvasRect(), c.canvas1920, std::string(c.name) + ", canvas, 1920");
        ExpectRect(engine::CanvasMetrics::ForScreen().ToScreen(placed.CanvasRect()), c.screen1920,
                   std::string(c.name) + ", screen, 1920");

        // The same objects are measured again after the resize, without being rebuilt. The metrics
        // must be fetched anew, as the earlier ones describe the 1920 screen.
        engine::Screen::SetSize(1080, 2400);
        const engine::CanvasMetrics tall = engine::CanvasMetrics::ForScreen();
        const UiRect canvasTall = engine::PlacementOf(object, tall).CanvasRect();
        ExpectRect(canvasTall, c.canvas2400, std::string(c.name) + ", canvas, 2400");
        ExpectRect(tall.ToScreen(canvasTall), c.screen2400, std::string(c.name) + ", screen, 2400");
        // The next case expects 1080 × 1920 first, so the size is put back. The old canvas is also
        // cleared away before another one is made.
        engine::Screen::SetSize(1080, 1920);
        engine::Destroy(canvas);
        world_.FlushDestroyed();
    }
}

// At a scale of 0.5 the canvas keeps its 1080 × 1920 units. The top edge at 1880 is 40 units below
// the canvas top, so 20 pixels, and the bottom edge at 1740 is 180 units below it, so 90. This
// goes through the component's own CanvasRect and ScreenRect instead of PlacementOf.
TEST_F(LayoutTest, AScreenSmallerThanTheReferenceScalesCanvasUnitsToFewerPixels) {
    engine::Screen::SetSize(540, 960);
    SceneObject& canvas = MakeCanvas();
    SceneObject& corner = SceneObject::Create("Corner", &canvas);
    Apply(corner, {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {140, 140}});
    const LayoutRect& layout = *corner.GetComponent<LayoutRect>();
    ExpectRect(layout.CanvasRect(), R(40, 1740, 180, 1880), "canvas");
    ExpectRect(layout.ScreenRect(), R(20, 20, 90, 90), "screen");
}

// The numbers fit a scale that is the smaller of width / 1080 and height / 1920. For 1536 × 2048
// these are about 1.422 and 1.067, so the height decides, and the canvas is 1536 / 1.067 = 1440
// units wide. Taking the larger one would leave fewer than 1920 units of height.
TEST_F(LayoutTest, AWiderScreenKeepsTheReferenceHeightAndWidensTheCanvas) {
    const engine::CanvasMetrics wide = engine::CanvasMetrics::For({2160, 1920});
    EXPECT_FLOAT_EQ(wide.scale, 1.0f);
    EXPECT_EQ(wide.canvas, glm::vec2(2160, 1920));
    const engine::CanvasMetrics tablet = engine::CanvasMetrics::For({1536, 2048});
    EXPECT_FLOAT_EQ(tablet.scale, 2048.0f / 1920.0f);
    EXPECT_NEAR(tablet.canvas.x, 1440.0f, 1e-3f);
    EXPECT_NEAR(tablet.canvas.y, 1920.0f, 1e-3f);
}

}  // namespace
