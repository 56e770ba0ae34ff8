// The shipped skeletons hold every animation and skin the game asks for, and behave as their
// names promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "anim/AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// These names are looked up exactly as written, so they must keep the spelling of the assets. That
// includes "ballon", which the balloon test also searches for to tell which animations should show
// one.
const std::vector<std::string> kIdle = {"idle/idle1", "idle/idle2", "idle/idle3",
                                        "idle/idle4", "idle/idle5", "idle/idle_ballon"};
// Kept apart from the other deaths because only these are required to end with crossed eyes.
const std::vector<std::string> kFallDeaths = {"lose/die_1", "lose/die_2", "lose/die_3",
                                              "lose/die_4"};
const std::vector<std::string> kOtherDeaths = {
    "lose/die_canon",  "lose/die_canon2", "lose/die_ballon1", "lose/die_ballon2",
    "lose/die_cold_1", "lose/die_cold_2", "lose/die_cold_3"};
const std::vector<std::string> kWins = {"win/happy1", "win/happy2", "win/happy3", "win/happy4",
                                        "win/happy_ballon"};

// Joins the four lists into 22 names, in a fixed order: idles, falling deaths, other deaths, wins.
// A name added to one of the lists is picked up by each test that walks this one.
std::vector<std::string> Everything() {
    std::vector<std::string> all = kIdle;
    for (const auto* list : {&kFallDeaths, &kOtherDeaths, &kWins}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    return all;
}

// Builds the full path of a skin: 3 and "hair" give "skin_3/skin_3_hair", while 0 gives
// "skin_default/skin_default_hair" because the first skin is named by a word, not a number.
std::string SkinName(int index, const char* part) {
    const std::string n = index > 0 ? std::to_string(index) : "default";
    return "skin_" + n + "/skin_" + n + "_" + part;
}

// Loads through the base fixture, which also fails a test when loading logs a warning or an error.
class ShippedSkeletons : public anim_test::ShippedSkeletonTest {
protected:
    // The skeleton in `animation` after `seconds`, wearing hair and body skin 0.
    static engine::Skeleton Posed(const std::shared_ptr<const engine::SkeletonData>& data,
                                  const std::string& animation, float seconds, bool loop) {
        // Dresses a new skeleton, plays one animation on track 0 and applies it once. The skeleton
        // is returned by value and the state is dropped, so the result is a still pose. With
        // `loop` false, a time past the end gives the last pose.
        engine::Skeleton skeleton(data);
        // The effects go through this helper as well; data without the hero's hair skin skips the
        // dressing.
        if (data->HasSkin(SkinName(0, "hair"))) {
            engine::Skin worn("mySkin");
            worn.AddSkin(data->FindSkin(SkinName(0, "hair")));
            worn.AddSkin(data->FindSkin(SkinName(0, "body")));
            skeleton.SetSkin(worn);
        }
        engine::AnimationState state(data);
        state.SetAnimation(0, animation, loop);
        state.Update(seconds);
        state.Apply(skeleton);
        return skeleton;
    }
    // The name of what the slot shows in this pose, empty when it shows nothing.
    static std::string Shows(const engine::Skeleton& s, const char* slot) {
        return s.AttachmentName(s.data().FindSlot(slot));
    }
};

// The null check is fatal because the loop dereferences the data; a missing animation is not, so
// one run lists all the missing names.
TEST_F(ShippedSkeletons, TheHeroHasEveryAnimationTheGameNames) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    for (const std::string& name : Everything()) {
        EXPECT_TRUE(hero->HasAnimation(name)) << name;
    }
}

TEST_F(ShippedSkeletons, TheHeroHasHairAndBodySkinsZeroToFive) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_TRUE(hero->HasSkin(SkinName(i, "hair"))) << SkinName(i, "hair");
        EXPECT_TRUE(hero->HasSkin(SkinName(i, "body"))) << SkinName(i, "body");
    }
}

// Tries all 36 pairs of hair and body. Each pair must fill the slots that the setup pose fills,
// and across the pairs there must be exactly six hairstyles and six shirts.
TEST_F(ShippedSkeletons, EveryHairGoesWithEveryBodyAndDressesTheWholeHero) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    const int hairSlot = hero->FindSlot("hair");
    const int torsoSlot = hero->FindSlot("torso");
    // Sets of pointers, so attachments are told apart by address and not by how they look.
    std::set<const engine::Attachment*> hairs;
    std::set<const engine::Attachment*> shirts;
    for (int hair = 0; hair <= 5; ++hair) {
        for (int body = 0; body <= 5; ++body) {
            engine::Skin worn("mySkin");
            worn.AddSkin(hero->FindSkin(SkinName(body, "body")));
            worn.AddSkin(hero->FindSkin(SkinName(hair, "hair")));
            engine::Skeleton skeleton(hero);
            skeleton.SetSkin(worn);
            for (std::size_t slot = 0; slot < hero->slots.size(); ++slot) {
                // Slots that are empty in the setup pose may stay empty, and so may those whose
                // name begins with "shirtDetail": rfind with position 0 can match only at the
                // start of the name.
                const auto& setup = hero->slots[slot];
                // Only some hairstyles have hair behind the head.
                if (!setup.attachment.empty() && setup.name != "hairBack" &&
                    setup.name.rfind("shirtDetail", 0) != 0) {
                    EXPECT_NE(skeleton.GetAttachment(static_cast<int>(slot)), nullptr)
                        << setup.name << " is bare with hair " << hair << " and body " << body;
                }
            }
            // Each hair skin is inserted six times, once per body. The set ends with six entries
            // only if the bodies leave the hair alone and no two hair skins share an attachment;
            // the shirts are checked the same way.
            hairs.insert(skeleton.GetAttachment(hairSlot));
            shirts.insert(skeleton.GetAttachment(torsoSlot));
        }
    }
    EXPECT_EQ(hairs.size(), 6u) << "each hair skin is a hairstyle of its own";
    EXPECT_EQ(shirts.size(), 6u) << "each body skin is an outfit of its own";
}

// Measures the drawn mesh, not the bones, so outlines and the size of the shapes count. The lowest
// vertex must lie within 0.05 of y 0 and the highest between 2.05 and 2.35.
TEST_F(ShippedSkeletons, TheHeroStandsOnItsOriginAndIsAboutTwoUnitsTall) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    const engine::Skeleton standing = Posed(hero, "idle/idle1", 0.0f, true);
    engine::Mesh mesh;
    // One pixel per unit, y up: the mesh is in skeleton units.
    engine::DrawSkeleton(standing, glm::mat3(1.0f), 1.0f, mesh);
    // The limits start inverted so that the first vertex replaces both. A mesh with no vertices
    // leaves them far out of range and fails both checks below.
    float bottom = 1e9f;
    float top = -1e9f;
    for (const auto& v : mesh.vertices) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    EXPECT_NEAR(bottom, 0.0f, 0.05f);
    EXPECT_NEAR(top, 2.2f, 0.15f);
}

TEST_F(ShippedSkeletons, EveryAnimationOfTheHeroIsAPoseOfItsOwn) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    // What the hero looks like a third and two thirds of the way through.
    auto signature = [&](const std::string& name) {
        // Reduces an animation to a list of numbers that can be compared directly. Played as a
        // one-shot, the two sample times are fractions of its own length, so animations of
        // different durations are compared at the same relative moments.
        std::vector<float> sig;
        const float duration = hero->FindAnimation(name)->duration;
        for (float f : {0.33f, 0.66f}) {
            const engine::Skeleton s = Posed(hero, name, duration * f, false);
            for (std::size_t b = 0; b < hero->bones.size(); ++b) {
                const glm::mat3& m = s.BoneWorld(static_cast<int>(b));
                // glm matrices are indexed by column: column 0 is the bone's x axis, which carries
                // its rotation and scale, and column 2 is its position.
                sig.insert(sig.end(), {m[0][0], m[0][1], m[2][0], m[2][1]});
            }
            for (std::size_t slot = 0; slot < hero->slots.size(); ++slot) {
                // The attachment goes in as the length of its name and the colour as its blue
                // channel, so the slots fit in the same list of floats as the bones.
                sig.push_back(static_cast<float>(s.AttachmentName(static_cast<int>(slot)).size()));
                sig.push_back(s.SlotColor(static_cast<int>(slot)).b);
            }
        }
        return sig;
    };
    // Each new signature is compared with those before it, so the 22 animations are checked
    // against one another in 231 pairs.
    std::vector<std::pair<std::string, std::vector<float>>> seen;
    for (const std::string& name : Everything()) {
        // With a duration of zero both samples would be taken at time 0, so such an animation
        // stops the test here.
        ASSERT_GT(hero->FindAnimation(name)->duration, 0.0f) << name;
        auto sig = signature(name);
        for (const auto& [other, otherSig] : seen) {
            // The comparison is exact: one differing number in either sample is enough to tell two
            // animations apart.
            EXPECT_NE(sig, otherSig) << name << " looks just like " << other;
        }
        seen.emplace_back(name, std::move(sig));
    }
}

// 10 s is meant to lie past the end of the one-shot, whose last pose is then held, so this looks
// at the closing frame and not at the moment the eyes change.
TEST_F(ShippedSkeletons, FallingDeathsEndWithCrossedEyes) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    for (const std::string& name : kFallDeaths) {
        const engine::Skeleton end = Posed(hero, name, 10.0f, false);
        EXPECT_EQ(Shows(end, "eyeL"), "eye_x") << name;
        EXPECT_EQ(Shows(end, "eyeR"), "eye_x") << name;
    }
}

// Looks at time 0, so the balloon must be there from the first frame, and the other animations
// must not start with one.
TEST_F(ShippedSkeletons, TheBalloonShowsInTheBalloonAnimationsOnly) {
    const auto hero = Load("Character");
    ASSERT_NE(hero, nullptr);
    for (const std::string& name : Everything()) {
        const bool balloon = name.find("ballon") != std::string::npos;
        EXPECT_EQ(Shows(Posed(hero, name, 0.0f, true), "balloon").empty(), !balloon) << name;
    }
}

// The 1.5 s limit guarantees that 10 s is past the end. The held last pose must then add nothing
// to the mesh, since a finished one-shot stays on its track and would keep being drawn.
TEST_F(ShippedSkeletons, EffectsHaveTheirAnimationsAndEndInvisible) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> effects = {
        {"Blood", {"blood_1", "blood_2", "blood_3"}}, {"Explosion", {"exp_1", "exp_2", "exp_3"}}};
    for (const auto& [skeleton, names] : effects) {
        const auto data = Load(skeleton);
        ASSERT_NE(data, nullptr) << skeleton;
        for (const std::string& name : names) {
            // Fatal, because the duration check below dereferences the animation.
            ASSERT_TRUE(data->HasAnimation(name)) << skeleton << " " << name;
            EXPECT_LE(data->FindAnimation(name)->duration, 1.5f) << name << " drags on";
            const engine::Skeleton end = Posed(data, name, 10.0f, false);
            engine::Mesh mesh;
            engine::DrawSkeleton(end, glm::mat3(1.0f), 50.0f, mesh);
            EXPECT_TRUE(mesh.Empty()) << name << " leaves something on screen";
        }
    }
}

}  // namespace
