// The hero: how each kind of contact kills it, when contacts are ignored, and how it follows
// what it stands on.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/Character.h"
#include "support/GameProbe.h"

namespace {

using inkguard::CHAR_STATUS;
using inkguard::STATE;
using testing_support::GameTest;

// Level 1 just after a tap released the (one-point) line: the round falls and the hero,
// standing on the ground at x = 0, is idle and reacts to contacts.
class CharacterTest : public GameTest {
protected:
    // Runs before each test. A failed ASSERT here also keeps the test body from running, so no
    // test checks contacts on a hero that is not yet falling or not yet idle.
    void SetUp() override {
        Start().Tick(2);
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        ASSERT_EQ(game().m_state.get(), STATE::FALLING);
        ASSERT_NE(hero().CurrentAnimation().find("idle"), std::string::npos);
    }

    // Takes the last child of GameplayObject, so the level must stay the last object added there;
    // anything appended after it would be returned in its place.
    engine::SceneObject& stage() {
        return *game().GameplayObject->Child(game().GameplayObject->children().size() - 1);
    }
    // Looks the hero up anew on each call, so no pointer to it is kept across ticks. The stage
    // must hold a Character, as the result is dereferenced at once.
    inkguard::Character& hero() { return *stage().GetComponentInChildren<inkguard::Character>(); }
    // `name` must be an object under the hero that carries a Collider; both lookups are
    // dereferenced without a null check.
    engine::Collider& part(const char* name) {
        return *hero().sceneObject().Find(name)->GetComponent<engine::Collider>();
    }

    // Hands the hero a new contact with an object tagged `tag` on its part `partName`, as the
    // physics would after a step.
    void Touch(const std::string& tag, const char* partName = "Body") {
        // This local owns the object and the contact holds only its bare address, so the object
        // exists just for the length of the call below.
        auto other = engine::SceneObject::CreateDetached("Other");
        other->tag = tag;
        engine::Contact contact;
        contact.other = other.get();
        contact.thisCollider = &part(partName);
        // The same upward normal goes with every contact, so the table's rows differ only by tag,
        // part, footing and draw.
        contact.normal = {0.0f, 1.0f};
        // The callback is reached through the base type. C++ checks access against the static
        // type, so this compiles whether or not Character makes its own override public.
        engine::Behaviour& handler = hero();
        handler.OnContactEnter(contact);
    }

    // Counts direct children of the hero that are switched on themselves. An effect that is
    // present but inactive, or that hangs elsewhere in the scene, counts as 0.
    int ActiveEffects(const std::string& name) {
        int count = 0;
        for (const auto& child : hero().sceneObject().children()) {
            // `&&` binds tighter than `?:`, so both conditions together choose between 1 and 0.
            count += child->activeSelf() && child->name == name ? 1 : 0;
        }
        return count;
    }
    // Returns a borrowed pointer that the hero's child list still owns, or null when no active
    // child has that name; callers assert on null before they use it.
    engine::SceneObject* FirstActive(const std::string& name) {
        for (const auto& child : hero().sceneObject().children()) {
            if (child->activeSelf() && child->name == name) {
                return child.get();
            }
        }
        return nullptr;
    }
};

// One row of the contact table: what touched which part, the hero's footing, the random draw
// (0 to 9) and what follows; a null animation leaves the hero as it was.
struct ContactCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* tag;
    // Passed on to part(), so it has to name a real collider of the hero.
    const char* part;
    CHAR_STATUS status;
    int draw;
    const char* animation;
    bool blood;
    bool explosion;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
    // instead of its raw bytes.
    friend void PrintTo(const ContactCase& row, std::ostream* out) { *out << row.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second testing::Test
// base beside the one that CharacterTest already has.
class ContactTableTest : public CharacterTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTableTest, PlaysItsDeathAndEffect) {
    const ContactCase& row = GetParam();
    // The footing has to be in place before the contact, because it helps to choose the animation:
    // a cannon with draw 0 gives die_canon on NORMAL but die_canon2 on ON_SLIDE.
    hero().SetStatus(row.status);
    // The row's draw is queued twice, so a contact that takes two random numbers gets the same
    // value both times.
    engine::World::Current().random().Script({row.draw, row.draw});
    // Kept as a copy, since a row without an animation is compared with this name after the
    // contact and the tick.
    const std::string before = hero().CurrentAnimation();
    Touch(row.tag, row.part);
    probe().Tick();
    EXPECT_EQ(hero().CurrentAnimation(), row.animation ? row.animation : before);
    // The counts are exact: a second effect from one contact fails the row just as a lacking one
    // does.
    EXPECT_EQ(ActiveEffects("Blood"), row.blood ? 1 : 0);
    EXPECT_EQ(ActiveEffects("Explosion"), row.explosion ? 1 : 0);
}

constexpr auto N = CHAR_STATUS::NORMAL;
constexpr auto W = CHAR_STATUS::ON_WALL;
constexpr auto S = CHAR_STATUS::ON_SLIDE;
constexpr auto B = CHAR_STATUS::BALLOON;

// Rows sit on the edges of the draw ranges. For a hero on NORMAL footing, draws 0 and 2 give
// die_1, 3 and 4 die_2, 5 and 7 die_3, 8 and 9 die_4. On a wall or slide an enemy gives die_2 at
// draw 0 and at 9 alike. The balloon deaths change between 5 and 6, as do the bomb's two on
// NORMAL. Rain changes between 3 and 4 and between 6 and 7, on whatever footing its row has.
// Moving a threshold by one therefore breaks at least one row.
INSTANTIATE_TEST_SUITE_P(
    Hero, ContactTableTest,
    ::testing::Values(
        ContactCase{"TouchDie0", "ObjectTouchDie", "Body", N, 0, "lose/die_1", true, false},
        ContactCase{"TouchDie2", "ObjectTouchDie", "Body", N, 2, "lose/die_1", true, false},
        ContactCase{"TouchDie3", "ObjectTouchDie", "Body", N, 3, "lose/die_2", true, false},
        ContactCase{"TouchDie4", "ObjectTouchDie", "Body", N, 4, "lose/die_2", true, false},
        ContactCase{"TouchDie5", "ObjectTouchDie", "Body", N, 5, "lose/die_3", true, false},
        ContactCase{"TouchDie7", "ObjectTouchDie", "Body", N, 7, "lose/die_3", true, false},
        ContactCase{"TouchDie8", "ObjectTouchDie", "Body", N, 8, "lose/die_4", true, false},
        ContactCase{"Enemy9", "Enemy", "Body", N, 9, "lose/die_4", true, false},
        ContactCase{"EnemyOnWall", "Enemy", "Body", W, 0, "lose/die_2", true, false},
        ContactCase{"EnemyOnSlide", "Enemy", "Body", S, 9, "lose/die_2", true, false},
        ContactCase{"EnemyBalloon5", "Enemy", "Body", B, 5, "lose/die_ballon1", true, false},
        ContactCase{"EnemyBalloon6", "Enemy", "Body", B, 6, "lose/die_ballon2", true, false},
        ContactCase{"LineOnHead", "ObjectDraw", "Head", N, 3, "lose/die_2", true, false},
        ContactCase{"LineOnBody", "ObjectDraw", "Body", N, 0, nullptr, false, false},
        ContactCase{"Bomb5", "Bomb", "Body", N, 5, "lose/die_canon", false, true},
        ContactCase{"Bomb6", "Bomb", "Body", N, 6, "lose/die_canon2", false, true},
        ContactCase{"BombOnWall", "Bomb", "Body", W, 0, "lose/die_canon2", false, true},
        ContactCase{"BombOnSlide", "Bomb", "Body", S, 0, "lose/die_canon2", false, true},
        ContactCase{"BombBalloon0", "Bomb", "Body", B, 0, "lose/die_ballon1", false, true},
        ContactCase{"BombBalloon9", "Bomb", "Body", B, 9, "lose/die_ballon2", false, true},
        ContactCase{"Cannon0", "Cannon", "Body", N, 0, "lose/die_canon", false, false},
        ContactCase{"Cannon9", "Cannon", "Body", N, 9, "lose/die_canon2", false, false},
        ContactCase{"CannonOnSlide", "Cannon", "Body", S, 0, "lose/die_canon2", false, false},
        ContactCase{"CannonBalloon6", "Cannon", "Body", B, 6, "lose/die_ballon2", false, false},
        ContactCase{"Rain3", "Rain", "Body", N, 3, "lose/die_cold_1", false, false},
        ContactCase{"Rain4OnWall", "Rain", "Body", W, 4, "lose/die_cold_2", false, false},
        ContactCase{"Rain6Balloon", "Rain", "Body", B, 6, "lose/die_cold_2", false, false},
        ContactCase{"Rain7OnSlide", "Rain", "Body", S, 7, "lose/die_cold_3", false, false},
        ContactCase{"Blood2", "Blood", "Body", N, 2, "lose/die_1", true, false},
        ContactCase{"Blood8", "Blood", "Body", N, 8, "lose/die_4", true, false},
        ContactCase{"Rock4", "Rock", "Body", N, 4, "lose/die_2", true, false},
        ContactCase{"Rock5", "Rock", "Body", N, 5, "lose/die_3", true, false},
        ContactCase{"WallIsHarmless", "Wall", "Body", N, 0, nullptr, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterTest, RainDeathLoops) {
    // Draw 0 selects the first of the rain deaths, and the loop flag is read while that one plays.
    engine::World::Current().random().Script(0);
    Touch("Rain");
    probe().Tick();
    EXPECT_EQ(hero().CurrentAnimation(), "lose/die_cold_1");
    EXPECT_TRUE(hero().animator()->loop);
}

TEST_F(CharacterTest, ABloodContactPlaysTheThirdBloodAnimation) {
    // No draw is scripted here: the effect must be blood_3 whichever death animation chance picks.
    // There is no tick either, so the effect has to be active as soon as the handler returns.
    Touch("Blood");
    engine::SceneObject* blood = FirstActive("Blood");
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetComponentInChildren<engine::SkeletalAnimator>()->CurrentName(0), "blood_3");
}

TEST_F(CharacterTest, ARockLeavesItsBloodOnTheHero) {
    Touch("Rock");
    // The search covers only the hero's children, so finding the effect already places it there;
    // the check on parent() confirms the link from the effect's side.
    engine::SceneObject* blood = FirstActive("Blood");
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->parent(), &hero().sceneObject());
}

TEST_F(CharacterTest, ADeadHeroIgnoresLaterContacts) {
    engine::World::Current().random().Script(0);
    Touch("Enemy");
    ASSERT_EQ(hero().CurrentAnimation(), "lose/die_1");
    // New draws that would show if they were used: a bomb on NORMAL footing with a draw above 5
    // leads to die_canon2, so a contact handled after death would replace die_1.
    engine::World::Current().random().Script({9, 9});
    Touch("Bomb");
    Touch("Rain");
    EXPECT_EQ(hero().CurrentAnimation(), "lose/die_1");
    EXPECT_EQ(ActiveEffects("Explosion"), 0);
    // The one blood effect is the enemy's; the later contacts neither add to it nor remove it.
    EXPECT_EQ(ActiveEffects("Blood"), 1);
}

TEST_F(CharacterTest, AWinningHeroIgnoresContacts) {
    const std::string before = hero().CurrentAnimation();
    // Only the flag changes and the state stays FALLING, so the flag alone has to stop the
    // contacts.
    game().isWin = true;
    Touch("Enemy");
    Touch("Bomb");
    EXPECT_EQ(hero().CurrentAnimation(), before);
    EXPECT_EQ(ActiveEffects("Blood") + ActiveEffects("Explosion"), 0);
}

TEST_F(CharacterTest, AHeroOutsideTheFallIgnoresContacts) {
    const std::string before = hero().CurrentAnimation();
    // The reverse of the winning case: isWin is left alone and only the state moves away from
    // FALLING.
    game().m_state = STATE::WAITINGDRAW;
    Touch("Enemy");
    EXPECT_EQ(hero().CurrentAnimation(), before);
    EXPECT_EQ(ActiveEffects("Blood"), 0);
}

TEST_F(CharacterTest, AHazardDroppedOnTheHeroKillsItAndTheStageCallsTheLoss) {
    // Here the contact comes from the real physics instead of Touch(): a dynamic box above the
    // hero, at the same x = 0, falls until it hits.
    engine::SceneObject& box = engine::SceneObject::Create("Spike", &stage());
    box.tag = "Enemy";
    box.transform().SetPosition({0.0f, -2.5f, 0.0f});
    box.AddComponent<engine::PhysicsBody>().SetBodyType(engine::BodyType::Dynamic);
    box.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f});
    engine::World::Current().random().Script({0, 0});
    // The stage has at most 120 ticks to reach NONE, which covers both the drop and the call of
    // the loss.
    EXPECT_TRUE(probe().RunStep({{"until", "state == NONE"}, {"max", 120}}));
    EXPECT_EQ(hero().CurrentAnimation(), "lose/die_1");
    EXPECT_EQ(ActiveEffects("Blood"), 1);
    // A static body is moved by neither gravity nor collisions, so the dead hero stays where it
    // was hit.
    EXPECT_EQ(hero().sceneObject().GetComponent<engine::PhysicsBody>()->bodyType(),
              engine::BodyType::Static);
    EXPECT_FALSE(game().isWin);
}

TEST_F(CharacterTest, FollowsWhatItStandsOnByAtMostAStepPerTick) {
    engine::SceneObject& platform = engine::SceneObject::Create("Platform", &stage());
    platform.transform().SetPosition({0.0f, -6.0f, 0.0f});
    hero().StandONObject = &platform;
    // The hero measures the platform's move from this position, so it is set before the platform
    // moves; otherwise the first step would start from an unrelated point.
    hero().startStandONObjectMove = platform.transform().position();
    // A copy, so both checks below measure from where the hero stood before either move.
    const glm::vec3 start = hero().transform().position();

    platform.transform().SetPosition({1.0f, -6.0f, 0.0f});
    probe().Tick();
    // The platform jumped by 1.0 but the hero moved by 0.03, the most it covers in one tick.
    EXPECT_NEAR(hero().transform().position().x - start.x, 0.03f, 1e-4f);

    // Only y changes now, by 0.01. That is below the 0.03 limit, so the hero must rise by the
    // whole 0.01; its x is not compared again.
    platform.transform().SetPosition({1.0f, -5.99f, 0.0f});
    probe().Tick();
    EXPECT_NEAR(hero().transform().position().y - start.y, 0.01f, 1e-4f)
        << "a move under one step is followed in full";
}

}  // namespace
