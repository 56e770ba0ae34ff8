// Broken templates: every error names the file and the place inside it, and a broken template never
// becomes a tree. Resources refuses paths outside the assets folder and templates that refer to
// or place themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/EnumNames.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateLoader.h"

namespace engine_test {
enum class Mood { Calm, Angry };
}  // namespace engine_test

// Names are matched to enumerators by position: CALM is 0 and ANGRY is 1, so the number 2 is the
// first out of range. The specialization has to come before the first use that needs the names,
// which is the description of the `mood` field.
template <>
struct engine::EnumNames<engine_test::Mood> {
    static constexpr std::array<std::string_view, 2> names{"CALM", "ANGRY"};
};

namespace {

using engine::Ref;
using engine::SceneObject;
using engine_test::Mood;
using engine_test::PrintTo;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A plain component with a field of every kind data can get wrong.
class Sample : public engine::Component {
public:
    int count = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> targets;
    // A reference to a component and not to an object, so it can also fail when the path finds an
    // object that has no Sample on it.
    Ref<Sample> peer;
};

// A component that cannot do without its anchor and at least one hold.
class Anchored : public engine::Component {
public:
    Ref<SceneObject> anchor;
    std::vector<Ref<SceneObject>> holds;
};

// Has to run before a template that uses these types is built, so the fixtures call it in their
// constructors and the plain tests on their first line. The quoted names are the "type" values and
// keys used in the JSON below.
void DescribeTypes() {
    engine::RegisterEngineComponents();
    auto& registry = engine::ComponentRegistry::Get();
    registry.Describe<Sample>("EngineTestSample")
        .Base<engine::Component>()
        .Field("count", &Sample::count)
        .Field("label", &Sample::label)
        .Field("mood", &Sample::mood)
        .Field("target", &Sample::target)
        .Field("targets", &Sample::targets)
        .Field("peer", &Sample::peer);
    // Required() applies to the field named just before it, so a new field must not be put between
    // the two calls.
    registry.Describe<Anchored>("EngineTestAnchored")
        .Base<engine::Component>()
        .Field("anchor", &Anchored::anchor)
        .Required()
        .Field("holds", &Anchored::holds)
        .Required();
}

// `depth` objects, each the only child of the one before.
std::string NestedObjects(int depth) {
    // Wraps an innermost {} in `depth` parents: 2 gives {"children": [{"children": [{}]}]}. The
    // innermost object therefore sits at /children/0 repeated `depth` times, which is the path the
    // depth cases expect.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"children": [)";
    }
    text += "{}";
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

std::string Repeat(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

struct BrokenCase {
    const char* name;
    std::string text;
    // What the error says right after the file name: the JSON path, or the text position.
    std::string at;
    std::string complaint;
};

const std::vector<BrokenCase>& BrokenTemplates() {
    static const std::vector<BrokenCase> cases = {
        {"UnknownKey", R"({"name": "A", "colour": "red"})", "/colour: ", "unknown key"},
        {"UnknownKeyInAChild", R"({"children": [{"name": "B"}, {"nmae": "C"}]})",
         "/children/1/nmae: ", "unknown key"},
        {"UnknownComponentType", R"({"components": [{"type": "NoSuchThing"}]})",
         "/components/0/type: ", "unknown component type \"NoSuchThing\""},
        {"ComponentWithoutAType", R"({"components": [{"count": 1}]})",
         "/components/0: ", "\"type\""},
        {"UnknownField", R"({"components": [{"type": "EngineTestSample", "cuont": 3}]})",
         "/components/0/cuont: ", "no field \"cuont\""},
        {"StringForAnInt", R"({"components": [{"type": "EngineTestSample", "count": "3"}]})",
         "/components/0/count: ", "expected an integer"},
        {"NumberForAString", R"({"components": [{"type": "EngineTestSample", "label": 3}]})",
         "/components/0/label: ", "expected a string"},
        {"StringForAFlag", R"({"active": "yes"})", "/active: ", "expected true or false"},
        {"ShortPosition", R"({"position": [1, 2]})", "/position: ", "array of 3 numbers"},
        {"BadEnumName", R"({"components": [{"type": "EngineTestSample", "mood": "Furious"}]})",
         "/components/0/mood: ", "unknown value \"Furious\""},
        {"EnumNumberOutOfRange", R"({"components": [{"type": "EngineTestSample", "mood": 2}]})",
         "/components/0/mood: ", "out of range"},
        {"ReferenceThatLeadsNowhere",
         R"({"children": [{"name": "Arm"}],
             "components": [{"type": "EngineTestSample", "target": "Arm/Hand"}]})",
         "/components/0/target: ", "no object at \"Arm/Hand\""},
        {"ReferenceInAListThatLeadsNowhere",
         R"({"components": [{"type": "EngineTestSample", "targets": [".", "Ghost"]}]})",
         "/components/0/targets/1: ", "no object at \"Ghost\""},
        {"ReferenceToAMissingComponent",
         R"({"children": [{"name": "Arm"}],
             "components": [{"type": "EngineTestSample", "peer": "Arm"}]})",
         "/components/0/peer: ", "no such component"},
        {"ReferenceToAMissingTemplate",
         R"({"components": [{"type": "EngineTestSample", "target": "@Nowhere/Thing"}]})",
         "/components/0/target: ", "no object at \"@Nowhere/Thing\""},
        {"ErrorDeepInTheTree",
         R"({"children": [{"children": [{}, {"components": [
             {"type": "EngineTestSample"}, {"type": "EngineTestSample", "count": 1.5}]}]}]})",
         "/children/0/children/1/components/1/count: ", "expected an integer"},
        {"UnknownTag", R"({"children": [{"tag": "Wal"}]})",
         "/children/0/tag: ", "unknown tag \"Wal\""},
        {"RotationOfTheWrongType", R"({"rotation": "upright"})",
         "/rotation: ", "expected degrees [x, y, z] or a number"},
        {"RequiredReferenceLeftOut",
         R"({"components": [{"type": "EngineTestAnchored", "holds": ["."]}]})",
         "/components/0/anchor: ", "\"EngineTestAnchored\" needs \"anchor\" set"},
        {"RequiredReferenceEmpty",
         R"({"components": [{"type": "EngineTestAnchored", "anchor": "", "holds": ["."]}]})",
         "/components/0/anchor: ", "needs \"anchor\" set"},
        {"RequiredListEmpty",
         R"({"components": [{"type": "EngineTestAnchored", "anchor": ".", "holds": []}]})",
         "/components/0/holds: ", "needs \"holds\" set"},
        {"RequiredListWithAnUnsetEntry",
         R"({"components": [{"type": "EngineTestAnchored", "anchor": ".", "holds": [".", null]}]})",
         "/components/0/holds: ", "needs \"holds\" set"},
        {"SyntaxError", "{\n  \"name\": \"A\",\n  \"tag\" \"Wall\"\n}", "", "line 3, column 14"},
        {"OneLevelTooDeep", NestedObjects(65), Repeat("/children/0", 65) + ": ", "deeper than 64"},
        {"HostileDepth", NestedObjects(100000), Repeat("/children/0", 65) + ": ", "deeper than 64"},
    };
    return cases;
}

class BrokenTemplateTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    // The types have to be described before Build, or the cases would fail with an unknown
    // component type instead of their own complaint.
    BrokenTemplateTest() { DescribeTypes(); }

    // The text is handed over directly and the file name only labels the errors; no such file is
    // written. Each call builds again from the start.
    engine::TemplateLoadResult Build() {
        return engine::BuildTemplateFromText(GetParam().text, "Stages/Broken.json");
    }

    // Nothing is written into this folder, so a reference to another template, such as
    // "@Nowhere/Thing", has nothing to find.
    engine_test::AssetsFolder assets;
};

TEST_P(BrokenTemplateTest, TheErrorNamesTheFileAndWhereInItFirst) {
    // Contains lets a template report further errors beside the expected one. StartsWith fixes the
    // order, file first and then the place, while the complaint may stand anywhere after that.
    EXPECT_THAT(Build().errors, Contains(AllOf(StartsWith("Stages/Broken.json: " + GetParam().at),
                                               HasSubstr(GetParam().complaint))));
}

TEST_P(BrokenTemplateTest, ItYieldsNoTree) {
    EXPECT_EQ(Build().root, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Templates, BrokenTemplateTest, ::testing::ValuesIn(BrokenTemplates()),
                         engine_test::CaseName{});

TEST(RequiredReferenceTest, OneThatLeadsNowhereIsReportedOnceAsLeadingNowhere) {
    DescribeTypes();
    const engine::TemplateLoadResult result = engine::BuildTemplateFromText(
        R"({"components": [{"type": "EngineTestAnchored", "anchor": "Ghost", "holds": ["."]}]})",
        "Stages/Broken.json");
    // A failed lookup leaves the anchor unset, which could trip the check for required fields as
    // well. ElementsAre demands exactly one error, so the missing object must not be reported a
    // second time as a field left out.
    EXPECT_THAT(
        result.errors,
        ::testing::ElementsAre("Stages/Broken.json: /components/0/anchor: no object at \"Ghost\""));
}

// The counterpart to the broken cases: with both required fields filled in, the same component
// loads, so those errors come from the missing values and not from the type.
TEST(RequiredReferenceTest, ATemplateThatSetsThemLoads) {
    DescribeTypes();
    EXPECT_NE(
        engine::BuildTemplateFromText(
            R"({"components": [{"type": "EngineTestAnchored", "anchor": ".", "holds": ["."]}]})",
            "Stages/Fine.json")
            .root,
        nullptr);
}

TEST(TemplateNestingTest, ObjectsNestedUpToTheLimitLoad) {
    // 64 is the deepest level allowed; the same text with 65 is among the broken templates.
    EXPECT_NE(engine::BuildTemplateFromText(NestedObjects(64), "Deep.json").root, nullptr);
}

// --- Loading through Resources

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() { DescribeTypes(); }

    engine_test::AssetsFolder assets;
    // Members are built before the constructor body, so the capture is already running while the
    // types are described. The exact error count in EscapeTest therefore relies on describing them
    // without logging an error.
    engine::LogCapture log;
};

TEST_F(ResourcesTest, ABrokenTemplateLoadsAsNull) {
    // Resource paths leave out the extension, both here and in Load, while the logged error names
    // the file with .json.
    assets.Write("Stages/Broken",
                 R"({"components": [{"type": "EngineTestSample", "count": "3"}]})");
    EXPECT_EQ(engine::Resources::Load("Stages/Broken"), nullptr);
}

TEST_F(ResourcesTest, ABrokenTemplateLogsItsErrorWithFileAndPath) {
    assets.Write("Stages/Broken",
                 R"({"components": [{"type": "EngineTestSample", "count": "3"}]})");
    engine::Resources::Load("Stages/Broken");
    // The same path and complaint that a direct build reports, here passed on to the log because
    // Load returns only a pointer.
    EXPECT_TRUE(log.Contains("Stages/Broken.json: /components/0/count: expected an integer",
                             engine::LogLevel::Error));
}

struct EscapeCase {
    const char* name;
    // The resource path, given a valid template just outside the assets folder.
    std::function<std::string(const std::filesystem::path& outsideTemplate)> path;
};

// A loadable template waits just outside the assets folder.
class EscapeTest : public ResourcesTest, public ::testing::WithParamInterface<EscapeCase> {
protected:
    // "{}" is a valid template and the file really exists, so a null result must come from
    // refusing the path and not from a missing or broken file.
    EscapeTest() { engine_test::AssetsFolder::WriteFile(secret.string() + ".json", "{}"); }

    SceneObject* Load() { return engine::Resources::Load(GetParam().path(secret)); }

    // Built from `assets`, which belongs to the base fixture and so is ready before this member is
    // initialised.
    const std::filesystem::path secret = assets.outside() / "Secret";
};

TEST_P(EscapeTest, PathsOutOfTheAssetsFolderAreRefused) {
    EXPECT_EQ(Load(), nullptr);
}

TEST_P(EscapeTest, ARefusedPathIsLoggedAsAnError) {
    Load();
    // Exactly one, so a refused path must not go on to a second complaint, for example about
    // loading the file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// "Stages/../../Secret" goes one folder down and two up, so looking only at how a path begins
// would miss it. The absolute path contains no ".." to look for.
INSTANTIATE_TEST_SUITE_P(
    Paths, EscapeTest,
    ::testing::Values(
        EscapeCase{"ParentFolder", [](const std::filesystem::path&) { return "../Secret"; }},
        EscapeCase{"ClimbingOutFromASubfolder",
                   [](const std::filesystem::path&) { return "Stages/../../Secret"; }},
        EscapeCase{"AbsolutePath",
                   [](const std::filesystem::path& secret) { return secret.string(); }}),
    engine_test::CaseName{});

struct LoopCase {
    const char* name;
    // Resource path and JSON text of each template. The order matters: the first entry is the one
    // that gets loaded.
    std::vector<std::pair<std::string, std::string>> files;
};

class SelfReferenceTest : public ResourcesTest, public ::testing::WithParamInterface<LoopCase> {
protected:
    SceneObject* LoadFirst() {
        // All files are written before the first is loaded, since loading it may lead straight on
        // to the others.
        for (const auto& [path, text] : GetParam().files) {
            assets.Write(path, text);
        }
        return engine::Resources::Load(GetParam().files.front().first);
    }
};

TEST_P(SelfReferenceTest, ATemplateThatRefersToItselfIsRefused) {
    EXPECT_EQ(LoadFirst(), nullptr);
}

TEST_P(SelfReferenceTest, TheRefusalSaysTheTemplateRefersToItself) {
    LoadFirst();
    // The same file is named in all cases. When the loop goes through Loops/Other, loading runs
    // from Self to Other and back to Self, and it is Self that is met a second time.
    EXPECT_TRUE(
        log.Contains("Loops/Self.json: the template refers to itself", engine::LogLevel::Error));
}

// Covers both ways a template can lead to another, by a field that refers to it and by a prefab
// placed as a child, each of them directly and through a second file. The nested cases put the
// link on a deeper object, so checking only the root would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Loops, SelfReferenceTest,
    ::testing::Values(
        LoopCase{"Directly",
                 {{"Loops/Self",
                   R"({"components": [{"type": "EngineTestSample", "target": "@Loops/Self"}]})"}}},
        LoopCase{"ThroughAChild", {{"Loops/Self", R"({"children": [{"name": "Arm", "components": [
                      {"type": "EngineTestSample", "targets": ["@Loops/Self"]}]}]})"}}},
        LoopCase{"ThroughAnotherTemplate",
                 {{"Loops/Self",
                   R"({"components": [{"type": "EngineTestSample", "target": "@Loops/Other"}]})"},
                  {"Loops/Other",
                   R"({"components": [{"type": "EngineTestSample", "target": "@Loops/Self"}]})"}}},
        LoopCase{"PlacingItselfAsAPrefab",
                 {{"Loops/Self", R"({"children": [{"prefab": "@Loops/Self"}]})"}}},
        LoopCase{"PlacingAPrefabThatPlacesIt",
                 {{"Loops/Self", R"({"children": [{"prefab": "@Loops/Other"}]})"},
                  {"Loops/Other", R"({"children": [{"name": "Deeper", "children": [
                      {"prefab": "@Loops/Self"}]}]})"}}}),
    engine_test::CaseName{});

}  // namespace
