// The rating prompt in the real game: when it comes, what rating and closing do to its
// schedule, the store address it opens, and the message popup beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/platform/DevicePackage.h"
#include "profile/SaveSystem.h"
#include "support/GameProbe.h"
#include "ui/StorePage.h"

namespace {

using engine_test::CaseName;
using engine_test::PrintTo;

// Ends in a slash so that a control's name can follow. It is a plain character pointer, so one
// side of the `+` must be a std::string.
constexpr const char* kPrompt = "Canvas/RateMePopup/Panel/";
// Long enough for the panel to have slid into its place.
constexpr int kPopupSettles = 30;

class RateMeTest : public testing_support::GameTest {
protected:
    // A second call within a test acts as a restart: what was saved comes back and what was only
    // in memory is lost.
    void StartAtLevel(int level) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick(kPopupSettles);
    }
    void Tap(const std::string& path) { probe().RunStep({{"tap", path}}); }
    bool PromptShown() const { return probe_->Report()["ui"]["rateMe"]["shown"]; }
    // Collects the addresses in the order of the recorded events. An empty result means that no
    // page was opened.
    std::vector<std::string> UrlsOpened() const {
        std::vector<std::string> urls;
        for (const auto& event : Events("open-url")) {
            urls.push_back(event["url"]);
        }
        return urls;
    }
};

TEST_F(RateMeTest, ThePromptComesAtLevelsTenAndFifteenAndNowhereBetween) {
    StartAtLevel(9);
    std::vector<int> shownAt;
    // The level is checked before the step to the next one, so the start level 9 is covered too.
    // Showing the prompt moves the schedule on by five levels: 10, 15, 20 and then 25, the value
    // left at the end.
    for (int level = 9; level <= 21; ++level) {
        if (PromptShown()) {
            shownAt.push_back(game().currentLevel);
            // The prompt has to be closed before the next stage, or it would still be up there and
            // be counted again at level 11.
            Tap(std::string(kPrompt) + "CloseButton");
        }
        game().NextStage();
        probe().Tick(kPopupSettles);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(profile().m_LevelShowRate, 25);
}

struct CloseCase {
    std::string name;
    std::string control;
};

class RateMeCloseTest : public RateMeTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RateMeCloseTest, ClosingWithoutRatingIsSilentAndKeepsTheSchedule) {
    StartAtLevel(10);
    ASSERT_TRUE(PromptShown());
    // The schedule already stands at 15 while the prompt is up, because showing it is what raises
    // the value. Closing must leave it there.
    ASSERT_EQ(profile().m_LevelShowRate, 15);
    const int clicks = CountSfx("common_button");
    Tap(kPrompt + GetParam().control);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(CountSfx("common_button"), clicks);
    EXPECT_EQ(profile().m_LevelShowRate, 15);
    EXPECT_TRUE(UrlsOpened().empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, RateMeCloseTest,
                         ::testing::Values(CloseCase{"Cross", "CloseButton"},
                                           CloseCase{"Later", "LaterButton"}),
                         CaseName{});

TEST_F(RateMeTest, RatingOpensTheStorePageSavesAndEndsThePromptsForGood) {
    StartAtLevel(10);
    ASSERT_TRUE(PromptShown());
    const int clicks = CountSfx("common_button");
    Tap(std::string(kPrompt) + "RateButton");

    EXPECT_EQ(UrlsOpened(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                        std::string(engine::Device::PackageIdentifier())}));
    EXPECT_EQ(CountSfx("common_button"), clicks + 1);
    // -1 switches the prompts off for good. It is read back through LoadPlayer as well, to show
    // that rating saves at once and does not wait for a later save point.
    EXPECT_EQ(profile().m_LevelShowRate, -1);
    const std::optional<inkguard::SaveConfig> saved = inkguard::SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->m_LevelShowRate, -1);
    EXPECT_TRUE(PromptShown()) << "the prompt stays until it is closed";

    // Restarted, on the levels it would have come at.
    for (const int level : {10, 15, 20}) {
        // The starts use the saved profile, so the -1 must hold on levels that would otherwise
        // bring the prompt.
        StartAtLevel(level);
        EXPECT_FALSE(PromptShown()) << "level " << level;
    }
}

struct UnsavedCase {
    std::string name;
    bool saveBeforeRestart;  // a save point between the prompt and the restart
    bool shownAgain;         // at level 10 after the restart
};

class RateMeUnsavedTest : public RateMeTest, public ::testing::WithParamInterface<UnsavedCase> {};

// Showing the prompt raises the schedule in memory only; a restart before the next save point
// brings it back on the same level.
TEST_P(RateMeUnsavedTest, TheRaisedScheduleLastsOnlyOnceSaved) {
    const UnsavedCase& c = GetParam();
    StartAtLevel(10);
    ASSERT_TRUE(PromptShown());
    Tap(std::string(kPrompt) + "CloseButton");
    // Without the save the restart finds the old schedule of 10, so level 10 shows the prompt
    // again. With it the restart finds 15, and level 10 stays quiet.
    if (c.saveBeforeRestart) {
        profile().SaveAll();
    }
    StartAtLevel(10);
    EXPECT_EQ(PromptShown(), c.shownAgain);
}

INSTANTIATE_TEST_SUITE_P(Restarts, RateMeUnsavedTest,
                         ::testing::Values(UnsavedCase{"BeforeAnySave", false, true},
                                           UnsavedCase{"AfterASave", true, false}),
                         CaseName{});

TEST_F(RateMeTest, ThePromptsBackdropKeepsPressesFromTheDrawArea) {
    StartAtLevel(10);
    ASSERT_TRUE(PromptShown());
    Tap("Canvas/DrawArea");
    // A press that reached the draw area would have put the main menu away, so a menu that is
    // still active shows that the backdrop took it.
    EXPECT_TRUE(game().MainMenu->activeSelf()) << "the press went through to the draw area";
}

struct SettingsCase {
    std::string name;
    std::string text;
    std::string host;
    std::size_t errors;
};

// Runs the reader on plain strings, without starting the game, so it needs no GameTest fixture.
class StoreSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StoreSettingsTest, ReadsTheHostStrictly) {
    const SettingsCase& c = GetParam();
    std::vector<std::string> errors;
    const inkguard::StoreSettings settings =
        inkguard::ReadStoreSettings(c.text, "Config/Store.json", errors);
    EXPECT_EQ(settings.host, c.host);
    EXPECT_EQ(errors.size(), c.errors) << ::testing::PrintToString(errors);
    for (const std::string& error : errors) {
        // An error has to name the file it is about, since the reader returns messages instead of
        // throwing.
        EXPECT_NE(error.find("Config/Store.json"), std::string::npos) << error;
    }
}

// A missing host is no error and gives the default address. A host that is not a plain name, or
// text that is not a JSON object, gives one error and the default. An unknown key is reported too,
// but the valid host beside it is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreSettingsTest,
    ::testing::Values(
        SettingsCase{"Shipped", R"({"host": "play.google.com"})", "play.google.com", 0},
        SettingsCase{"AnotherStore", R"({"host": "store.example-mirror.org"})",
                     "store.example-mirror.org", 0},
        SettingsCase{"Empty", "{}", "play.google.com", 0},
        SettingsCase{"UnknownKey", R"({"host": "a.example", "id": "x"})", "a.example", 1},
        SettingsCase{"HostAsNumber", R"({"host": 7})", "play.google.com", 1},
        SettingsCase{"EmptyHost", R"({"host": ""})", "play.google.com", 1},
        SettingsCase{"EmptyLabel", R"({"host": "a..example"})", "play.google.com", 1},
        SettingsCase{"LeadingHyphen", R"({"host": "-a.example"})", "play.google.com", 1},
        SettingsCase{"PathInHost", R"({"host": "a.example/evil?x="})", "play.google.com", 1},
        SettingsCase{"PortInHost", R"({"host": "a.example:8080"})", "play.google.com", 1},
        SettingsCase{"SpaceInHost", R"({"host": "a example"})", "play.google.com", 1},
        SettingsCase{"NotAnObject", R"(["play.google.com"])", "play.google.com", 1},
        SettingsCase{"NotJson", "host = play.google.com", "play.google.com", 1}),
    CaseName{});

TEST(StorePageAddressTest, IsTheDetailsPathWithTheIdAndNothingAfter) {
    EXPECT_EQ(inkguard::StorePageAddress("play.google.com", "com.tamsel.inkguard"),
              "https://play.google.com/store/apps/details?id=com.tamsel.inkguard");
}

class MessagePopupTest : public testing_support::GameTest {
protected:
    // Returns a copy of the popup's part of the report at this moment, so it has to be called
    // again after a tap.
    nlohmann::json Shown() const { return probe_->Report()["ui"]["messagePopup"]; }
};

TEST_F(MessagePopupTest, ShowsTheLatestTextsAndEitherControlClosesItWithAClick) {
    for (const char* control : {"OkButton", "CloseButton"}) {
        // Starts the game afresh for each control, because the first round has already closed the
        // popup.
        Start();
        game().ShowMessagePopup("FIRST", "one");
        // The second message comes before a tick has passed. It must replace the first outright,
        // not wait behind it.
        game().ShowMessagePopup("NO REWARD ADS", "line one\nline two");
        probe().Tick();
        nlohmann::json shown = Shown();
        EXPECT_EQ(shown["shown"], true);
        EXPECT_EQ(shown["title"], "NO REWARD ADS");
        EXPECT_EQ(shown["message"], "line one\nline two");

        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        EXPECT_TRUE(game().MainMenu->activeSelf()) << "a press went through the backdrop";

        // Counted after the press on the backdrop, so the one extra click sound can only come from
        // the control itself.
        const int clicks = CountSfx("common_button");
        probe().RunStep({{"tap", std::string("Canvas/MessagePopup/Panel/") + control}});
        EXPECT_EQ(Shown()["shown"], false) << control;
        EXPECT_EQ(CountSfx("common_button"), clicks + 1) << control;
    }
}

}  // namespace
