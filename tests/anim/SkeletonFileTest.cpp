// Broken skeleton files: every mistake is reported with the file and the name at fault, and
// a file with any mistake yields no skeleton.
#include <gtest/gtest.h>

#include <string>

#include "anim/AnimFixture.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"

namespace {

// Feeds faulty skeleton JSON to the text builder and to the file cache, and checks both the null
// result and the wording of the errors. The helper functions paste JSON fragments into an
// otherwise sound skeleton, the parameter list pairs each text with a phrase its report must hold,
// and one parameterized test runs them all. The builder hands its errors back in the result,
// whereas the cache returns a bare pointer, so the cache tests read the log instead. Those tests
// set up a skeleton folder before they load.
struct BrokenFile {
    const char* name;
    std::string text;
    const char* reported;
};

class BrokenSkeleton : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSkeleton, IsRefusedWithAnErrorNamingTheFileAndTheFault) {
    const auto result = engine::BuildSkeletonFromText(GetParam().text, "Bad", "Skeletons/Bad.json");
    EXPECT_EQ(result.data, nullptr);
    // Fatal, because the message of the last check reads errors.front(), which is undefined on an
    // empty list.
    ASSERT_FALSE(result.errors.empty());
    bool named = false;
    for (const std::string& error : result.errors) {
        EXPECT_NE(error.find("Skeletons/Bad.json"), std::string::npos) << error;
        // The path must be in every error, but the fault in at least one: a mistake may bring
        // further errors with it, and their order is not tested.
        named = named || error.find(GetParam().reported) != std::string::npos;
    }
    EXPECT_TRUE(named) << result.errors.front();
}

// A sound skeleton (a root, an arm with a hand slot showing "fist") unless a part is replaced.
struct Parts {
    std::string bones = R"([{"name": "root"}, {"name": "arm", "parent": "root"}])";
    // Hangs on the bone "arm", so a test that replaces the bones must replace the slots too.
    std::string slots = R"([{"name": "hand", "bone": "arm", "attachment": "fist"}])";
    // Nested as skin, slot, attachment name: "fist" here is what the slot's setup attachment
    // refers to.
    std::string skins = R"({"default": {"hand": {"fist": {"shape": "circle"}}}})";
    std::string animations = "{}";
};

// Joins the parts as raw text without parsing them, so each must be a complete JSON value; a slip
// in one would show up as a parse error instead of the fault under test.
std::string Skeleton(const Parts& p) {
    return R"({"bones": )" + p.bones + R"(, "slots": )" + p.slots + R"(, "skins": )" + p.skins +
           R"(, "animations": )" + p.animations + "}";
}

// Empties slots and skins because the sound ones refer to "arm" and "hand", which would add faults
// of their own once the bones change.
std::string Bones(const std::string& bones) {
    return Skeleton({.bones = bones, .slots = "[]", .skins = "{}"});
}

// The body is the whole value of the animation "wave", its own braces included; bones, slots and
// skins stay sound.
std::string Wave(const std::string& body) {
    return Skeleton({.animations = R"({"wave": )" + body + "}"});
}

// Replaces the definition of "fist" but keeps its name, so the slot's setup attachment still finds
// an entry.
std::string Fist(const std::string& attachment) {
    return Skeleton({.skins = R"({"default": {"hand": {"fist": )" + attachment + "}}}"});
}

// Quoted names carry their quotation marks in the expected phrase, so a bare "b" inside another
// word does not count. The key [0, 1] for translate holds a time and an x but no y, and the
// message counts both entries: "2 value(s)". The number 1e300 is valid JSON and fits a double, but
// lies far beyond a float's limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenSkeleton,
    testing::Values(
        BrokenFile{"ParentIsNoBone", Bones(R"([{"name": "a", "parent": "ghost"}])"), "\"ghost\""},
        BrokenFile{"ParentComesAfterItsChild",
                   Bones(R"([{"name": "a", "parent": "b"}, {"name": "b"}])"), "\"b\""},
        BrokenFile{"BoneDefinedTwice", Bones(R"([{"name": "a"}, {"name": "a"}])"),
                   "\"a\" is defined twice"},
        BrokenFile{"SlotOnNoBone",
                   Skeleton({.slots = R"([{"name": "hand", "bone": "ghost"}])", .skins = "{}"}),
                   "\"ghost\""},
        BrokenFile{"SkinForNoSlot", Skeleton({.skins = R"({"default": {"ghost": {}}})"}),
                   "\"ghost\""},
        BrokenFile{"SetupAttachmentInNoSkin", Skeleton({.skins = R"({"default": {}})"}),
                   "\"fist\""},
        BrokenFile{"AnimationOfNoBone", Wave(R"({"bones": {"ghost": {"rotate": [[0, 1]]}}})"),
                   "\"ghost\""},
        BrokenFile{"AnimationOfNoSlot", Wave(R"({"slots": {"ghost": {"color": [[0, "#FFF"]]}}})"),
                   "\"ghost\""},
        BrokenFile{"KeyedAttachmentInNoSkin",
                   Wave(R"({"slots": {"hand": {"attachment": [[0, "palm"]]}}})"), "\"palm\""},
        BrokenFile{"KeysGoBackInTime", Wave(R"({"bones": {"arm": {"rotate": [[1, 0], [0, 1]]}}})"),
                   "back in time"},
        BrokenFile{"UnknownCurve", Wave(R"({"bones": {"arm": {"rotate": [[0, 0, "bouncy"]]}}})"),
                   "\"bouncy\""},
        BrokenFile{"TooFewValuesInAKey", Wave(R"({"bones": {"arm": {"translate": [[0, 1]]}}})"),
                   "2 value(s)"},
        BrokenFile{"BadColour", Wave(R"({"slots": {"hand": {"color": [[0, "#FFF"]]}}})"),
                   "\"#FFF\""},
        BrokenFile{"UnknownShape", Fist(R"({"shape": "star"})"), "\"star\""},
        BrokenFile{"PolygonOfTwoPoints",
                   Fist(R"({"shape": "polygon", "points": [[0, 0], [1, 0]]})"),
                   "at least 3 points"},
        BrokenFile{"UnknownKey", Bones(R"([{"name": "a", "colour": "#FFFFFF"}])"), "\"colour\""},
        BrokenFile{"NumberFarOutOfRange", Bones(R"([{"name": "a", "x": 1e300}])"), "out of range"},
        BrokenFile{"NotJson", R"({"bones": [)", "parse"}),
    anim_test::CaseName());

// The control for the cases above: if the shared parts had a fault themselves, a case could be
// refused for the wrong reason.
TEST(SkeletonFile, TheSoundSkeletonOfTheseCasesLoads) {
    const auto result = engine::BuildSkeletonFromText(Skeleton({}), "Bad", "Skeletons/Bad.json");
    EXPECT_NE(result.data, nullptr);
    EXPECT_TRUE(result.errors.empty());
}

TEST(SkeletonFile, AMissingFileIsReportedByItsPath) {
    anim_test::SkeletonFolder folder;
    engine::LogCapture log;
    EXPECT_EQ(engine::SkeletonCache::Load("Ghost"), nullptr);
    EXPECT_TRUE(log.Contains("Skeletons/Ghost.json", engine::LogLevel::Error));
}

TEST(SkeletonFile, ANameThatClimbsOutOfTheFolderIsRefused) {
    anim_test::SkeletonFolder folder;
    engine::LogCapture log;
    EXPECT_EQ(engine::SkeletonCache::Load("../Stages/Stage1"), nullptr);
    // Exactly one error: a refusal that is reported twice fails here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(SkeletonFile, ALoadedFileIsSharedAndABrokenOneLogsItsErrors) {
    anim_test::SkeletonFolder folder;
    folder.Write("Tiny", anim_test::kTinySkeleton);
    folder.Write("Broken", R"({"bones": [{"name": "a", "parent": "ghost"}]})");
    const auto first = engine::SkeletonCache::Load("Tiny");
    ASSERT_NE(first, nullptr);
    // Compares pointers. As `first` keeps the skeleton alive, its address cannot be reused, so
    // equality means the same object was handed out.
    EXPECT_EQ(engine::SkeletonCache::Load("Tiny"), first);
    EXPECT_EQ(first->name, "Tiny");
    // Created after "Tiny" has loaded, so the checks below concern the load of "Broken".
    engine::LogCapture log;
    EXPECT_EQ(engine::SkeletonCache::Load("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Skeletons/Broken.json", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"ghost\"", engine::LogLevel::Error));
}

}  // namespace
