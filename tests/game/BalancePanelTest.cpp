// The balance panel in the real game scene: what its fields show, what Apply does with good and
// bad texts, what a reloaded stage is made of, and the two shortcuts and when they are saved.
#include <gtest/gtest.h>
#include <imgui.h>

#include <ostream>
#include <string>

#include "engine/physics/PhysicsBody.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/DebugDraw.h"
#include "game/hazards/Wolf.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"

namespace {

using inkguard::BalanceFields;
using inkguard::kBalanceFieldCount;
using inkguard::STATE;
using inkguard::TuningValues;

// Runs the balance panel in a started game, editing its texts directly or through scenario steps,
// and checks what reaches the controller, the stage, the event log and the save file. The position
// in BalanceFields ties everything together: it selects the panel's text, its problem mark and the
// tuning property. Applying is all or nothing. When every text is good, the values are stored and
// the level restarts with a new stage; when one is bad, nothing changes except the marks and a
// warning. Tests therefore note the stage, the sound count or the values before applying and
// compare afterwards.
constexpr int kWolfStage = 9;

// Turns a panel field's name into the index that Text and Problem take. An unknown name fails the
// test but still returns 0, so the caller goes on with a valid index.
std::size_t FieldIndex(std::string_view name) {
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        if (BalanceFields()[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no balance field " << name;
    return 0;
}

// Compares only the values the panel can edit, each through its member pointer. The comparison is
// exact, and written this way a NaN on either side counts as a difference.
bool SameTuning(const TuningValues& a, const TuningValues& b) {
    for (const auto& field : BalanceFields()) {
        if (!(a.*field.property == b.*field.property)) {
            return false;
        }
    }
    return true;
}

class BalancePanelTest : public testing_support::GameTest {
protected:
    // Starts the game at the given level and runs two frames before the test looks at anything. It
    // must come before panel(), tuning() and LiveStage(), which all read the running game.
    void StartAt(int level) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick(2);
    }
    inkguard::DebugDraw& panel() {
        // The panel is looked up again on each call and dereferenced without a check, so it must
        // exist in the scene.
        return static_cast<inkguard::DebugDraw&>(*engine::FindObjectOfType<inkguard::DebugDraw>());
    }
    // Copies only the tuning part of the controller, so the result is a snapshot that later
    // changes to the game do not touch.
    TuningValues tuning() { return static_cast<const TuningValues&>(game()); }
    // The stage instance under the gameplay root that is not on its way out.
    engine::SceneObject* LiveStage() {
        for (const auto& child : game().GameplayObject->children()) {
            // After a restart the old stage can still be among the children for a while, so the
            // first child is not necessarily the current one.
            if (!child->IsDestroying()) {
                return child.get();
            }
        }
        return nullptr;
    }
    // Types into a field and applies, as a scenario would.
    void Apply(std::string_view field, const std::string& text) {
        // The text is set first and the apply call follows as a second step. The value is passed
        // as text, so bad input reaches the panel unchanged.
        probe().RunScenario({{"steps",
                              {{{"set", "DebugDraw." + std::string(field)}, {"value", text}},
                               {{"call", "DebugDraw.UpdateNewBalance"}}}}});
    }
};

TEST_F(BalancePanelTest, TheFieldsShowTheCurrentValuesWhenCreated) {
    StartAt(1);
    // Two literal texts fix the defaults themselves. The loop below would also pass if the
    // defaults and the panel changed together.
    EXPECT_EQ(panel().gravity, "3");
    EXPECT_EQ(panel().BombRotationDrap, "0.05");
    const TuningValues defaults;
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        EXPECT_EQ(panel().Text(i), inkguard::BalanceText(defaults.*BalanceFields()[i].property))
            << BalanceFields()[i].name;
        EXPECT_EQ(panel().Problem(i), "") << BalanceFields()[i].name;
    }
}

// Field i gets i + 1, so a field wired to the wrong property shows up as a wrong number there.
TEST_F(BalancePanelTest, ApplyStoresEveryFieldInItsPropertyAndRestartsTheLevel) {
    StartAt(3);
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        // The values 1 to 25 satisfy every rule. The added .0 makes the typed text differ from the
        // shown one, so 3.0 must come back as 3 once the field is refreshed from the stored value.
        panel().Text(i) = std::to_string(i + 1) + ".0";
    }
    // Kept only to compare addresses after the restart.
    engine::SceneObject* before = LiveStage();
    const int clicks = CountSfx("common_button");
    panel().UpdateNewBalance();
    const engine::TypeInfo* controller = engine::ComponentRegistry::Get().Find("GameControler");
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        const auto& field = BalanceFields()[i];
        // The value is read through the registered property name and not through the field's
        // member pointer, so a pointer to the wrong property cannot hide itself.
        EXPECT_EQ(controller->FindField(field.propertyName)->write(game()),
                  static_cast<double>(i + 1))
            << field.name;
        EXPECT_EQ(panel().Text(i), std::to_string(i + 1)) << "shown as stored: " << field.name;
    }
    EXPECT_EQ(CountSfx("common_button"), clicks + 1);
    EXPECT_NE(LiveStage(), before);
    EXPECT_EQ(game().m_state, STATE::READY);
    const auto balance = Events("balance");
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0]["values"]["m_Gravity"], 1.0);
    // The event uses the controller's property names. BombMass is at index 8, so its property
    // BomMass must hold 9.
    EXPECT_EQ(balance[0]["values"]["BomMass"], 9.0);
    EXPECT_EQ(balance[0]["values"]["WolfVelocity"], 25.0);
}

TEST_F(BalancePanelTest, TheBalanceEventHoldsTheValuesAsTyped) {
    StartAt(3);
    Apply("BombRotationDrap", "0.07");
    const auto balance = Events("balance");
    ASSERT_EQ(balance.size(), 1u);
    // The float nearest to 0.07, widened to a double, is not equal to 0.07. The event must
    // therefore hold the short decimal and not the widened float.
    EXPECT_EQ(balance[0]["values"]["BOMRotationDrap"], 0.07);
    EXPECT_EQ(balance[0]["values"].size(), kBalanceFieldCount);
}

// One bad text among good ones: which field, what it holds.
struct BadFieldCase {
    const char* name;
    // The panel's spelling, because it is used for the scenario step, for FieldIndex and in the
    // expected warning.
    const char* field;
    const char* text;

    friend void PrintTo(const BadFieldCase& row, std::ostream* out) { *out << row.name; }
};

// The fixture is an ordinary test class, so the parameter support is added through
// WithParamInterface.
class BadFieldTest : public BalancePanelTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldTest, AppliesNothingMarksTheFieldWarnsAndDoesNotRestart) {
    const BadFieldCase& row = GetParam();
    StartAt(3);
    probe().Tick(2);
    // A copy taken before the bad text is applied, so it can be compared field by field
    // afterwards.
    const TuningValues before = tuning();
    engine::SceneObject* stage = LiveStage();
    const int clicks = CountSfx("common_button");
    // A good change beside the bad one must not get through either.
    panel().WolfMass = "4";
    Apply(row.field, row.text);
    EXPECT_TRUE(SameTuning(tuning(), before));
    EXPECT_EQ(CountSfx("common_button"), clicks);
    EXPECT_EQ(LiveStage(), stage);
    // A restart would have put the state back to READY, as the successful apply above shows.
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
    EXPECT_TRUE(Events("balance").empty());
    const std::size_t bad = FieldIndex(row.field);
    EXPECT_NE(panel().Problem(bad), "");
    // The mark belongs to the bad field alone. The changed WolfMass was refused along with it but
    // is not marked.
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        if (i != bad) {
            EXPECT_EQ(panel().Problem(i), "") << BalanceFields()[i].name;
        }
    }
    const auto warnings = Events("warning");
    ASSERT_FALSE(warnings.empty());
    // Other warnings may have been logged earlier, so only the newest one is examined.
    const std::string warning = warnings.back()["value"];
    EXPECT_NE(warning.find(std::string("DebugDraw: ")), std::string::npos) << warning;
    // The space after the name keeps a short name from matching a longer one, such as mass inside
    // massUP.
    EXPECT_NE(warning.find(std::string(row.field) + " "), std::string::npos) << warning;
    EXPECT_EQ(panel().Text(bad), row.text) << "the bad text stays to be mended";
}

// The rows cover texts that are no number, an empty one, values out of range or not finite, and
// numbers that break their field's rule. None of them uses WolfMass, because the test sets that
// field to a good value and the row would overwrite it.
INSTANTIATE_TEST_SUITE_P(Fields, BadFieldTest,
                         ::testing::Values(BadFieldCase{"GravityWord", "gravity", "abc"},
                                           BadFieldCase{"LineMassZero", "mass", "0"},
                                           BadFieldCase{"LineMassPerPointNegative", "massUP", "-1"},
                                           BadFieldCase{"HeroDragNegative", "MCLinearDrap", "-0.1"},
                                           BadFieldCase{"BombMassComma", "BombMass", "0,5"},
                                           BadFieldCase{"CannonMassTooLarge", "CanonMass", "1e39"},
                                           BadFieldCase{"ShotPeriodZero", "SpeedShot", "0"},
                                           BadFieldCase{"KillerDragEmpty", "KillerLinearDrap", ""},
                                           BadFieldCase{"RockMassNotFinite", "RockMass", "nan"},
                                           BadFieldCase{"CarSpeedNegative", "CarVelocity", "-5"},
                                           BadFieldCase{"WolfSpeedTrailingText", "WolfVelocity",
                                                        "5m/s"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BalancePanelTest, AMendedFieldAppliesAndClearsItsMark) {
    StartAt(3);
    // SpeedShot must be above 0, so this first attempt is refused and leaves the mark that the
    // second one has to clear.
    Apply("SpeedShot", "0");
    ASSERT_NE(panel().Problem(FieldIndex("SpeedShot")), "");
    Apply("SpeedShot", "0.2");
    EXPECT_EQ(panel().Problem(FieldIndex("SpeedShot")), "");
    EXPECT_FLOAT_EQ(game().SpeedShot, 0.2f);
    // One event for two attempts: the refused one logs none.
    EXPECT_EQ(Events("balance").size(), 1u);
}

TEST_F(BalancePanelTest, AWolfMadeAfterApplyHasTheAppliedMassAndTheOldOneKeepsItsOwn) {
    StartAt(kWolfStage);
    // The old wolf and its body are fetched before applying, because LiveStage no longer returns
    // their stage afterwards.
    auto* oldWolf = LiveStage()->GetComponentInChildren<inkguard::Wolf>();
    ASSERT_NE(oldWolf, nullptr);
    auto* oldBody = oldWolf->sceneObject().GetComponent<engine::PhysicsBody>();
    Apply("WolfMass", "4");
    // This is read before the next frame runs, while the replaced stage's objects can still be
    // looked at. The old body keeps the default mass of 2.
    EXPECT_FLOAT_EQ(oldBody->mass(), 2.0f) << "nothing already in the scene changes";
    probe().Tick();
    auto* wolf = LiveStage()->GetComponentInChildren<inkguard::Wolf>();
    ASSERT_NE(wolf, nullptr);
    // Only the addresses are compared here; the old wolf is not used again after the frame has
    // run.
    ASSERT_NE(wolf, oldWolf);
    EXPECT_FLOAT_EQ(wolf->sceneObject().GetComponent<engine::PhysicsBody>()->mass(), 4.0f);
}

TEST_F(BalancePanelTest, TheShortcutsWaitForTheNextSavePoint) {
    StartAt(3);
    probe().RunScenario(
        {{"steps", {{{"call", "DebugDraw.Add10Coin"}}, {{"call", "DebugDraw.UnlockAllLevel"}}}}});
    // Both shortcuts change the profile in memory at once, although no save file exists yet.
    EXPECT_EQ(profile().m_coin, 10);
    EXPECT_EQ(profile().m_Stage, 50);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "neither saves by itself";
    // Ending the round is the save point, and it writes out what the shortcuts changed.
    EndRound(true);
    // The file itself is decoded, so this checks what was written and not the profile in memory.
    const auto saved = inkguard::DecodeSaveConfig(ReadFile(SavePath()));
    EXPECT_EQ(saved.config.m_coin, 10);
    EXPECT_EQ(saved.config.m_Stage, 50);
}

TEST_F(BalancePanelTest, TenCoinsAddToWhatThePlayerHas) {
    StartAt(3);
    // Starting from 195, two presses give 205 and then 215, so the amount is added and the
    // existing coins are kept.
    profile().m_coin = 195;
    panel().Add10Coin();
    panel().Add10Coin();
    EXPECT_EQ(profile().m_coin, 215);
    const auto credits = Events("coins");
    ASSERT_EQ(credits.size(), 2U);
    // The second event holds the step in delta and the new total in coin.
    EXPECT_EQ(credits[1]["delta"], 10);
    EXPECT_EQ(credits[1]["coin"], 215);
    EXPECT_EQ(credits[1]["for"], "balance panel");
}

// The panel's window view belongs to windowed runs; the probe drives the panel itself.
TEST_F(BalancePanelTest, AHeadlessRunNeverStartsDearImGui) {
    StartAt(3);
    Apply("WolfMass", "4");
    probe().Tick(2);
    // Dear ImGui has no current context until one is created, so null after applying and running
    // frames shows that the panel works without it.
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

}  // namespace
