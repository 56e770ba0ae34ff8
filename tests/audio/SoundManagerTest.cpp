// Music and effects through the real game, headless, on a few silent clips.
#include <gtest/gtest.h>

#include "SoundGame.h"

namespace {

using inkguard::SaveConfig;
using nlohmann::json;
using testing_support::SoundGame;

// Operations can be reached two ways here: through Call, as a scripted step of the probe, or
// directly on sound(). The table-driven tests use Call because they hold the operation as text.
class SoundManagerTest : public SoundGame {
protected:
    void Call(const std::string& operation, json args = json::array()) {
        // The step is one JSON object, for example {"call": "SoundManager.PlayMusic", "args":
        // ["menu", true]}. An operation without parameters sends an empty array.
        probe().RunStep({{"call", "SoundManager." + operation}, {"args", std::move(args)}});
    }
};

// An operation of the sound manager, the switch of the profile that gates it, and the clip it
// makes heard.
struct SoundCall {
    const char* operation;
    json args;
    // A pointer to member, so that a test can flip the right switch with profile().*call.gate
    // without knowing which of the two it is.
    bool SaveConfig::*gate;
    const char* clip;
};

// The braces around the arguments build a JSON array, one element per parameter: {"menu", true}
// becomes ["menu", true].
const std::vector<SoundCall> kPlayCalls = {
    {"PlaySFX", {"common_button"}, &SaveConfig::m_SFXEnable, "common_button"},
    {"PlaySFXPen", json::array(), &SaveConfig::m_SFXEnable, "pen"},
    {"PlaySFXHeli", json::array(), &SaveConfig::m_SFXEnable, "helicoper"},
    {"PlayMusic", {"menu", true}, &SaveConfig::m_SoundEnable, "menu"},
};

TEST_F(SoundManagerTest, AFreshGameHearsNothing) {
    Boot();
    EXPECT_EQ(Heard(), json::parse(R"({"music": {"playing": false, "name": null},
                                      "pen": false, "heli": false, "vibrations": 0})"));
    EXPECT_EQ(sound().m_musicArray.size(), 2u);
    // The three effects are common_button, helicoper and pen, the same list the broken clip test
    // expects by name.
    EXPECT_EQ(sound().m_listSFX.size(), 3u);
}

TEST_F(SoundManagerTest, EachSwitchGatesItsOwnSoundsAndOnlyThose) {
    for (const SoundCall& call : kPlayCalls) {
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(call.operation) + (on ? " with its switch on" : " off"));
            // A new game for each of the eight combinations, so that sounds and events of the
            // previous one cannot be counted again.
            Boot();
            // The other switch is the opposite way: it must not matter.
            profile().m_SoundEnable = profile().m_SFXEnable = !on;
            // Must come after the line that sets both switches, since it overrides one of them.
            // For PlaySFX with on true, m_SFXEnable ends true and m_SoundEnable false.
            profile().*call.gate = on;
            const std::size_t roots = RootCount();
            Call(call.operation, call.args);
            EXPECT_EQ(IsHeard(call.clip), on);
            // Each clip in the table is either an effect or music, so one of the two counts is
            // expected to be 0 and the sum is the number of starts of either kind.
            EXPECT_EQ(EffectsStarted(call.clip) + Named("music", call.clip), on ? 1 : 0);
            const bool makesObject = std::string(call.operation) == "PlaySFX";
            // Only PlaySFX adds a root object for its sound. The counts are unsigned, so a root
            // that disappeared would wrap to a huge number and fail as well.
            EXPECT_EQ(RootCount() - roots, on && makesObject ? 1u : 0u);
        }
    }
}

TEST_F(SoundManagerTest, MusicDoesNotRestartWhilePlayingWhateverTheName) {
    Boot();
    sound().PlayMusic("menu", true);
    // Two clip lengths pass, so the music is still playing below only because it was started with
    // looping on.
    probe().Tick(2 * kClipTicks);
    sound().PlayMusic("theme", false);
    sound().PlayMusic("menu", true);
    EXPECT_EQ(Heard()["music"], json({{"playing", true}, {"name", "menu"}}));
    // The two refused calls leave no event behind, neither a start nor a stop.
    EXPECT_EQ(Events("music").size(), 1u);

    sound().StopMusic();
    sound().PlayMusic("theme", false);
    EXPECT_EQ(Heard()["music"]["name"], "theme");
    // Started without looping, the theme must still play one tick before its full length and be
    // over on the next tick, which pins its end to the exact tick.
    probe().Tick(kThemeTicks - 1);
    EXPECT_TRUE(Heard()["music"]["playing"]);
    probe().Tick();
    EXPECT_FALSE(Heard()["music"]["playing"]) << "played once, it ends after its length";
    sound().PlayMusic("menu", false);
    EXPECT_EQ(Heard()["music"]["name"], "menu");

    std::vector<json> actions;
    for (const json& event : Events("music")) {
        actions.push_back({event["action"], event["name"]});
    }
    // There is one stop, from StopMusic. The theme running out by itself records none, so its
    // start is followed directly by the next start.
    EXPECT_EQ(actions,
              (std::vector<json>{
                  {"start", "menu"}, {"stop", "menu"}, {"start", "theme"}, {"start", "menu"}}));
}

TEST_F(SoundManagerTest, EffectsOverlapAndEachObjectGoesOnceItsClipHasPlayed) {
    Boot();
    probe().RunScenario(json::parse(R"({"steps": [
        {"call": "SoundManager.PlaySFX", "args": ["common_button"]},
        {"call": "SoundManager.PlaySFX", "args": ["common_button"]},
        {"wait": 5},
        {"call": "SoundManager.PlaySFX", "args": ["common_button"]}]})"));
    EXPECT_EQ(ObjectsNamed("common_button"), 3);
    EXPECT_EQ(EffectsStarted("common_button"), 3);
    // Five ticks have passed since the first two effects began, so this stops one tick short of
    // their end. With a clip of 15 ticks it runs 9.
    probe().Tick(kClipTicks - 5 - 1);
    EXPECT_EQ(ObjectsNamed("common_button"), 3) << "gone before the clip has played";
    probe().Tick();
    EXPECT_EQ(ObjectsNamed("common_button"), 1) << "the two first effects end together";
    EXPECT_TRUE(IsHeard("common_button"));
    // The third effect began five ticks after the others and so outlives them by five: still there
    // after four more ticks, gone after the fifth.
    probe().Tick(4);
    EXPECT_EQ(ObjectsNamed("common_button"), 1);
    probe().Tick();
    EXPECT_EQ(ObjectsNamed("common_button"), 0);
}

TEST_F(SoundManagerTest, AskedForEveryTickTheLoopStartsOnceAndTheHelicopterOncePerPlay) {
    struct Case {
        const char* operation;
        const char* clip;
        int starts;
    };
    // Forty ticks of a quarter-second clip: the helicopter starts at ticks 0, 15 and 30.
    for (const Case& c : {Case{"PlaySFXPen", "pen", 1}, Case{"PlaySFXHeli", "helicoper", 3}}) {
        SCOPED_TRACE(c.operation);
        Boot();
        for (int tick = 0; tick < 40; ++tick) {
            Call(c.operation);
            probe().Tick();
        }
        EXPECT_EQ(EffectsStarted(c.clip), c.starts);
        // The third helicopter clip starts at tick 30 and lasts until 45, so it is still heard
        // when the forty ticks are over. The pen is heard because its clip loops.
        EXPECT_TRUE(IsHeard(c.clip));
    }
}

TEST_F(SoundManagerTest, StoppingIgnoresTheSwitches) {
    const std::map<std::string, std::string> stopOf = {
        {"PlaySFXPen", "StopSFXPen"}, {"PlaySFXHeli", "StopSFXHeli"}, {"PlayMusic", "StopMusic"}};
    for (const SoundCall& call : kPlayCalls) {
        // PlaySFX has no stop operation, so its row of the table is skipped.
        if (!stopOf.contains(call.operation)) {
            continue;
        }
        SCOPED_TRACE(call.operation);
        Boot();
        Call(call.operation, call.args);
        // Without a sound to begin with, the last check would pass even if stopping did nothing.
        ASSERT_TRUE(IsHeard(call.clip));
        // Switched off between play and stop: a stop that obeyed the switch would do nothing here
        // and leave the clip playing.
        profile().*call.gate = false;
        Call(stopOf.at(call.operation));
        EXPECT_FALSE(IsHeard(call.clip));
    }
}

TEST_F(SoundManagerTest, ANameWithoutAClipWarnsOnceForTheRunAndPlaysNothing) {
    // The files go before Boot, which is when the clips are read, so the pen and the helicopter
    // turn into missing clips for all four cases.
    std::filesystem::remove(Effect("pen"));
    std::filesystem::remove(Effect("helicoper"));
    const std::vector<SoundCall> missing = {
        {"PlaySFX", {"no_such_effect"}, &SaveConfig::m_SFXEnable, "no_such_effect"},
        {"PlayMusic", {"no_such_music", false}, &SaveConfig::m_SoundEnable, "no_such_music"},
        {"PlaySFXPen", json::array(), &SaveConfig::m_SFXEnable, "pen"},
        {"PlaySFXHeli", json::array(), &SaveConfig::m_SFXEnable, "helicoper"},
    };
    for (const SoundCall& call : missing) {
        SCOPED_TRACE(call.operation);
        Boot();
        const std::size_t roots = RootCount();
        for (int i = 0; i < 3; ++i) {
            Call(call.operation, call.args);
            probe().Tick();
        }
        // The quotes are part of the searched text, so that a short name such as pen does not
        // match inside another word. Three requests must give a single warning.
        EXPECT_EQ(LoggedAbout("warning", '"' + std::string(call.clip) + '"'), 1);
        EXPECT_FALSE(IsHeard(call.clip));
        EXPECT_TRUE(Events("sfx-played").empty());
        for (const auto& music : Events("music")) {
            EXPECT_NE(music["name"], call.clip) << "the menu music may play; the missing one not";
        }
        // A PlaySFX that finds no clip must not leave an empty sound object among the roots.
        EXPECT_EQ(RootCount(), roots);
    }
}

TEST_F(SoundManagerTest, EveryEffectAskedForIsTracedWithWhetherTheSwitchLetItPlay) {
    Boot();
    sound().PlaySFX("no_such_effect");
    profile().m_SFXEnable = false;
    sound().PlaySFX("common_button");
    const auto requests = Events("sfx");
    ASSERT_EQ(requests.size(), 2u);
    // The first clip does not exist and is still traced as played: the field tells what the switch
    // allowed, not whether a clip was found. Clips that really start are traced as "sfx-played".
    EXPECT_EQ(requests[0]["played"], true);
    EXPECT_EQ(requests[1]["played"], false);
}

TEST_F(SoundManagerTest, ABrokenClipIsLeftOutWithAnErrorAndTheOthersStillPlay) {
    // It opens with the right four letters but has no valid header after them, so it is found as a
    // clip and fails while being read. It has to be written before Boot.
    testing_support::WriteFile(Effect("broken"), "RIFF, but not a wave at all");
    Boot();
    EXPECT_EQ(LoggedAbout("error", "broken.wav"), 1);
    std::vector<std::string> names;
    for (const auto& clip : sound().m_SFXArray) {
        names.push_back(clip->name());
    }
    // Comparing the whole list shows that the failed clip leaves no gap and that the others keep
    // their order.
    EXPECT_EQ(names, (std::vector<std::string>{"common_button", "helicoper", "pen"}));
    sound().PlaySFX("common_button");
    EXPECT_TRUE(IsHeard("common_button"));
}

}  // namespace
