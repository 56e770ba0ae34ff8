// Prefab instances in templates: where the copy is placed, what its overrides change, where the
// references written in them point, and the mistakes an instance entry can hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateLoader.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine_test::PrintTo;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A hazard part with a delay, a required spark and a partner.
class Fuse : public engine::Component {
public:
    float delay = 0.0f;
    // Registered as required below, so a template that leaves it null fails to build, while
    // partner may stay empty.
    Ref<SceneObject> spark;
    Ref<Fuse> partner;
};

// The bomb prefab: turned 90°, a fuse on its root whose spark is its own fuse child, and that
// child 0.5 along the root's x axis.
constexpr const char* kBomb = R"({
    "name": "Bomb", "tag": "Bomb", "position": [1, 2, 0], "rotation": 90,
    "components": [{"type": "EngineTestFuse", "delay": 3, "spark": "Body/Fuse"}],
    "children": [{"name": "Body", "children": [{"name": "Fuse", "position": [0.5, 0, 0],
        "components": [{"type": "EngineTestFuse", "spark": ".", "partner": "."}]}]}]
})";

class PrefabInstanceTest : public ::testing::Test {
protected:
    // Types, tags and the prefab file must all be in place before a test calls Stage, since
    // building a template looks them up. The constructor runs once per test, so the registrations
    // are repeated within one process.
    PrefabInstanceTest() {
        engine::RegisterEngineComponents();
        auto& registry = engine::ComponentRegistry::Get();
        registry.RegisterTags({"Bomb", "Wall"});
        // Required() applies to the field described just before it, here spark, so the order of
        // this chain matters.
        registry.Describe<Fuse>("EngineTestFuse")
            .Base<engine::Component>()
            .Field("delay", &Fuse::delay)
            .Field("spark", &Fuse::spark)
            .Required()
            .Field("partner", &Fuse::partner);
        // The file is written without the "@" that templates put before the path when they refer
        // to it.
        assets.Write("Prefabs/Bomb", kBomb);
    }

    // A stage whose first child is `instance`; it has a "Body" of its own, so a reference
    // resolved from the wrong root finds the wrong object.
    engine::TemplateLoadResult Stage(const std::string& instance) {
        // The instance becomes child 0 and the plain "Body" child 1, which is why the tests take
        // Child(0) and why the expected error paths begin with "/children/0". The second argument
        // is the name that errors start with.
        return engine::BuildTemplateFromText(
            R"({"name": "Stage", "children": [)" + instance + R"(, {"name": "Body"}]})",
            "Stages/Stage9.json");
    }

    engine_test::AssetsFolder assets;
};

struct PlacementCase {
    const char* name;
    // JSON text of the whole instance entry, pasted as it stands into the stage's list of
    // children.
    std::string instance;
    std::string expectedName;
    // Where the prefab's fuse child ends up, in the stage's frame.
    glm::vec2 fuse;
};

// Deriving from both bases lets the parameterised tests share the setup that the plain TEST_F
// tests use.
class InstancePlacementTest : public PrefabInstanceTest,
                              public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstancePlacementTest, TheInstanceIsNamedAndPlacedAsItsEntrySays) {
    engine::TemplateLoadResult result = Stage(GetParam().instance);
    // An assertion rather than an expectation, because the lines below dereference the root; the
    // loader's errors are printed as the reason.
    ASSERT_NE(result.root, nullptr) << ::testing::PrintToString(result.errors);
    SceneObject& instance = *result.root->Child(0);
    EXPECT_EQ(instance.name, GetParam().expectedName);
    const glm::vec3 fuse = instance.Find("Body/Fuse")->transform().position();
    // Compared with a tolerance because a turn of 90° goes through sines and cosines that are not
    // exact in floats.
    EXPECT_NEAR(fuse.x, GetParam().fuse.x, 1e-5f);
    EXPECT_NEAR(fuse.y, GetParam().fuse.y, 1e-5f);
}

// The fuse lies at (0.5, 0) in the root's frame. The prefab's own 90° turn makes that (0, 0.5),
// and its position (1, 2) gives (1, 2.5). With the entry's position (3, 4) and no rotation it is
// (3.5, 4). A mirror flips x before the rotation is applied: (0.5, 0) becomes (-0.5, 0), and
// turning that by the kept 90° gives (0, -0.5). Flipping after the turn would have left (0, 0.5).
// Rotation may be written as a single number or as three.
INSTANTIATE_TEST_SUITE_P(
    Instances, InstancePlacementTest,
    ::testing::Values(
        PlacementCase{"KeepsThePrefabRootsNameAndPose",
                      R"({"prefab": "@Prefabs/Bomb"})",
                      "Bomb",
                      {1.0f, 2.5f}},
        PlacementCase{"TakesItsOwnNamePositionAndRotation",
                      R"({"prefab": "@Prefabs/Bomb", "name": "Bomb2", "position": [3, 4, 0],
                          "rotation": [0, 0, 0]})",
                      "Bomb2",
                      {3.5f, 4.0f}},
        PlacementCase{"AMirrorFlipsX",
                      R"({"prefab": "@Prefabs/Bomb", "position": [0, 0, 0], "rotation": 0,
                          "mirror": true})",
                      "Bomb",
                      {-0.5f, 0.0f}},
        PlacementCase{"AMirrorKeepsTheOnScreenTilt",
                      R"({"prefab": "@Prefabs/Bomb", "position": [0, 0, 0], "mirror": true})",
                      "Bomb",
                      {0.0f, -0.5f}},
        PlacementCase{"AMirrorOfFalseChangesNothing",
                      R"({"prefab": "@Prefabs/Bomb", "mirror": false})",
                      "Bomb",
                      {1.0f, 2.5f}}),
    engine_test::CaseName{});

// "Wall" has to be among the tags the fixture registers, since an unregistered tag is an error.
// The flag is read with activeSelf, the object's own setting.
TEST_F(PrefabInstanceTest, TagAndActiveFlagReplaceThePrefabRootsOwn) {
    engine::TemplateLoadResult result =
        Stage(R"({"prefab": "@Prefabs/Bomb", "tag": "Wall", "active": false})");
    ASSERT_NE(result.root, nullptr) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.root->Child(0)->tag, "Wall");
    EXPECT_FALSE(result.root->Child(0)->activeSelf());
}

// What a loaded stage shows, for the overrides table: the root fuse and the child fuse's delays,
// and where the root fuse's spark points ("instance:<path>", "stage:<path>").
struct Outcome {
    float rootDelay;
    float childDelay;
    std::string spark;

    // The delays are compared exactly, which holds because the expected values are small whole
    // numbers that a float represents without rounding.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this overload by the argument's type and uses it to show both outcomes when a
// comparison fails.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "{" << o.rootDelay << ", " << o.childDelay << ", " << o.spark << "}";
}

struct OverrideCase {
    const char* name;
    // The complete JSON object that follows the "overrides" key: object paths lead to component
    // types, and those to field values. "{}" overrides nothing.
    std::string overrides;
    Outcome expected;
};

class InstanceOverrideTest : public PrefabInstanceTest,
                             public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(InstanceOverrideTest, OverridesChangeTheNamedFieldsOfTheInstanceOnly) {
    engine::TemplateLoadResult result =
        Stage(R"({"prefab": "@Prefabs/Bomb", "overrides": )" + GetParam().overrides + "}");
    ASSERT_NE(result.root, nullptr) << ::testing::PrintToString(result.errors);
    SceneObject& instance = *result.root->Child(0);
    const Fuse& root = *instance.GetComponent<Fuse>();
    const SceneObject* spark = root.spark.Get();
    bool inside = false;
    // Climbs from the spark to the root of the tree; meeting the instance on the way, or starting
    // on it, means the reference stayed inside. Both the instance and the stage have a "Body", so
    // the name alone could not tell the two apart.
    for (const SceneObject* o = spark; o; o = o->parent()) {
        inside = inside || o == &instance;
    }
    // The path is taken from whichever root the spark belongs to, so the same "Body" reads
    // "instance:Body" or "stage:Body". The child's delay is read as well, to show that an override
    // on one object leaves the other alone.
    const Outcome seen{root.delay, instance.Find("Body/Fuse")->GetComponent<Fuse>()->delay,
                       (inside ? "instance:" + spark->PathFrom(instance)
                               : "stage:" + spark->PathFrom(*result.root))};
    EXPECT_EQ(seen, GetParam().expected);
}

// An empty path names the instance root, and other paths start from it. The child's delay is 0
// unless overridden, because the prefab writes none and the field's default stands. Overriding
// delay alone keeps the spark from the prefab, so overrides merge field by field. "Body" resolves
// within the instance, while the leading slash of "/Body" makes the search start at the stage's
// root.
INSTANTIATE_TEST_SUITE_P(
    Overrides, InstanceOverrideTest,
    ::testing::Values(OverrideCase{"None", "{}", {3.0f, 0.0f, "instance:Body/Fuse"}},
                      OverrideCase{"ARootField",
                                   R"({"": {"EngineTestFuse": {"delay": 2}}})",
                                   {2.0f, 0.0f, "instance:Body/Fuse"}},
                      OverrideCase{"AChildField",
                                   R"({"Body/Fuse": {"EngineTestFuse": {"delay": 5}}})",
                                   {3.0f, 5.0f, "instance:Body/Fuse"}},
                      OverrideCase{"AReferenceStartsAtTheInstanceRoot",
                                   R"({"": {"EngineTestFuse": {"spark": "Body"}}})",
                                   {3.0f, 0.0f, "instance:Body"}},
                      OverrideCase{"ASlashLeadsOutIntoTheEnclosingTemplate",
                                   R"({"": {"EngineTestFuse": {"spark": "/Body"}}})",
                                   {3.0f, 0.0f, "stage:Body"}}),
    engine_test::CaseName{});

// The written path names an object, and the reference takes the Fuse component on it. The prefab
// gives its root no partner, so the value can only come from the override.
TEST_F(PrefabInstanceTest, AComponentReferenceInAnOverridePointsIntoTheInstance) {
    engine::TemplateLoadResult result = Stage(
        R"({"prefab": "@Prefabs/Bomb", "overrides": {"": {"EngineTestFuse": {"partner": "Body/Fuse"}}}})");
    ASSERT_NE(result.root, nullptr) << ::testing::PrintToString(result.errors);
    SceneObject& instance = *result.root->Child(0);
    EXPECT_EQ(instance.GetComponent<Fuse>()->partner.Get(),
              instance.Find("Body/Fuse")->GetComponent<Fuse>());
}

struct BrokenInstanceCase {
    const char* name;
    // Written as a JSON pointer, where a slash inside a key becomes "~1" and an empty key leaves
    // nothing between two slashes. The override path "Body/Fuse" thus appears as "Body~1Fuse", and
    // the root's "" as "overrides//EngineTestFuse".
    std::string instance;
    // The JSON path after the file name, and what the error says.
    std::string at;
    std::string complaint;
};

class BrokenInstanceTest : public PrefabInstanceTest,
                           public ::testing::WithParamInterface<BrokenInstanceCase> {};

// One mistake is enough to leave the root null. Contains accepts further errors beside the
// expected one, and the ": " after the path makes it match in full, so an error reported at a
// deeper or shallower place does not count.
TEST_P(BrokenInstanceTest, TheErrorNamesTheFileAndWhereInItAndNoTreeIsBuilt) {
    engine::TemplateLoadResult result = Stage(GetParam().instance);
    EXPECT_EQ(result.root, nullptr);
    EXPECT_THAT(result.errors,
                Contains(AllOf(StartsWith("Stages/Stage9.json: " + GetParam().at + ": "),
                               HasSubstr(GetParam().complaint))));
}

// Several cases sit close to valid input. "Body" exists in the prefab but carries no fuse, so even
// an empty component override is an error. "Stage" is the enclosing root's name, which a path from
// the instance root does not reach. The null spark replaces one the prefab had set, so the
// requirement is checked on the value after overriding. An instance entry takes no "children",
// even an empty list, and a prefab path without "@" is refused although that file exists.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenInstanceTest,
    ::testing::Values(
        BrokenInstanceCase{
            "AWrongFieldName",
            R"({"prefab": "@Prefabs/Bomb", "overrides": {"": {"EngineTestFuse": {"dealy": 2}}}})",
            "/children/0/overrides//EngineTestFuse/dealy", "no field \"dealy\""},
        BrokenInstanceCase{"AWrongValueType",
                           R"({"prefab": "@Prefabs/Bomb",
                "overrides": {"Body/Fuse": {"EngineTestFuse": {"delay": "soon"}}}})",
                           "/children/0/overrides/Body~1Fuse/EngineTestFuse/delay",
                           "expected a number"},
        BrokenInstanceCase{"APathThePrefabLacks",
                           R"({"prefab": "@Prefabs/Bomb", "overrides": {"Body/Fuze": {}}})",
                           "/children/0/overrides/Body~1Fuze", "no object at \"Body/Fuze\""},
        BrokenInstanceCase{
            "AComponentTheObjectLacks",
            R"({"prefab": "@Prefabs/Bomb", "overrides": {"Body": {"EngineTestFuse": {}}}})",
            "/children/0/overrides/Body/EngineTestFuse", "has no \"EngineTestFuse\""},
        BrokenInstanceCase{
            "AnUnknownComponentType",
            R"({"prefab": "@Prefabs/Bomb", "overrides": {"": {"EngineTestFuze": {}}}})",
            "/children/0/overrides//EngineTestFuze", "unknown component type"},
        BrokenInstanceCase{
            "AReferenceThatLeadsNowhereInTheInstance",
            R"({"prefab": "@Prefabs/Bomb", "overrides": {"": {"EngineTestFuse": {"spark": "Stage"}}}})",
            "/children/0/overrides//EngineTestFuse/spark", "no object at \"Stage\""},
        BrokenInstanceCase{
            "ARequiredReferenceOverriddenToNothing",
            R"({"prefab": "@Prefabs/Bomb", "overrides": {"": {"EngineTestFuse": {"spark": null}}}})",
            "/children/0/overrides//EngineTestFuse/spark", "needs \"spark\" set"},
        BrokenInstanceCase{"AnUnknownKey", R"({"prefab": "@Prefabs/Bomb", "children": []})",
                           "/children/0/children", "unknown key \"children\""},
        BrokenInstanceCase{"AnUnknownTag", R"({"prefab": "@Prefabs/Bomb", "tag": "Bom"})",
                           "/children/0/tag", "unknown tag \"Bom\""},
        BrokenInstanceCase{"AMissingPrefab", R"({"prefab": "@Prefabs/Nothing"})",
                           "/children/0/prefab", "\"@Prefabs/Nothing\" cannot be loaded"},
        BrokenInstanceCase{"APrefabWithoutTheAt", R"({"prefab": "Prefabs/Bomb"})",
                           "/children/0/prefab", "expected a template path"}),
    engine_test::CaseName{});

}  // namespace
