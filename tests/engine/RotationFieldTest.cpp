// Rotation fields of components: read from degrees as an object's "rotation" is, written back in
// degrees, carried over by copies.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "EngineTestSupport.h"
#include "engine/app/EngineComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"

namespace {

using engine_test::PrintTo;

class Swing : public engine::Component {
public:
    // glm takes w first in this constructor, so this is the identity, no turn at all.
    glm::quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Load calls this each time, so no test depends on another having run first. The type name and
// field name given here are also the JSON text Load writes and the keys StartingRotation looks up,
// so all of them have to change together.
void DescribeSwing() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Get()
        .Describe<Swing>("EngineTestSwing")
        .Base<engine::Component>()
        .Field("startingRotation", &Swing::startingRotation);
}

// Valid until the type is described again (the next Load).
const engine::FieldInfo& StartingRotation() {
    // Both lookups are dereferenced unchecked, so a test has to call Load before this.
    return *engine::ComponentRegistry::Get().Find("EngineTestSwing")->FindField("startingRotation");
}

// One template with the swing's rotation written `value`.
std::unique_ptr<engine::SceneObject> Load(const std::string& value) {
    DescribeSwing();
    // The value is pasted in as raw JSON: 30 arrives as a number and [10, 20, 30] as an array.
    auto result = engine::BuildTemplateFromText(
        R"({"components": [{"type": "EngineTestSwing", "startingRotation": )" + value + "}]}",
        "Prefabs/Swing.json");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list. ASSERT_TRUE would not compile in a function that returns a value, which is why
    // callers test the root for null.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    return std::move(result.root);
}

glm::quat Degrees(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

// Two rotations are the same when their quaternions agree up to sign.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and q and -q are the same turn, hence the abs. The tolerance lets through a difference of
    // about 0.16 degrees.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

struct ReadCase {
    const char* name;
    std::string value;
    glm::quat expected;
};

class RotationReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RotationReadTest, DegreesReadLikeAnObjectsRotation) {
    auto root = Load(GetParam().value);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(SameRotation(root->GetComponent<Swing>()->startingRotation, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, RotationReadTest,
    ::testing::Values(ReadCase{"ANumberTurnsAboutZ", "30", Degrees(0, 0, 30)},
                      ReadCase{"AnArrayIsEulerAngles", "[10, 20, 30]", Degrees(10, 20, 30)},
                      ReadCase{"AHalfTurnAboutY", "[0, 180, 0]", Degrees(0, 180, 0)}),
    engine_test::CaseName{});

TEST(RotationFieldTest, TheWrittenDegreesReadBackAsTheSameRotation) {
    auto root = Load("[10, 20, 30]");
    ASSERT_NE(root, nullptr);
    // The round trip compares rotations and not numbers, because several sets of Euler angles can
    // describe one rotation.
    const nlohmann::json written = StartingRotation().write(*root->GetComponent<Swing>());
    ASSERT_TRUE(written.is_array()) << written;
    auto again = Load(written.dump());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SameRotation(again->GetComponent<Swing>()->startingRotation, Degrees(10, 20, 30)))
        << written;
}

TEST(RotationFieldTest, ATurnAboutZIsWrittenAsThatTurn) {
    auto root = Load("30");
    ASSERT_NE(root, nullptr);
    const nlohmann::json written = StartingRotation().write(*root->GetComponent<Swing>());
    ASSERT_EQ(written.size(), 3u) << written;
    // Here the numbers themselves count: [180, 180, 210] is the same rotation as [0, 0, 30] but
    // would fail.
    EXPECT_NEAR(written[0].get<float>(), 0.0f, 1e-4f);
    EXPECT_NEAR(written[1].get<float>(), 0.0f, 1e-4f);
    EXPECT_NEAR(written[2].get<float>(), 30.0f, 1e-4f);
}

TEST(RotationFieldTest, ACopyCarriesTheRotation) {
    auto root = Load("[0, 180, 45]");
    ASSERT_NE(root, nullptr);
    // The default is the identity, so a copy that left the field out would fail the comparison.
    auto copy = engine::CopyDetached(*root);
    EXPECT_TRUE(SameRotation(copy->GetComponent<Swing>()->startingRotation, Degrees(0, 180, 45)));
}

}  // namespace
