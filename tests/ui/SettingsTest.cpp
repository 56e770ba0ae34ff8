// The main menu and its settings popup in the real game: the labels, the round held while the
// popup is open, and the three switches acting at once and surviving a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "profile/SaveSystem.h"
#include "support/GameProbe.h"

namespace {

using engine_test::CaseName;
using engine_test::PrintTo;
using inkguard::STATE;

constexpr const char* kSettingsButton = "Canvas/MainMenu/Safe/SettingsButton";
// A plain C string, so joining it to a literal needs a std::string on one side, as the tests below
// do.
constexpr const char* kPopup = "Canvas/MainMenu/SettingPopup";
// Long enough for the panel to have slid into its place.
constexpr int kPopupSettles = 30;

class SettingsTest : public testing_support::GameTest {
protected:
    void Tap(const std::string& path) { probe().RunStep({{"tap", path}}); }
    // Waits until the panel is in place, so that a following tap meets its controls where they
    // come to rest.
    void OpenSettings() {
        Tap(kSettingsButton);
        probe().Tick(kPopupSettles);
    }
    nlohmann::json Ui() const { return probe_->Report()["ui"]; }
    // The round states entered since event `from`, in order.
    std::vector<std::string> StatesSince(std::size_t from) const {
        std::vector<std::string> states;
        const auto& events = probe_->events();
        for (std::size_t i = from; i < events.size(); ++i) {
            if (events[i]["kind"] == "state") {
                states.push_back(events[i]["value"]);
            }
        }
        return states;
    }
    int MusicEvents(const std::string& action) const {
        int count = 0;
        for (const auto& event : Events("music")) {
            // && binds tighter than ?:, so this adds 1 only when both the action and the track
            // name match.
            count += event["action"] == action && event["name"] == "menu" ? 1 : 0;
        }
        return count;
    }
    // Unlike CountSfx, this asks for `played` to be true, so a click that was requested but not
    // played is left out.
    int ClicksHeard() const {
        int count = 0;
        for (const auto& event : Events("sfx")) {
            count += event["name"] == "common_button" && event["played"] == true ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SettingsTest, TheMainMenuShowsTheLevelAndTheCoins) {
    Start();
    profile().m_coin = 37;
    game().currentLevel = 12;
    probe().Tick();
    const nlohmann::json menu = Ui()["mainMenu"];
    EXPECT_EQ(menu["shown"], true);
    EXPECT_EQ(menu["level"], "LEVEL 12");
    EXPECT_EQ(menu["coins"], "37");
    for (const char* button : {"Safe/SettingsButton", "Safe/ShopButton", "Safe/LevelsButton"}) {
        EXPECT_EQ(menu["buttons"][button], true) << button;
    }
}

TEST_F(SettingsTest, TheMenuButtonsOpenTheShopAndTheLevelSelect) {
    Start();
    Tap("Canvas/MainMenu/Safe/LevelsButton");
    EXPECT_TRUE(game().SelectLevelMenu->activeSelf());
    EXPECT_FALSE(game().MainMenu->activeSelf());

    // The first press hid the main menu, so the game is started afresh before its other button is
    // tried.
    Start();
    Tap("Canvas/MainMenu/Safe/ShopButton");
    EXPECT_TRUE(game().shopUI->activeSelf());
    EXPECT_FALSE(game().MainMenu->activeSelf());
}

TEST_F(SettingsTest, OpeningHoldsTheRoundAndClosingLetsItWaitForAStrokeThroughReady) {
    Start();
    probe().Tick();
    // Without this the NONE below could simply be a round that had never begun waiting.
    ASSERT_EQ(game().m_state.get(), STATE::WAITINGDRAW);
    Tap(kSettingsButton);
    EXPECT_EQ(game().m_state.get(), STATE::NONE);
    EXPECT_EQ(Ui()["settings"]["shown"], true);
    EXPECT_EQ(CountSfx("common_button"), 1);
    probe().Tick(kPopupSettles);
    EXPECT_EQ(game().m_state.get(), STATE::NONE) << "nothing lets the round go while it is open";

    const std::size_t before = probe().events().size();
    Tap(kPopup + std::string("/Panel/CloseButton"));
    EXPECT_EQ(Ui()["settings"]["shown"], false);
    // The exact list matters: the round must pass through READY once and then wait, with no other
    // state between or after.
    EXPECT_EQ(StatesSince(before), (std::vector<std::string>{"READY", "WAITINGDRAW"}));
    EXPECT_EQ(CountSfx("common_button"), 2);
}

TEST_F(SettingsTest, ThePopupsBackdropKeepsPressesFromTheDrawArea) {
    Start();
    OpenSettings();
    // The press is aimed at the draw area while the popup is open. The menu staying up and drawing
    // staying off are the two signs that it was not received there.
    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    EXPECT_TRUE(game().MainMenu->activeSelf()) << "the press went through to the draw area";
    EXPECT_FALSE(game().canDraw);
}

struct SwitchCase {
    std::string name;
    std::string path;  // below the popup's panel
    // A pointer to member lets one test body read the same switch in the live profile and in the
    // copy loaded from disk.
    bool inkguard::SaveConfig::*field;
    std::string look;   // the report's key for the switch
    bool clickWhenOff;  // the click is heard on the press that turns it off
    bool clickWhenOn;
};

class SwitchTest : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, EachPressFlipsShowsAndSavesTheSwitch) {
    const SwitchCase& c = GetParam();
    Start();
    OpenSettings();
    ASSERT_EQ(Ui()["settings"][c.look], "SwitchOn");
    const std::string path = kPopup + std::string("/Panel/") + c.path;

    // The switch starts on, as checked above, so the first press turns it off and the second
    // brings it back.
    for (const bool on : {false, true}) {
        const int clicks = ClicksHeard();
        Tap(path);
        EXPECT_EQ(profile().*c.field, on);
        EXPECT_EQ(Ui()["settings"][c.look], on ? "SwitchOn" : "SwitchOff");
        // The file is read straight after the press, with no frames in between, so the press
        // itself has to do the saving. The assertion below guards the dereference.
        const std::optional<inkguard::SaveConfig> saved = inkguard::SaveSystem::LoadPlayer();
        ASSERT_TRUE(saved) << "the press saved nothing";
        EXPECT_EQ((*saved).*c.field, on);
        EXPECT_EQ(ClicksHeard() - clicks, (on ? c.clickWhenOn : c.clickWhenOff) ? 1 : 0)
            << (on ? "turned on" : "turned off");
    }
}

// The click columns differ by switch: music is silent both ways, vibration clicks both ways, and
// effects are heard only on the press that turns them on, since turning them off silences their
// own click.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"Music", "Music/Switch", &inkguard::SaveConfig::m_SoundEnable,
                                 "music", false, false},
                      SwitchCase{"Effects", "Sound/Switch", &inkguard::SaveConfig::m_SFXEnable,
                                 "sfx", false, true},
                      SwitchCase{"Vibration", "Vibration/Switch",
                                 &inkguard::SaveConfig::m_HapticEnable, "haptic", true, true}),
    CaseName{});

TEST_F(SettingsTest, MusicOffStopsTheMenuMusicAndOnStartsItAgain) {
    Start();
    OpenSettings();
    // Counts run from Start: one start for the menu's music, then one stop, then a second start
    // when the switch goes back on.
    ASSERT_EQ(MusicEvents("start"), 1);
    ASSERT_TRUE(probe().Report()["audio"]["music"]["playing"]);

    Tap(kPopup + std::string("/Panel/Music/Switch"));
    EXPECT_EQ(MusicEvents("stop"), 1);
    EXPECT_FALSE(probe().Report()["audio"]["music"]["playing"]);

    Tap(kPopup + std::string("/Panel/Music/Switch"));
    EXPECT_EQ(MusicEvents("start"), 2);
    EXPECT_EQ(probe().Report()["audio"]["music"]["name"], "menu");
}

TEST_F(SettingsTest, WithEffectsOffTheMenusPlayNoSound) {
    Start();
    OpenSettings();
    Tap(kPopup + std::string("/Panel/Sound/Switch"));
    // Counted after the effects are off. The vibration switch, the close button and the settings
    // button would each click otherwise, so an unchanged count covers all three.
    const int heard = ClicksHeard();
    Tap(kPopup + std::string("/Panel/Vibration/Switch"));
    Tap(kPopup + std::string("/Panel/CloseButton"));
    Tap(kSettingsButton);
    EXPECT_EQ(ClicksHeard(), heard);
}

// Switched off, the game restarted on the same data folder: the profile, the popup's switches
// and the menu's music all start off.
TEST_F(SettingsTest, SwitchesOffSurviveARestart) {
    Start();
    OpenSettings();
    for (const char* path : {"Music/Switch", "Sound/Switch", "Vibration/Switch"}) {
        Tap(kPopup + std::string("/Panel/") + path);
    }

    // The second Start reads what the three presses saved; nothing else is written in between by
    // the test.
    Start();
    probe().Tick();
    EXPECT_FALSE(profile().m_SoundEnable);
    EXPECT_FALSE(profile().m_SFXEnable);
    EXPECT_FALSE(profile().m_HapticEnable);
    // Zero holds only because the events are those of the new run: the first run did start the
    // menu music.
    EXPECT_EQ(MusicEvents("start"), 0) << "the menu started music that is switched off";
    OpenSettings();
    const nlohmann::json settings = Ui()["settings"];
    EXPECT_EQ(settings["music"], "SwitchOff");
    EXPECT_EQ(settings["sfx"], "SwitchOff");
    EXPECT_EQ(settings["haptic"], "SwitchOff");
}

}  // namespace
