// The hazards' skeletons: every animation the code names exists, and a spent bomb leaves
// nothing on screen.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

#include "anim/AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

namespace {

// Poses shipped skeletons at a chosen moment of an animation and turns the pose into a mesh, so
// that an empty mesh means nothing would be seen. One test asks each skeleton for animations by
// name, and the other compares the bomb at rest, in mid-blast and long after it. No stage or
// hazard runs here; the skeleton data alone decides the results.
class HazardArt : public anim_test::ShippedSkeletonTest {
protected:
    static engine::Mesh Drawn(const std::shared_ptr<const engine::SkeletonData>& data,
                              const std::string& animation, float seconds) {
        engine::Skeleton skeleton(data);
        engine::AnimationState state(data);
        // Played once, not looped, so a time past the end holds the last pose. A loop could be
        // back in the middle of the blast at 10 seconds.
        state.SetAnimation(0, animation, false);
        state.Update(seconds);
        // Update only moves the time on; Apply writes the pose into the skeleton, so it has to
        // come before the drawing.
        state.Apply(skeleton);
        engine::Mesh mesh;
        engine::DrawSkeleton(skeleton, glm::mat3(1.0f), 50.0f, mesh);
        return mesh;
    }
};

TEST_F(HazardArt, EachSkeletonHasTheAnimationsItsHazardPlays) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> named = {
        {"Bomb", {"idle", "explosion"}}, {"Cannon", {"idle", "fire"}}};
    for (const auto& [skeleton, animations] : named) {
        const auto data = Load(skeleton);
        // The loop below dereferences the data, so a skeleton that fails to load ends the test
        // here with its name.
        ASSERT_NE(data, nullptr) << skeleton;
        for (const std::string& name : animations) {
            EXPECT_TRUE(data->HasAnimation(name)) << skeleton << " lacks " << name;
        }
    }
}

TEST_F(HazardArt, AnArmedBombShowsAndASpentOneLeavesNothingBehind) {
    const auto bomb = Load("Bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(Drawn(bomb, "idle", 0.2f).Empty());
    EXPECT_FALSE(Drawn(bomb, "explosion", 0.2f).Empty()) << "the blast shows";
    EXPECT_TRUE(Drawn(bomb, "explosion", 10.0f).Empty());
}

}  // namespace
