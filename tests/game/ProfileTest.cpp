// The profile as the running game loads and saves it.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"

namespace {

using engine_test::PrintTo;

using inkguard::SaveConfig;
using inkguard::STATE;
using testing_support::GameTest;

// Start loads the profile from the test's data folder, and NextStage or SaveAll writes it back. A
// second Start within one test therefore acts as the next launch of the game and finds what the
// first one saved. Files a launch is to find must be written before Start.
class ProfileTest : public GameTest {};

TEST_F(ProfileTest, FirstStartUsesDefaultsAndPlaysLevelOneWithItsHint) {
    // Created before Start, because the message about the missing file is logged while the game
    // loads.
    engine::LogCapture log;
    Start().Tick(2);
    EXPECT_EQ(profile().Snapshot(), SaveConfig{});
    // The path follows "in" directly, with no space; the text has to match the logged message as
    // it is.
    EXPECT_TRUE(log.Contains("Save file not found in" + SavePath().string()));
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
    EXPECT_TRUE(game().isShowHint);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing is saved before a save point";
}

TEST_F(ProfileTest, TheGameResumesAtTheFurthestLevelReached) {
    Start();
    // Two steps from level 1 lead to level 3, and each is a save point.
    game().NextStage();
    game().NextStage();
    probe().Tick(2);
    ASSERT_EQ(profile().m_Stage, 3);

    // Starts the game anew on the same folder, so level 3 can only come from the save file.
    Start().Tick(2);
    EXPECT_EQ(game().currentLevel, 3);
    EXPECT_FALSE(game().isShowHint) << "level 3 shows its hint only when bought";
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
}

TEST_F(ProfileTest, EverySaveWritesTheSameLengthAndReadsBackTheSameValues) {
    Start();
    profile().SaveAll();
    const auto first = ReadFile(SavePath());
    // Picks values unlike the first save's in size and sign. Equal lengths then show that a field
    // takes the same room whatever it holds.
    profile().m_coin = 123456;
    profile().m_SkinBodyUnlocked = 9;
    profile().m_SFXEnable = false;
    profile().m_LevelShowRate = -1;
    profile().SaveAll();
    const auto second = ReadFile(SavePath());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(inkguard::DecodeSaveConfig(second).config, profile().Snapshot());
    // No temporary file may stay behind once a save is done.
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".tmp"));
}

// A file that exists but cannot be used is kept aside, never lost, and play starts fresh.
struct UnusableFile {
    const char* name;
    // The whole content of the save file, written as it is before the game starts.
    std::vector<std::uint8_t> bytes;
};

class UnusableSaveFile : public ProfileTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableSaveFile, IsMovedAsideWithAWarningAndTheGameStartsOnDefaults) {
    // Has to be in place before Start, which is when the game reads it.
    WriteSaveFile(GetParam().bytes);
    engine::LogCapture log;
    Start().Tick(2);
    EXPECT_TRUE(log.Contains(SavePath().string(), engine::LogLevel::Warning));
    // The copy must hold the same bytes, so that nothing of the player's file is lost, even if it
    // cannot be read.
    EXPECT_EQ(ReadFile(CorruptPath(1)), GetParam().bytes);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(profile().Snapshot(), SaveConfig{});
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);

    // This save writes a new file in the place the old one was moved from, and must not reach the
    // copy.
    profile().SaveAll();
    EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).status,
              inkguard::SaveDecodeStatus::Ok);
    EXPECT_EQ(ReadFile(CorruptPath(1)), GetParam().bytes) << "a later save keeps the copy";
}

std::vector<std::uint8_t> Truncated() {
    SaveConfig config;
    // Level 30 is far from the default, so a half-read save would show up in the comparison with
    // SaveConfig{}.
    config.m_Stage = 30;
    auto bytes = inkguard::EncodeSaveConfig(config);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSaveFile,
    ::testing::Values(UnusableFile{"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
                      UnusableFile{"truncated", Truncated()}, UnusableFile{"empty", {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProfileTest, AStreamOfAnotherClassCountsAsNoSaveWithoutAWarningAndIsKept) {
    auto bytes = inkguard::EncodeSaveConfig(SaveConfig{});
    // Rename the class record's "SaveConfig" to "SaveOthers", keeping the length.
    const std::string from = "SaveConfig";
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // Guards the copy below, which would write past the end of the buffer if the name were not
    // found.
    ASSERT_NE(at, bytes.end());
    // Both names have ten letters, so all lengths and positions in the stream stay right and only
    // the class differs.
    std::copy_n("SaveOthers", from.size(), at);
    WriteSaveFile(bytes);

    engine::LogCapture log;
    Start().Tick(2);
    // The stream is well formed, just not a save of this game, so unlike the unusable files above
    // it raises no warning. It is still moved aside.
    EXPECT_FALSE(log.Contains("Save", engine::LogLevel::Warning));
    EXPECT_EQ(profile().Snapshot(), SaveConfig{});
    EXPECT_EQ(ReadFile(CorruptPath(1)), bytes) << "the next save must not overwrite it";
}

TEST_F(ProfileTest, ASaveThatCannotBeWrittenIsLoggedAndTheNextSavePointTriesAgain) {
    Start();
    // A folder in the file's place makes the rename over it fail.
    std::filesystem::create_directory(SavePath());
    engine::LogCapture log;
    // Reaches level 2, but its save fails; the progress lives on in memory only.
    game().NextStage();
    probe().Tick(2);
    EXPECT_TRUE(log.Contains("Could not save the profile", engine::LogLevel::Error));
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW) << "play goes on";

    std::filesystem::remove(SavePath());
    // Moves on to level 3 and saves again. The file holds 3, so the level gained during the failed
    // save was not lost.
    game().NextStage();
    const auto saved = inkguard::DecodeSaveConfig(ReadFile(SavePath()));
    ASSERT_EQ(saved.status, inkguard::SaveDecodeStatus::Ok);
    EXPECT_EQ(saved.config.m_Stage, 3);
}

}  // namespace
