#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace anim_test {

// Names each case of a parameterised test after its `name` member.
struct CaseName {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& tested) const {
        return tested.param.name;
    }
};

// A skeleton small enough to check poses by hand:
//   body at (0, 1); arm on the body at (0.5, 0) turned 90 degrees; hand 0.4 along the arm.
// "raise" turns the arm 0 -> 90 over 1 s; "hop" steps the root up 1 for its second half;
// "spin" turns the arm 0 -> 180 over 0.5 s; "grow" scales the body to (2, 3) over 2 s;
// "blink" shuts the eyes from 0.2 to 0.4 s and darkens them; "pose" holds the arm at 30.
inline constexpr std::string_view kTinySkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5, "rotation": 90, "length": 0.4},
    {"name": "hand", "parent": "arm", "x": 0.4}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "hat", "bone": "body", "attachment": "hat"},
    {"name": "eyes", "bone": "body", "attachment": "open", "color": "#FFFFFF"},
    {"name": "hand", "bone": "hand", "attachment": "hand"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"shape": "box", "size": [1, 1], "corner": 0.1}},
      "hat": {"hat": {"shape": "box", "size": [0.5, 0.2], "fill": "#FFFFFF"}},
      "eyes": {"open": {"shape": "circle", "radius": 0.1},
               "shut": {"shape": "line", "points": [[-0.1, 0], [0.1, 0]], "width": 0.03}},
      "hand": {"hand": {"shape": "circle", "radius": 0.1}}
    },
    "red": {"hat": {"hat": {"shape": "box", "size": [0.5, 0.2], "fill": "#FF0000"}}},
    "blue": {"hat": {"hat": {"shape": "capsule", "size": [0.5, 0.2], "fill": "#0000FF"}},
             "hand": {"hand": {"shape": "polygon", "points": [[0, 0], [0.2, 0], [0, 0.2]]}}}
  },
  "animations": {
    "raise": {"bones": {"arm": {"rotate": [[0, 0], [1, 90]]}}},
    "hop": {"bones": {"root": {"translate": [[0, 0, 0], [0.5, 0, 1, "stepped"], [1, 0, 0]]}}},
    "spin": {"bones": {"arm": {"rotate": [[0, 0], [0.5, 180]]}}},
    "grow": {"bones": {"body": {"scale": [[0, 1, 1], [2, 2, 3]]}}},
    "blink": {"duration": 1,
              "slots": {"eyes": {"attachment": [[0.2, "shut"], [0.4, "open"]],
                                 "color": [[0, "#FFFFFF"], [1, "#000000"]]}}},
    "pose": {"bones": {"arm": {"rotate": [[0, 30]]}}}
  }
})";

// The tiny skeleton, built straight from its text.
inline std::shared_ptr<const engine::SkeletonData> Tiny() {
    auto result = engine::BuildSkeletonFromText(kTinySkeleton, "Tiny", "Skeletons/Tiny.json");
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    return result.data;
}

// An assets folder of its own with skeleton files written into it; the cache starts empty.
class SkeletonFolder {
public:
    SkeletonFolder() {
        std::filesystem::create_directories(folder_.path() / "Skeletons");
        engine::Resources::Reset(folder_.path());
        engine::SkeletonCache::Clear();
    }
    ~SkeletonFolder() { engine::SkeletonCache::Clear(); }

    void Write(const std::string& name, std::string_view text) const {
        std::ofstream(folder_.path() / "Skeletons" / (name + ".json"), std::ios::binary) << text;
    }

private:
    testing_support::TempFolder folder_;
};

// A current World stepped tick by tick as the application does.
class Ticks {
public:
    Ticks() : scope_(world_) {}
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            engine::TickWorld(world_);
        }
    }
    engine::World& world() { return world_; }

private:
    engine::World world_;
    engine::World::Scope scope_;
};

// The game's own skeletons, loaded from the build's assets, each without a warning or error.
class ShippedSkeletonTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::Reset(INKGUARD_TEST_ASSETS);
        engine::SkeletonCache::Clear();
    }
    static void TearDownTestSuite() { engine::SkeletonCache::Clear(); }

    static std::shared_ptr<const engine::SkeletonData> Load(const char* name) {
        engine::LogCapture log;
        auto data = engine::SkeletonCache::Load(name);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0)
            << name << " logged problems";
        return data;
    }
};

}  // namespace anim_test
