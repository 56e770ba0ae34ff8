// The result screen's two ways on, its 4-in-10 video offer, and its one payout per showing; the
// in-game menu's rewarded buttons when no video can be shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Instantiate.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"
#include "ui/MessagePopup.h"
#include "ui/Result.h"
#include "ui/RewardedAdsButton.h"

namespace {

using nlohmann::json;
using testing_support::GameTest;

// Plays the game without a showable rewarded video and checks what a win pays and which buttons
// lead on. The fixture starts level 1 and taps the draw area; WinWithDraw then fixes the random
// draw and ends the round, so a test knows which group of the result screen it gets. Buttons are
// pressed by scene path, ticks let the coin flight finish, and the outcome is read from the
// profile, the sound counts, the current level and the save file. Draw and presses must match,
// since Next and NoThanks sit in different groups.
constexpr const char* kNext = "Canvas/Result/Panel/NoAdsGroup/NextButton";
constexpr const char* kNoThanks = "Canvas/Result/Panel/AdsGroup/NoThanks";
constexpr const char* kResultVideo = "Canvas/Result/Panel/AdsGroup/RewardedButton";

class GameAdsResultTest : public GameTest {
protected:
    void SetUp() override {
        inkguard::ProbeOptions options;
        options.level = 1;
        // The ticks take the round from READY to WAITINGDRAW before the tap.
        Start(options).Tick(2);
        Tap("Canvas/DrawArea");
    }
    void Tap(const std::string& path) { probe().RunStep({{"tap", path}}); }
    // Wins with the result screen's draw `draw` (0 to 9).
    void WinWithDraw(int draw) {
        // The draw must be in place before the round ends, because the win shows the result screen
        // at once.
        engine::World::Current().random().Script(draw);
        EndRound(true);
    }
    engine::SceneObject& Object(const std::string& path) {
        // Cuts the 14 characters of "Canvas/Result/", so "Canvas/Result/Panel/AdsGroup" is looked
        // up as "Panel/AdsGroup" below FinishObject. The path must carry that prefix and name an
        // existing object, as the result is dereferenced.
        return *game().FinishObject->Find(path.substr(std::string("Canvas/Result/").size()));
    }
    bool MessageShown() { return game().MessagePopup->sceneObject().activeSelf(); }
    // Long enough for any coin flight to land every coin and end.
    void LetCoinsLand() { probe().Tick(120); }
};

TEST_F(GameAdsResultTest, FourDrawsInTenOfferTheVideoWithNoThanksHeldBackForThreeSeconds) {
    struct Case {
        int draw;
        bool offered;
    };
    // 3 and 4 are the two sides of the limit, 0 and 9 the ends of the range.
    for (Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{9, false}}) {
        WinWithDraw(c.draw);
        EXPECT_EQ(Object("Canvas/Result/Panel/AdsGroup").activeSelf(), c.offered) << c.draw;
        EXPECT_EQ(Object("Canvas/Result/Panel/NoAdsGroup").activeSelf(), !c.offered) << c.draw;
        if (c.offered) {
            EXPECT_FALSE(Object(kNoThanks).activeSelf());
            // 178 ticks stay just short of 3 s and the next 3 cross it, in line with 60 ticks a
            // second.
            probe().Tick(178);
            EXPECT_FALSE(Object(kNoThanks).activeSelf()) << "still within 3 s";
            probe().Tick(3);
            EXPECT_TRUE(Object(kNoThanks).activeSelf());
        }
        // No way on was pressed, so the screen is hidden by hand to let the next win show it
        // afresh.
        game().FinishObject->SetActive(false);
    }
}

struct PayoutCase {
    const char* name;
    int draw;
    std::vector<const char*> presses;
};

// Makes GoogleTest print the case by name in failure messages.
void PrintTo(const PayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class GameAdsResultPayoutWithoutVideo : public GameAdsResultTest,
                                        public testing::WithParamInterface<PayoutCase> {};

TEST_P(GameAdsResultPayoutWithoutVideo, OneShowingPaysFiveCoinsAndMovesOnOneLevel) {
    WinWithDraw(GetParam().draw);
    // Outlasts the 3 s hold-back, so that NoThanks can be pressed.
    probe().Tick(200);
    for (const char* press : GetParam().presses) {
        Tap(press);
    }
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, 5);
    EXPECT_EQ(CountSfx("Coins_Notification_01"), 5);
    EXPECT_EQ(CountSfx("new_level"), 1);
    EXPECT_EQ(game().currentLevel, 2);
    // Reads the file as well as the profile, which proves that the coins were saved and not just
    // credited.
    EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_coin, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameAdsResultPayoutWithoutVideo,
    testing::Values(PayoutCase{"Next", 9, {kNext}}, PayoutCase{"NextTwice", 9, {kNext, kNext}},
                    PayoutCase{"NoThanks", 0, {kNoThanks}},
                    PayoutCase{"NoThanksTwice", 0, {kNoThanks, kNoThanks}},
                    PayoutCase{"NoThanksThenTheVideo", 0, {kNoThanks, kResultVideo}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameAdsResultTest, EachShowingOfTheResultPaysOnce) {
    for (int win = 1; win <= 3; ++win) {
        WinWithDraw(9);
        Tap(kNext);
        // The second press must add nothing: win 2 ends at 10 coins and level 3, not 15 or 20
        // coins.
        Tap(kNext);
        LetCoinsLand();
        EXPECT_EQ(profile().m_coin, 5 * win);
        EXPECT_EQ(game().currentLevel, 1 + win);
    }
}

TEST_F(GameAdsResultTest, AHiddenResultScreenPaysNothing) {
    WinWithDraw(9);
    auto* result = game().FinishObject->GetComponent<inkguard::Result>();
    game().FinishObject->SetActive(false);
    // Calls the handler directly, which reaches it although the screen is hidden.
    result->NextButtonClick();
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, 0);
    EXPECT_EQ(game().currentLevel, 1);
}

TEST_F(GameAdsResultTest, AVideoThatCannotBeShownLeavesTheWayOnOpen) {
    WinWithDraw(0);
    probe().Tick(200);
    Tap(kResultVideo);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(game().MessagePopup->m_TitleText->text, "NO REWARD ADS");
    EXPECT_EQ(CountSfx("common_button"), 2) << "the tap to play, then the video button";
    Tap("Canvas/MessagePopup/Panel/OkButton");
    EXPECT_FALSE(MessageShown());
    // A failed video must not use up the showing's payout, so this press still earns the 5 coins.
    Tap(kNoThanks);
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, 5);
    EXPECT_EQ(game().currentLevel, 2);
}

TEST_F(GameAdsResultTest, InGameVideosThatCannotBeShownTellThePlayerAndChangeNothing) {
    for (const char* button :
         {"Canvas/IngameMenu/SkipButton", "Canvas/IngameMenu/TopBar/CoinVideoButton"}) {
        Tap(button);
        EXPECT_TRUE(MessageShown()) << button;
        EXPECT_EQ(game().MessagePopup->m_MessageText->text,
                  "There is no reward ads available right now.\nPlease check your internet "
                  "connection or return later!");
        Tap("Canvas/MessagePopup/Panel/OkButton");
        // Gives a wrongly started flight time to show up in the balance.
        LetCoinsLand();
        EXPECT_EQ(game().currentLevel, 1) << button;
        EXPECT_EQ(profile().m_coin, 0) << button;
    }
    std::vector<std::string> asked;
    for (const json& event : Events("ads")) {
        EXPECT_EQ(event["what"], "unavailable");
        asked.push_back(event["item_type"]);
    }
    // One event per press, in the order of the buttons above.
    EXPECT_EQ(asked, (std::vector<std::string>{"skiplevel", "coin"}));
}

TEST_F(GameAdsResultTest, TheInGameMenuShowsTheBalance) {
    profile().m_coin = 1234;
    // The label picks up the new balance on a tick.
    probe().Tick();
    EXPECT_EQ(game().IngameMenu->Find("TopBar/Coins/Amount")->GetComponent<engine::Label>()->text,
              "1234");
}

TEST_F(GameAdsResultTest, ARewardedButtonWhoseVideoWouldPayNothingSaysSoWhenCreated) {
    engine::LogCapture log;
    // A copy on the hidden result screen wakes when the screen is shown.
    engine::SceneObject& copy =
        engine::Instantiate(Object(kResultVideo), game().FinishObject.Get());
    // Set while the copy is still asleep, so its check on waking sees the wrong placement.
    copy.GetComponent<inkguard::RewardedAdsButton>()->myPlacementId = "shop";
    WinWithDraw(9);
    EXPECT_TRUE(log.Contains("has placement \"shop\": its video would pay nothing",
                             engine::LogLevel::Error));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the shipped button pays";
}

}  // namespace
