// The daily-bonus popup: shown over the game, it holds every press and only closes.
#include <gtest/gtest.h>

#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "support/GameProbe.h"

namespace {

using testing_support::GameTest;

class DailyBonusTest : public GameTest {
protected:
    // Puts a copy of the popup prefab on the canvas that holds the result screen, where `Tap`
    // finds it by its path. The sound count is taken last, so the tap into the round is already in
    // it.
    void SetUp() override {
        inkguard::ProbeOptions options;
        options.level = 1;
        Start(options).Tick(2);
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        probe().Tick();
        const engine::SceneObject* popup = engine::Resources::Load("Prefabs/UI/DailyBonus");
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* canvas = game().FinishObject->parent();
        popup_ = &engine::Instantiate(*popup, canvas);
        popup_->SetActive(true);
        probe().Tick();
        buttonSounds_ = CountSfx("common_button");
    }
    // `below` is a path inside the popup; an empty one presses the popup itself. The extra tick
    // lets the press take effect before anything is checked.
    void Tap(const std::string& below) {
        probe().RunStep({{"tap", "Canvas/DailyBonus" + (below.empty() ? "" : "/" + below)}});
        probe().Tick();
    }
    engine::SceneObject* popup_ = nullptr;
    int buttonSounds_ = 0;
};

TEST_F(DailyBonusTest, ItHoldsPressesAwayFromTheDrawArea) {
    const int coins = profile().m_coin;
    // Cleared first, so a press that got through to the draw area would show by setting it again.
    game().canDraw = false;
    Tap("Dim");
    EXPECT_TRUE(popup_->activeSelf());
    EXPECT_FALSE(game().canDraw) << "a press on the backdrop must not arm drawing";
    EXPECT_EQ(profile().m_coin, coins);
}

TEST_F(DailyBonusTest, EitherCloseControlHidesItSilentlyAndGrantsNothing) {
    for (const char* control : {"Panel/OkButton", "Panel/CloseButton"}) {
        // The previous pass closed the popup, so it has to be shown again for the second control.
        popup_->SetActive(true);
        probe().Tick();
        Tap(control);
        EXPECT_FALSE(popup_->activeSelf()) << control;
        EXPECT_EQ(CountSfx("common_button"), buttonSounds_) << control;
        EXPECT_EQ(profile().m_coin, 0) << control;
    }
}

}  // namespace
