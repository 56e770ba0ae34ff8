// The gunman: his mirrored shot, and what each contact does to him in each state.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "hazards/ShooterFixture.h"

namespace {

using inkguard::MAFIA_ATTACK;
using inkguard::MAFIA_STATE;
using shooters_test::ShooterTest;

// Shows a case by its name in failures.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The attack side and the mirroring have to agree: RIGHT goes with a body turned around, LEFT with
// the prefab's own facing.
struct ShotCase {
    std::string name;
    MAFIA_ATTACK attack;
    bool mirrored;
    float direction;  // the sign of the bullet's x velocity
};

class MafiaShotTest : public ShooterTest, public ::testing::WithParamInterface<ShotCase> {};

// A second gunman from the prefab, standing at the left of the stage on its ground.
TEST_P(MafiaShotTest, TheBulletLeavesTheMuzzleAtFullSpeedTheWayHeFaces) {
    const ShotCase& c = GetParam();
    StartAt(10);
    // The copy stays detached while its name, place, rotation and attack side are set, so it joins
    // the stage with all of them in place.
    auto shooter = engine::CopyDetached(*engine::Resources::Load("Prefabs/Mafia"));
    // HazardEvents matches on the path, so a name of his own keeps his shots apart from those of
    // the stage's gunman.
    shooter->name = "Shooter";
    shooter->transform().localPosition = {-5.0f, -6.0f, 0.0f};
    if (c.mirrored) {
        shooter->transform().localRotation =
            glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    shooter->GetComponent<inkguard::Mafia>()->m_attack = c.attack;
    // Ownership passes to the stage here and shooter is empty from now on; placed is the way to
    // reach him.
    engine::SceneObject& placed = stage().AddChild(std::move(shooter));
    // The bullet's art faces its way from creation on: turned about y for a right-facing shot.
    const glm::quat turned = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat expected = c.attack == MAFIA_ATTACK::RIGHT ? turned : glm::quat(1, 0, 0, 0);
    const auto facing = [&] {
        // A quaternion and its negative are the same rotation, hence the absolute value. It is 1
        // when the facings match and 0 when they are a half turn apart, as between the identity
        // and turned.
        return std::abs(glm::dot(placed.Find("Bullet")->transform().rotation(), expected));
    };
    EXPECT_NEAR(facing(), 1.0f, 1e-4f) << "at creation";
    Release();
    // Leaves room for the start of the attack and the 12 ticks from there to the shot.
    probe().Tick(20);

    const auto shots = HazardEvents("spawn", "Shooter");
    ASSERT_EQ(shots.size(), 1u);
    // Compared exactly: the whole speed goes into x, signed by the facing, and y gets none.
    EXPECT_EQ(shots[0]["velocity"][0].get<float>(), c.direction * game().MafiaSpeed);
    EXPECT_EQ(shots[0]["velocity"][1].get<float>(), 0.0f);
    const glm::vec3 muzzle = placed.Find("Muzzle")->transform().position();
    EXPECT_NEAR(shots[0]["position"][0].get<float>(), muzzle.x, 0.05f);
    EXPECT_NEAR(facing(), 1.0f, 1e-4f) << "in flight";
    EXPECT_EQ(CountSfx("mafia"), 2) << "the stage's gunman and this one";
}

INSTANTIATE_TEST_SUITE_P(
    Facing, MafiaShotTest,
    ::testing::Values(ShotCase{"LeftShootsLeft", MAFIA_ATTACK::LEFT, false, -1.0f},
                      ShotCase{"MirroredRightShootsRight", MAFIA_ATTACK::RIGHT, true, 1.0f}),
    engine_test::CaseName());

struct ContactCase {
    std::string name;
    // Assigned directly before the contacts, so a row does not depend on the state the settling
    // ticks led to.
    MAFIA_STATE before;
    std::vector<std::string> tags;  // touched in this order, in one tick
    MAFIA_STATE after;
};

class MafiaContactTest : public ShooterTest, public ::testing::WithParamInterface<ContactCase> {};

// No tick runs between or after the contacts, so the state is read just as the contact handler
// left it. Bomb then Rock goes from WAITING to DIE_BOMB to DIE, since a later killing contact
// overwrites an earlier one until DIEING is reached.
TEST_P(MafiaContactTest, EachContactMovesHimAsTheTableSays) {
    const ContactCase& c = GetParam();
    StartAt(10);
    gunman().state = c.before;
    for (const std::string& tag : c.tags) {
        Touch(gunman(), tag);
    }
    EXPECT_EQ(gunman().state, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, MafiaContactTest,
    ::testing::Values(
        ContactCase{"RockWhileWaiting", MAFIA_STATE::WAITING, {"Rock"}, MAFIA_STATE::DIE},
        ContactCase{
            "BulletWhileAttacking", MAFIA_STATE::ATTACKING, {"ObjectTouchDie"}, MAFIA_STATE::DIE},
        ContactCase{"CannonBallWhileIdle", MAFIA_STATE::IDLE, {"Cannon"}, MAFIA_STATE::DIE},
        ContactCase{"BombWhileWaiting", MAFIA_STATE::WAITING, {"Bomb"}, MAFIA_STATE::DIE_BOMB},
        ContactCase{
            "BombThenRockTheLaterWins", MAFIA_STATE::WAITING, {"Bomb", "Rock"}, MAFIA_STATE::DIE},
        ContactCase{
            "NothingKillsTheDying", MAFIA_STATE::DIEING, {"Rock", "Bomb"}, MAFIA_STATE::DIEING},
        ContactCase{"WallWhileWaiting", MAFIA_STATE::WAITING, {"Wall"}, MAFIA_STATE::ATTACK},
        ContactCase{"LineWhileWaiting", MAFIA_STATE::WAITING, {"ObjectDraw"}, MAFIA_STATE::ATTACK},
        ContactCase{"LineWhileIdle", MAFIA_STATE::IDLE, {"ObjectDraw"}, MAFIA_STATE::IDLE},
        ContactCase{"WallWhileAttacking", MAFIA_STATE::ATTACKING, {"Wall"}, MAFIA_STATE::ATTACKING},
        ContactCase{"TheHeroIsHarmless", MAFIA_STATE::WAITING, {"Player"}, MAFIA_STATE::WAITING}),
    engine_test::CaseName());

TEST_F(ShooterTest, AGunmanHitByARockWhileWaitingDiesAndNeverShoots) {
    StartAt(10);
    // Scripting the draw before the contact makes the choice of death animation predictable, so it
    // can be checked by name.
    engine::World::Current().random().Script(7);
    Touch(gunman(), "Rock");
    probe().Tick();
    // One tick is enough to turn the DIE left by the contact into DIEING, the state in which
    // further contacts change nothing.
    EXPECT_EQ(gunman().state, MAFIA_STATE::DIEING);
    EXPECT_EQ(gunman().sceneObject().GetComponent<engine::SkeletalAnimator>()->CurrentName(1),
              "die2");
    Release();
    // A living gunman shoots within about 14 ticks of the release, so 30 would show a shot by a
    // dead one.
    probe().Tick(30);
    EXPECT_TRUE(HazardEvents("shot", "Mafia").empty());
    EXPECT_EQ(CountSfx("mafia"), 0);
    // Exactly one: the ticks spent dying must not report the death again.
    EXPECT_EQ(HazardEvents("death", "Mafia").size(), 1u);
}

TEST_F(ShooterTest, ABombKillsHimWithAnExplosionBesideHim) {
    StartAt(10);
    // Both the blast and the death use a varying animation, so two draws are scripted to pin down
    // the two names checked below.
    engine::World::Current().random().Script({0, 9});
    Touch(gunman(), "Bomb");
    probe().Tick();
    const engine::SceneObject* blast = nullptr;
    for (const auto& child : stage().children()) {
        // The active check passes over an explosion object that is switched off. If several match,
        // the last child is kept.
        if (child->name == "Explosion" && child->activeSelf()) {
            blast = child.get();
        }
    }
    ASSERT_NE(blast, nullptr) << "a copy of the explosion beside the gunman";
    EXPECT_EQ(blast->GetComponent<engine::SkeletalAnimator>()->CurrentName(0), "exp_2");
    // Same x as the gunman but at depth -1.
    EXPECT_EQ(blast->transform().position().z, -1.0f);
    EXPECT_EQ(blast->transform().position().x, gunman().transform().position().x);
    EXPECT_EQ(gunman().sceneObject().GetComponent<engine::SkeletalAnimator>()->CurrentName(1),
              "die_boom2");
}

TEST_F(ShooterTest, OnTheGroundHeShootsOnceAFifthOfASecondAfterTheRelease) {
    StartAt(10);
    Release();
    // Taken right after the release, as the base for the limit of two ticks on the start of the
    // attack.
    const auto released = probe().tick();
    // Attack by tick 2 and shot by tick 14 leave 16 ticks, enough for a second attack with the
    // same delay to show up.
    probe().Tick(30);
    const auto attacks = HazardEvents("attack", "Mafia");
    const auto shots = HazardEvents("shot", "Mafia");
    ASSERT_EQ(attacks.size(), 1u);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_LE(attacks[0]["tick"].get<std::uint64_t>(), released + 2);
    // 12 ticks at 60 a second are 0.2 seconds. The subtraction is unsigned, so a shot before the
    // attack would wrap to a huge number and still fail.
    EXPECT_EQ(shots[0]["tick"].get<std::uint64_t>() - attacks[0]["tick"].get<std::uint64_t>(), 12u);
    EXPECT_EQ(gunman().sceneObject().GetComponent<engine::PhysicsBody>()->bodyType(),
              engine::BodyType::Dynamic);
}

}  // namespace
