// The player's line: where a stroke may start, what stops it, and the body it leaves behind.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/Character.h"
#include "game/DrawLine2D.h"
#include "game/LineOutline.h"
#include "support/GameProbe.h"

namespace {

using inkguard::STATE;
using nlohmann::json;
using testing_support::GameTest;

// Level 1 with drawing armed: the ground's top is at y = -6, the hero stands at x = 0 on it
// and a rock hangs at y = 6; the band around y = 0 is empty air.
class LineDrawingTest : public GameTest {
protected:
    void SetUp() override {
        Start().Tick(2);
        // The first tap on the play field only leaves the main menu, as ProbeTest checks. Without
        // it the first Press of each test would be spent on the menu and no stroke would start.
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
    }

    // Searches the scene on each call and dereferences the result unchecked, so these helpers work
    // only once SetUp has started the game.
    inkguard::DrawLine2D& line() { return *engine::FindObjectOfType<inkguard::DrawLine2D>(); }
    // Takes the last child of GameplayObject to be the stage. The list must not be empty, and an
    // object appended there after the stage would be returned in its place.
    engine::SceneObject& stage() {
        return *game().GameplayObject->Child(game().GameplayObject->children().size() - 1);
    }
    engine::PhysicsBody& lineBody() {
        return *line().sceneObject().GetComponent<engine::PhysicsBody>();
    }

    // Positions are play field coordinates. Each helper runs one probe step, so a test can look at
    // the line between press, moves and release, which a whole "stroke" step does not allow.
    void Press(glm::vec2 at) { probe().RunStep({{"press", {at.x, at.y}}}); }
    void Move(glm::vec2 to) { probe().RunStep({{"move", {to.x, to.y}}}); }
    void Release() { probe().RunStep({{"release", true}}); }

    // A still box of `size` at `at`, tagged `tag`, in the stage.
    void PlaceBox(const std::string& tag, glm::vec2 at, glm::vec2 size) {
        // The box becomes a child of the stage, next to the level's own objects, and a tick passes
        // before the caller goes on to draw.
        engine::SceneObject& box = engine::SceneObject::Create("Obstacle", &stage());
        box.tag = tag;
        box.transform().SetPosition({at, 0.0f});
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        probe().Tick();
    }

    bool HasPoint(glm::vec2 point) {
        for (const glm::vec2& p : line().points()) {
            // Compares by distance, because coordinates travel through JSON and float arithmetic:
            // (2.0005, 0) counts as (2, 0), while (2.01, 0) does not.
            if (glm::length(p - point) < 1e-3f) {
                return true;
            }
        }
        return false;
    }
};

// The press gives the first point and each of the ten moves one more, from x = -3 to x = 3 in
// steps of 0.6. Eleven points make ten segments.
TEST_F(LineDrawingTest, AStrokeOfElevenPointsReleasesOneHeavierDynamicBody) {
    Press({-3.0f, 0.0f});
    EXPECT_EQ(lineBody().bodyType(), engine::BodyType::Static) << "the line hangs while drawn";
    for (int i = 1; i <= 10; ++i) {
        Move({-3.0f + 0.6f * static_cast<float>(i), 0.0f});
    }
    // Drawing alone does not change the state; the release moves the round on to FALLING.
    EXPECT_EQ(game().m_state.get(), STATE::WAITINGDRAW);
    Release();

    EXPECT_EQ(line().points().size(), 11u);
    EXPECT_EQ(line().lineRenderer().size(), 10u);
    // Mass is 20 plus 1.5 for each segment: 20 + 1.5 * 10 = 35. The full-line test below uses the
    // same formula.
    EXPECT_FLOAT_EQ(lineBody().mass(), 35.0f);
    // The outline has two points for each line point and one that closes it: 2 * 11 + 1 = 23.
    EXPECT_EQ(line().edgeCollider2D()->points().size(), 23u);
    EXPECT_EQ(lineBody().bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(game().m_state.get(), STATE::FALLING);
    EXPECT_FALSE(game().canDraw);

    // The height is read before any tick after the release, so that the comparison covers the
    // whole fall.
    const float releasedAt = line().transform().position().y;
    probe().Tick(20);
    EXPECT_LT(line().transform().position().y, releasedAt) << "the released line falls";
}

TEST_F(LineDrawingTest, ALineDroppedOnTheHerosHeadKillsIt) {
    // Scripts the random draws before the stroke, so that the losing animation can be expected by
    // its exact name below.
    engine::World::Current().random().Script({3, 3});
    // Three points at y = -3.7 span the hero at x = 0. They lie above y = -4.38, where
    // RefusedPressTest finds the head, so the stroke can start and then drops onto it.
    probe().RunStep({{"stroke", {{-1.0, -3.7}, {0.0, -3.7}, {1.0, -3.7}}}});
    const auto* hero = stage().GetComponentInChildren<inkguard::Character>();
    // The step returns false when its limit runs out first, so a hero that survives fails here and
    // the test does not hang.
    EXPECT_TRUE(probe().RunStep({{"until", "state == NONE"}, {"max", 30}}));
    EXPECT_EQ(hero->CurrentAnimation(), "lose/die_2");
    EXPECT_FALSE(game().isWin);
}

// One point makes no segment, so nothing is rendered, yet the release has its full effect: the
// body turns dynamic and the round's one chance to draw is used up.
TEST_F(LineDrawingTest, ATapDrawsOnePointAndStillEndsTheDrawing) {
    Press({-3.0f, 0.0f});
    Release();
    EXPECT_EQ(line().points().size(), 1u);
    EXPECT_TRUE(line().lineRenderer().empty());
    EXPECT_EQ(lineBody().bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(game().m_state.get(), STATE::FALLING);
    EXPECT_FALSE(game().canDraw);
}

TEST_F(LineDrawingTest, AFingerHoldingStillAddsNothing) {
    Press({-3.0f, 0.0f});
    Move({-2.0f, 0.0f});
    // Repeats the position of the last point. Points and segments must stay at two and one, or a
    // resting finger would fill the line and add to its mass.
    for (int i = 0; i < 5; ++i) {
        Move({-2.0f, 0.0f});
    }
    EXPECT_EQ(line().points().size(), 2u);
    EXPECT_EQ(line().lineRenderer().size(), 1u);
}

TEST_F(LineDrawingTest, AStrokeMayStartOnTheLineItself) {
    // Puts a square of the line's own collider around (3, 3) before any stroke. The press lands
    // within it and the move to (3, 1) crosses its lower edge at y = 2; neither may be refused as
    // an obstacle.
    line().edgeCollider2D()->SetPoints({{2.0f, 2.0f}, {4.0f, 2.0f}, {4.0f, 4.0f}, {2.0f, 4.0f}});
    probe().Tick();
    Press({3.0f, 3.0f});
    Move({3.0f, 1.0f});
    EXPECT_EQ(line().points().size(), 2u);
    EXPECT_EQ(game().m_state.get(), STATE::WAITINGDRAW);
}

TEST_F(LineDrawingTest, AMoveIntoAWallPausesUntilTheFingerComesBack) {
    const glm::vec2 start{-3.0f, -5.0f};
    Press(start);
    // The ground's top is at y = -6, so the way from -5 to -7 passes through it. The point is
    // refused and the stroke pauses, but it does not end.
    Move({-3.0f, -7.0f});
    EXPECT_FALSE(HasPoint({-3.0f, -7.0f})) << "the path crosses the ground";
    // This way is clear of the ground, but (-1.5, -4) is about 1.8 from the last point (-3, -5),
    // well beyond the 0.5 that resumes drawing.
    Move({-1.5f, -4.0f});
    EXPECT_FALSE(HasPoint({-1.5f, -4.0f})) << "paused away from the last point";
    EXPECT_EQ(line().points().size(), 1u);

    // Only 0.2 from the last point, so drawing resumes here. The next move needs that: (-3.2, -4)
    // is about 1.02 from (-3, -5) and would be refused if the stroke were still paused.
    Move({-3.2f, -5.0f});
    Move({-3.2f, -4.0f});
    EXPECT_TRUE(HasPoint({-3.2f, -4.0f})) << "back within 0.5 of the last point it draws again";
    EXPECT_EQ(line().points().back(), glm::vec2(-3.2f, -4.0f));
}

// From one side of the play field to the other and back, every point, each a little lower:
// the scribble that encloses almost nothing and crosses itself all over.
json Zigzag(int points, float top, float drop) {
    json stroke = json::array();
    for (int i = 0; i < points; ++i) {
        // Even points go left and odd ones right. Zigzag(3, 1, 0.5) gives (-4, 1), (4, 0.5), (-4,
        // 0).
        stroke.push_back({i % 2 == 0 ? -4.0f : 4.0f, top - drop * static_cast<float>(i)});
    }
    return stroke;
}

TEST_F(LineDrawingTest, ALongZigzagHoldsUpABoxDroppedOnIt) {
    // The last point lies at 1 - 0.0035 * 1199, about -3.2, so the whole scribble stays in the air
    // above the hero and the ground.
    const json stroke = Zigzag(1200, 1.0f, 0.0035f);
    // Press and moves are sent without a release, so the line stays static and can carry the
    // crate.
    probe().RunStep({{"press", stroke[0]}});
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        probe().RunStep({{"move", stroke[i]}});
    }
    // Each move must have added its point; with a shorter line the crate would be testing
    // something else.
    ASSERT_EQ(line().points().size(), stroke.size());
    engine::SceneObject& crate = engine::SceneObject::Create("Crate", &stage());
    crate.transform().SetPosition({1.5f, 3.0f, 0.0f});
    crate.AddComponent<engine::PhysicsBody>();
    crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f});
    // The count must cover the fall from y = 3, because a crate still in the air would meet the
    // check too.
    probe().Tick(120);
    // At x = 1.5 the top sweep is near y = 0.998. The crate is 0.5 high, so its centre rests at
    // about 1.25 or a little more, and sinks below 1 if the line lets it through.
    EXPECT_GT(crate.transform().position().y, 1.0f) << "it rests on the line's top sweep";
}

TEST_F(LineDrawingTest, AStrokePastTheLastPointStopsThereWithOneWarning) {
    const std::size_t full = inkguard::DrawLine2D::kMaxPoints;
    // Must exist before the stroke, since the warning is logged while the points are being added.
    engine::LogCapture log;
    // A hundred moves past the last point, each refused.
    probe().RunStep({{"stroke", Zigzag(static_cast<int>(full) + 100, 3.0f, 0.0003f)}});
    ASSERT_EQ(line().points().size(), full);
    EXPECT_EQ(line().lineRenderer().size(), full - 1);
    // The collider must match the outline of the stored points exactly, so the refused moves have
    // left no trace in it.
    EXPECT_EQ(line().edgeCollider2D()->points(), inkguard::LineOutline(line().points()));
    EXPECT_GT(line().edgeCollider2D()->shapeCount(), 0u);
    EXPECT_FLOAT_EQ(lineBody().mass(), 20.0f + 1.5f * static_cast<float>(full - 1));
    // A hundred moves are refused but the warning comes once, so a long scribble cannot flood the
    // log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("the line is full", engine::LogLevel::Warning));
}

// Pressing on something solid starts no stroke.
struct RefusedPress {
    const char* name;
    // Must lie inside something solid in level 1, where SetUp starts the game.
    glm::vec2 at;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const RefusedPress& row, std::ostream* out) { *out << row.name; }
};

class RefusedPressTest : public LineDrawingTest,
                         public ::testing::WithParamInterface<RefusedPress> {};

TEST_P(RefusedPressTest, StartsNoStroke) {
    Press(GetParam().at);
    // Moves on to another place while still pressed: a stroke refused at the press must not begin
    // with a later move either.
    Move(GetParam().at + glm::vec2(1.5f, 0.5f));
    Release();
    EXPECT_TRUE(line().points().empty());
    EXPECT_TRUE(line().lineRenderer().empty());
    // Here the release changes nothing, unlike after a tap in empty air. The state still waits for
    // a drawing and the line's body stays static.
    EXPECT_EQ(game().m_state.get(), STATE::WAITINGDRAW);
    EXPECT_EQ(lineBody().bodyType(), engine::BodyType::Static);
}

// Names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Level1, RefusedPressTest,
                         ::testing::Values(RefusedPress{"Ground", {-3.0f, -8.0f}},
                                           RefusedPress{"Rock", {0.0f, 6.0f}},
                                           RefusedPress{"HeroBody", {0.0f, -5.3f}},
                                           RefusedPress{"HeroHead", {0.0f, -4.38f}}),
                         [](const auto& param) { return std::string(param.param.name); });

// A box across the path of a move: walls and hazards stop it, anything else does not.
struct CrossedBox {
    const char* tag;
    // Whether the box refuses the point on its far side.
    bool stops;

    friend void PrintTo(const CrossedBox& row, std::ostream* out) { *out << row.tag; }
};

class CrossedBoxTest : public LineDrawingTest, public ::testing::WithParamInterface<CrossedBox> {};

TEST_P(CrossedBoxTest, StopsTheMoveOnlyWhenAWallOrHazard) {
    // The box covers x from -0.5 to 0.5 and y from -2 to 2. Both ends of the move, at x = -2 and x
    // = 2, lie outside it, so only the path between them can be what stops the stroke.
    PlaceBox(GetParam().tag, {0.0f, 0.0f}, {1.0f, 4.0f});
    Press({-2.0f, 0.0f});
    Move({2.0f, 0.0f});
    EXPECT_EQ(HasPoint({2.0f, 0.0f}), !GetParam().stops);
    EXPECT_EQ(line().lineRenderer().size(), GetParam().stops ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Tags, CrossedBoxTest,
                         ::testing::Values(CrossedBox{"Wall", true}, CrossedBox{"Enemy", true},
                                           CrossedBox{"Rock", false}, CrossedBox{"Bomb", false},
                                           CrossedBox{"Untagged", false}),
                         [](const auto& param) { return std::string(param.param.tag); });

TEST(LineOutlineTest, WrapsTheLineWithFixedEndsAndPerpendicularSides) {
    const std::vector<glm::vec2> points{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    // The ends are fixed corners: (0, 0) less 0.1 on both axes and (1, 1) plus 0.1 on both,
    // whatever the line's direction. Going out, each segment gives its end moved 0.1 to the left,
    // here (1, 0.1) and (0.9, 1). Coming back, each gives its start moved 0.1 to the right, here
    // (1.1, 0) and (0, -0.1). The first line point closes the outline.
    const std::vector<glm::vec2> expected{{-0.1f, -0.1f}, {1.0f, 0.1f},  {0.9f, 1.0f}, {1.1f, 1.1f},
                                          {1.1f, 0.0f},   {0.0f, -0.1f}, {0.0f, 0.0f}};
    const std::vector<glm::vec2> outline = inkguard::LineOutline(points);
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-5f) << "point " << i;
    }
}

TEST(LineOutlineTest, HasTwoPointsPerLinePointAndClosesOnTheFirst) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 11; ++i) {
        points.emplace_back(0.5f * static_cast<float>(i), 0.2f * static_cast<float>(i % 3));
    }
    const std::vector<glm::vec2> outline = inkguard::LineOutline(points);
    // 2 * 11 + 1 = 23, the same count the released eleven-point stroke has in its collider.
    ASSERT_EQ(outline.size(), 23u);
    // Compared exactly, with no tolerance: the closing point is the first line point itself,
    // without an offset.
    EXPECT_EQ(outline.back(), points.front());
}

}  // namespace
