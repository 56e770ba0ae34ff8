// Which UI object a press reaches: the topmost raycast target, bubbled to the first handler.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "ui/UiFixture.h"

namespace {

using engine::SceneObject;

// One list for all recorders, so the order of events between objects can be checked too. It
// outlives a test, which is why the fixture clears it.
std::vector<std::string> g_events;

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }

private:
    void Note(const char* what) { g_events.push_back(sceneObject().name + ":" + what); }
};

// Kept apart from Recorder so that an object can take drags without taking presses. The drag test
// needs that on the canvas.
class DragRecorder : public engine::Behaviour, public engine::DragHandler {
public:
    void OnBeginDrag(const engine::PointerEvent&) override { Note("begin"); }
    void OnDrag(const engine::PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const engine::PointerEvent&) override { Note("end"); }

private:
    void Note(const char* what) { g_events.push_back(sceneObject().name + ":" + what); }
};

// Canvas units, y up:
//   Back (0,0)-(540,960) with Front (270,480)-(810,1440) over it, Side at the bottom right,
//   a Caption label (no raycast target) over Back's lower part, a Panel handler at the top
//   with a plain Icon child and a Close child that handles presses itself, and an inactive
//   Shade over everything.
class PointerDispatchTest : public ui_testing::UiTest {
protected:
    PointerDispatchTest() : canvas_(MakeCanvas()) {
        g_events.clear();
        // Creation order matters: later siblings lie on top, so Front covers Back where they
        // overlap, from (270, 480) to (540, 960).
        Box(canvas_, "Back", {0, 0}, {540, 960}).AddComponent<Recorder>();
        Box(canvas_, "Front", {270, 480}, {810, 1440}).AddComponent<Recorder>();
        Box(canvas_, "Side", {800, 0}, {1080, 400}).AddComponent<Recorder>();
        auto& caption = SceneObject::Create("Caption", &canvas_);
        Pin(caption, {0, 0}, {540, 400});
        caption_ = &caption.AddComponent<engine::Label>();
        caption_->text = "Tap to start";
        SceneObject& panel = Box(canvas_, "Panel", {0, 1500}, {1080, 1920});
        panel.AddComponent<Recorder>();
        // A child's corners are counted from its parent's lower left corner. Icon is therefore at
        // (100, 1600)-(300, 1800) on the canvas and Close at (800, 1600)-(1000, 1800).
        Box(panel, "Icon", {100, 100}, {300, 300});
        Box(panel, "Close", {800, 100}, {1000, 300}).AddComponent<Recorder>();
        // Shade comes last and so lies over its siblings once it is active. It has no recorder, so
        // a press it catches leaves no trace in g_events.
        shade_ = &Box(canvas_, "Shade", {0, 0}, {1080, 1920});
        shade_->SetActive(false);
    }

    SceneObject& canvas_;
    engine::Label* caption_ = nullptr;
    SceneObject* shade_ = nullptr;
};

struct PressCase {
    const char* name;
    glm::vec2 press, release;
    std::vector<std::string> expected;
};

TEST_F(PointerDispatchTest, OnlyTheTopmostHitObjectOrItsNearestHandlerGetsTheEvents) {
    // (400, 700) is inside both Back and Front, (100, 700) inside Back alone. (650, 200) is free:
    // right of Back, below Front and left of Side. In the fourth case the release at (900, 200) is
    // over Side, yet the up event goes to Back, which took the press, and Side hears nothing.
    const PressCase cases[] = {
        {"the later of two overlapping siblings",
         {400, 700},
         {400, 700},
         {"Front:down", "Front:up", "Front:click"}},
        {"the lower one outside the overlap",
         {100, 700},
         {100, 700},
         {"Back:down", "Back:up", "Back:click"}},
        {"through a label that is no raycast target",
         {100, 200},
         {100, 200},
         {"Back:down", "Back:up", "Back:click"}},
        {"pressed on one, released on another: no click",
         {100, 700},
         {900, 200},
         {"Back:down", "Back:up"}},
        {"released outside any object: no click", {900, 200}, {650, 200}, {"Side:down", "Side:up"}},
        {"a child without a handler bubbles to its parent",
         {200, 1700},
         {200, 1700},
         {"Panel:down", "Panel:up", "Panel:click"}},
        {"a child's own handler comes before its parent's",
         {900, 1700},
         {900, 1700},
         {"Close:down", "Close:up", "Close:click"}},
        {"nothing under the pointer", {650, 200}, {650, 200}, {}},
    };
    for (const PressCase& c : cases) {
        g_events.clear();
        Press(c.press);
        Release(c.release);
        EXPECT_EQ(g_events, c.expected) << c.name;
    }
}

TEST_F(PointerDispatchTest, AnInactiveObjectIsSkippedAndAnActiveOneCoversWhatIsBelow) {
    // PointerOverUi takes a screen position, so the canvas point is converted first.
    EXPECT_TRUE(engine::PointerOverUi(OnScreen({100, 700})));
    EXPECT_FALSE(engine::PointerOverUi(OnScreen({650, 200})));
    shade_->SetActive(true);
    Tap({100, 700});
    // Shade has no handler and neither has the canvas above it. The press bubbles up through
    // parents, not down to the sibling underneath, so Back gets nothing.
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(engine::PointerOverUi(OnScreen({650, 200})));
}

// Caption was made after Back and lies over its lower part. As a raycast target it catches the
// press itself, and with no handler on it or on the canvas the press ends there.
TEST_F(PointerDispatchTest, ALabelThatIsARaycastTargetBlocksWhatIsBelow) {
    caption_->raycastTarget = true;
    Tap({100, 200});
    EXPECT_TRUE(g_events.empty());
}

TEST_F(PointerDispatchTest, ACanvasOfHigherSortingOrderIsOnTopWhereverItIsInTheHierarchy) {
    SceneObject& overlay = MakeCanvas("Overlay", 5);
    Box(overlay, "Popup", {0, 0}, {1080, 960}).AddComponent<Recorder>();
    SceneObject& below = MakeCanvas("Below", -1);
    Box(below, "Backdrop", {0, 0}, {1080, 1920}).AddComponent<Recorder>();
    // The first tap is inside Popup, which wins over Back through its canvas's order of 5. The
    // second is above Popup's top edge at 960 and reaches Panel, although Backdrop covers that
    // point too and was made later: its canvas has order -1.
    Tap({100, 700});
    Tap({100, 1700});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Popup:down", "Popup:up", "Popup:click",
                                                  "Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(PointerDispatchTest, APressThatMovesIntoADragIsNoClick) {
    // The press finds its handler on Back, while the drag bubbles on to the canvas, the nearest
    // object that handles drags.
    canvas_.AddComponent<DragRecorder>();
    Press({100, 700});
    MoveTo({100, 710});
    MoveTo({100, 800});
    Release({100, 800});
    // Back gets its up before the drag begins, not at the release, so a pressed button is let go
    // as soon as the pointer starts to drag. No click follows, although the pointer is still over
    // Back at the end.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Back:down", "Back:up", "Canvas:begin",
                                                  "Canvas:drag", "Canvas:end"}));
}

}  // namespace
