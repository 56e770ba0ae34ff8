// The rewarded videos a player can watch: the level skip, the +10 coins of the in-game menu and
// the +20 coins of the result screen, each paid once and only for a video watched to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "profile/SaveFileFormat.h"
#include "support/AdsGame.h"
#include "ui/MessagePopup.h"
#include "ui/Result.h"

namespace {

using testing_support::AdsGameTest;
using testing_support::AdsScripts;

// Plays rewarded videos against scripted ads and checks what the player gets for them. One Video
// value steers a case twice: StartFor picks ads that fill or do not, and PressAndView then
// finishes, skips or does without the video, so both calls need the same value. In between,
// ToTheRound opens the in-game menu's buttons, and result screen tests win the round first.
// Rewards arrive over several ticks, so tests let coins land before they compare profile, save
// file and level.
enum class Video { Watched, Skipped, Unavailable };

const char* Name(Video video) {
    switch (video) {
        case Video::Watched:
            return "watched";
        case Video::Skipped:
            return "skipped";
        case Video::Unavailable:
            return "unavailable";
    }
    return "";
}

class GameAdsRewardTest : public AdsGameTest {
protected:
    void StartFor(Video video, int level = 7) {
        StartWithAds(video == Video::Unavailable ? AdsScripts::NoFill() : AdsScripts::Fills(),
                     level);
        if (video == Video::Unavailable) {
            // Without a fill no video becomes showable, so a fixed wait stands in for
            // WaitUntilShowable.
            probe().Tick(200);
        } else {
            WaitUntilShowable("RewardedVideo");
        }
    }
    // Presses `button` and plays the video as `video` says.
    void PressAndView(const std::string& button, Video video) {
        Tap(button);
        if (video == Video::Unavailable) {
            // No ad will appear to wait for; the press has only to be handled.
            probe().Tick();
            return;
        }
        WaitForAdOnScreen();
        EXPECT_TRUE(game().isShowVideoAd) << "a video is on screen";
        ViewerDoes(video == Video::Watched ? "finish" : "skip");
    }
    // Long enough for any coin flight to land every coin and end.
    void LetCoinsLand() { probe().Tick(120); }
    // Decodes the file on disk, so it tells what was saved rather than what the profile holds in
    // memory.
    int SavedCoins() { return inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_coin; }

    static constexpr const char* kSkip = "Canvas/IngameMenu/SkipButton";
    static constexpr const char* kCoinVideo = "Canvas/IngameMenu/TopBar/CoinVideoButton";
    static constexpr const char* kNext = "Canvas/Result/Panel/NoAdsGroup/NextButton";
    static constexpr const char* kResultVideo = "Canvas/Result/Panel/AdsGroup/RewardedButton";
};

struct SkipCase {
    Video video;
    int level;
    int levelAfter;
};

void PrintTo(const SkipCase& c, std::ostream* out) {
    *out << Name(c.video) << " at level " << c.level;
}

class GameAdsSkip : public GameAdsRewardTest, public testing::WithParamInterface<SkipCase> {};

// A watched video moves 7 to 8 and wraps 50 to 1; a skipped or unavailable one leaves the level at
// 7. Both the level number and the loaded stage are compared, as one could change without the
// other.
TEST_P(GameAdsSkip, OnlyAWatchedVideoSkipsTheLevelAndTheFurthestLevelIsSaved) {
    const SkipCase& c = GetParam();
    StartFor(c.video, c.level);
    // Makes the starting level the furthest one reached, so that the wrap from 50 can show whether
    // it is kept.
    profile().m_Stage = c.level;
    ToTheRound();
    PressAndView(kSkip, c.video);
    probe().Tick(2);
    EXPECT_EQ(game().currentLevel, c.levelAfter);
    EXPECT_EQ(StageName(), "Stage" + std::to_string(c.levelAfter));
    EXPECT_FALSE(game().isShowVideoAd);
    EXPECT_EQ(CountSfx("new_level"), c.levelAfter != c.level ? 1 : 0);
    // The save is read only where a level change has written it. The furthest level is the larger
    // of the two: 8 after 7 to 8, but still 50 after 50 to 1.
    if (c.levelAfter != c.level) {
        EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_Stage,
                  std::max(c.level, c.levelAfter));
    }
    EXPECT_EQ(MessageShown(), c.video == Video::Unavailable);
    if (c.video == Video::Unavailable) {
        EXPECT_EQ(game().MessagePopup->m_TitleText->text, "NO REWARD ADS");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAdsSkip,
                         testing::Values(SkipCase{Video::Watched, 7, 8},
                                         SkipCase{Video::Watched, 50, 1},
                                         SkipCase{Video::Skipped, 7, 7},
                                         SkipCase{Video::Unavailable, 7, 7}));

struct CoinCase {
    const char* name;
    Video video;
    int coins;
};

void PrintTo(const CoinCase& c, std::ostream* out) {
    *out << c.name;
}

class GameAdsInGameCoins : public GameAdsRewardTest,
                           public testing::WithParamInterface<CoinCase> {};

// The landing sound plays once per coin, so its count must equal the credit: 10 for a watched
// video, 0 otherwise.
TEST_P(GameAdsInGameCoins, AWatchedVideoCreditsTenCoinsAndSavesThemOnTheSameLevel) {
    const CoinCase& c = GetParam();
    StartFor(c.video);
    ToTheRound();
    PressAndView(kCoinVideo, c.video);
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, c.coins);
    EXPECT_EQ(CountSfx("Coins_Notification_01"), c.coins);
    // With no reward there is no flight, and so no save of its own to read.
    if (c.coins > 0) {
        EXPECT_EQ(SavedCoins(), c.coins) << "the flight saves after its last coin";
    }
    EXPECT_EQ(game().currentLevel, 7) << "a top-up never moves on";
    EXPECT_EQ(MessageShown(), c.video == Video::Unavailable);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAdsInGameCoins,
                         testing::Values(CoinCase{"watched", Video::Watched, 10},
                                         CoinCase{"skipped", Video::Skipped, 0},
                                         CoinCase{"unavailable", Video::Unavailable, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameAdsRewardTest, EachWatchedInGameVideoPaysItsOwnTenCoins) {
    StartFor(Video::Watched);
    ToTheRound();
    PressAndView(kCoinVideo, Video::Watched);
    LetCoinsLand();
    // The first video has been used, so the second press has to wait until another can be shown.
    WaitUntilShowable("RewardedVideo");
    PressAndView(kCoinVideo, Video::Watched);
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, 20);
    EXPECT_EQ(SavedCoins(), 20);
}

// One showing of the result screen pays once, however its controls are pressed.
struct ResultCase {
    const char* name;
    // Chooses the group that is shown: "next" needs false, "no thanks" and "video" need true.
    bool offerVideo;
    // The presses, in order: "next", "no thanks", "video" (watched to the end).
    std::vector<std::string> presses;
    // The total after all presses, which is the first payout alone: 5 for "next" or "no thanks",
    // 20 for a watched video.
    int coins;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

class GameAdsResultPayout : public GameAdsRewardTest,
                            public testing::WithParamInterface<ResultCase> {};

// Whichever control pays first wins. "video" then "no thanks" must end at 20 and not 25, and "no
// thanks" then "video" at 5.
TEST_P(GameAdsResultPayout, TheFirstPayoutLocksTheScreenUntilItIsShownAgain) {
    const ResultCase& c = GetParam();
    StartFor(Video::Watched, 1);
    ToTheRound();
    WinWithResult(c.offerVideo);
    probe().Tick(200);  // past the no-thanks hold-back
    for (const std::string& press : c.presses) {
        if (press == "video") {
            // A locked offer asks for no video at all.
            Tap(kResultVideo);
            // A missing ad is accepted here, because after a payout the press is expected to do
            // nothing. If one did open, it is finished, so that a second reward would show in the
            // coin total.
            if (TickUntil([&] { return AdOnScreen(); }, 30)) {
                ViewerDoes("finish");
            }
        } else {
            Tap(press == "next" ? kNext : "Canvas/Result/Panel/AdsGroup/NoThanks");
        }
    }
    // The level changes only after the last coin, so both checks need the flight to be over.
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, c.coins);
    EXPECT_EQ(game().currentLevel, 2) << "one level on, never two";
    EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_coin, c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameAdsResultPayout,
    testing::Values(ResultCase{"NextPaysFive", false, {"next"}, 5},
                    ResultCase{"NextTwicePaysFiveOnce", false, {"next", "next"}, 5},
                    ResultCase{"NoThanksPaysFive", true, {"no thanks"}, 5},
                    ResultCase{"AWatchedVideoPaysTwenty", true, {"video"}, 20},
                    ResultCase{"NoThanksThenTheVideoPaysFiveOnly", true, {"no thanks", "video"}, 5},
                    ResultCase{
                        "TheVideoThenNoThanksPaysTwentyOnly", true, {"video", "no thanks"}, 20}),
    [](const auto& param) { return std::string(param.param.name); });

// The offer was still open when the video was requested, so locking the button is not enough: the
// late reward itself must be refused. The 5 coins of the direct click stay, where a second flight
// would make 25 and another level change.
TEST_F(GameAdsRewardTest, ARewardArrivingAfterTheScreenHasPaidStartsNoSecondFlight) {
    StartFor(Video::Watched, 1);
    ToTheRound();
    WinWithResult(true);
    probe().Tick(200);
    Tap(kResultVideo);
    WaitForAdOnScreen();
    // The player went on while the video played (a press the ad cannot stop in a test).
    game().FinishObject->GetComponent<inkguard::Result>()->NextButtonClick();
    // The reward comes only now, after the click has claimed the payout.
    ViewerDoes("finish");
    LetCoinsLand();
    EXPECT_EQ(profile().m_coin, 5);
    EXPECT_EQ(CountSfx("new_level"), 1);
}

// The lock belongs to one showing: the second win brings the total to 10 coins and level 3.
TEST_F(GameAdsRewardTest, TheResultScreenPaysAgainWhenItIsShownAgain) {
    StartFor(Video::Watched, 1);
    ToTheRound();
    for (int win = 1; win <= 2; ++win) {
        WinWithResult(false);
        // Needs no wait first, since the hold-back applies to NoThanks and not to Next.
        Tap(kNext);
        LetCoinsLand();
        EXPECT_EQ(profile().m_coin, 5 * win);
        EXPECT_EQ(game().currentLevel, 1 + win);
    }
}

}  // namespace
