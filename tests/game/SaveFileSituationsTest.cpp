// What is on disk after the game meets a save file it cannot simply use, and a save point.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <map>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/FolderLock.h"
#include "profile/SaveFileFormat.h"
#include "profile/SaveSystem.h"
#include "support/GameProbe.h"

namespace {

using engine_test::PrintTo;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using inkguard::SaveConfig;
using testing_support::GameTest;

// Encodes whatever it is given without limiting it, so a case can hold levels such as 9999 or -7
// that lie outside the game's range.
Bytes SaveOf(int level, int coins = 0, int rate = 10) {
    SaveConfig config;
    config.m_Stage = level;
    config.m_coin = coins;
    config.m_LevelShowRate = rate;
    return inkguard::EncodeSaveConfig(config);
}

// One repeated byte is no valid save, and a different mark for each file lets a case follow where
// each one went.
Bytes Garbage(char mark) {
    return Bytes(32, static_cast<std::uint8_t>(mark));
}

// A save of level 40 whose class name is replaced by one of equal length. The game must start on
// level 1, which shows that the level inside was not used.
Bytes ForeignStream() {
    Bytes bytes = SaveOf(40);
    const std::string from = "SaveConfig";
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    std::copy_n("SaveOthers", from.size(), at);
    return bytes;
}

// Makes a file unreadable to this test. Root reads everything, so as root the process takes the
// identity of "nobody" for the rest of the test (the folder opened to it, the file not).
class Unreadable {
public:
    Unreadable(const fs::path& file, const fs::path& folder) : file_(file) {
        // For an ordinary user, taking all permissions away is enough, and the identity need not
        // change.
        if (::geteuid() != 0) {
            fs::permissions(file, fs::perms::none);
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) {
            ADD_FAILURE() << "this test needs the user \"nobody\"";
            return;
        }
        // The file was written by root, so owner-only access shuts "nobody" out. The folder is
        // opened to all, so only the file itself is out of the game's reach.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(folder, fs::perms::all);
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Only the effective ids change, which is what lets the destructor go back.
        root_ = ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
        EXPECT_TRUE(root_) << "cannot become \"nobody\"";
    }
    ~Unreadable() {
        if (root_) {
            // Reverse of the constructor: becoming root again comes first, since that gives the
            // right to set the group back.
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
        // Comes after the identity is restored, because "nobody" does not own the file and could
        // not change its permissions.
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    }

private:
    fs::path file_;
    bool root_ = false;
};

// A file expected on disk: exact bytes, or a valid save holding this furthest level.
struct OnDisk {
    Bytes bytes = {};
    // Above 0, the file must decode to a save of this level; at 0, it must equal `bytes` exactly.
    int savedLevel = 0;
};

// One row of the table. Each field has a default, so a row names just what matters to it.
struct Situation {
    const char* name = "";
    // Files in the data folder before the game starts, by name.
    std::map<std::string, Bytes> before = {};
    // With this set the test ends once Start has been refused, and startLevel and after are not
    // looked at.
    bool lockedByAnotherInstance = false;
    bool unreadable = false;
    // The level the game starts on, then what the folder holds after the next save point.
    int startLevel = 0;
    std::map<std::string, OnDisk> after = {};
    // Expects three things at once: saving reported as blocked, a file that differs from the
    // profile, and exactly one logged error.
    bool savingBlocked = false;
};

class SaveFileSituation : public GameTest, public ::testing::WithParamInterface<Situation> {
protected:
    // Reads every file of the data folder apart from service files, keyed and sorted by name. It
    // opens each one, so it must not run while the save is unreadable.
    std::map<std::string, Bytes> Folder() const {
        std::map<std::string, Bytes> files;
        for (const auto& entry : fs::directory_iterator(data_.path())) {
            const std::string name = entry.path().filename().string();
            if (!IsServiceFile(name)) {
                files[name] = ReadFile(entry.path());
            }
        }
        return files;
    }
};

TEST_P(SaveFileSituation, LeavesOnDiskWhatThePlayerOwns) {
    const Situation& situation = GetParam();
    for (const auto& [name, bytes] : situation.before) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the game starts.
        std::ofstream(data_.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    if (situation.lockedByAnotherInstance) {
        // The lock lasts as long as this object, which therefore has to outlive the attempt to
        // start.
        const engine::FolderLock other = engine::FolderLock::Acquire(data_.path());
        // If the lock were not held, Start would have no reason to refuse.
        ASSERT_EQ(other.status(), engine::FolderLock::Status::Held);
        EXPECT_THROW(
            {
                try {
                    Start();
                } catch (const inkguard::ProbeError& e) {
                    // The message is checked inside and the error thrown on, so that EXPECT_THROW
                    // can still check its type.
                    EXPECT_NE(std::string(e.what()).find("in use by another Inkguard"),
                              std::string::npos)
                        << e.what();
                    throw;
                }
            },
            inkguard::ProbeError);
        EXPECT_EQ(Folder(), situation.before) << "a second instance touches nothing";
        return;
    }
    // An optional lets the test end the unreadable state at a chosen point, before the scope
    // closes.
    std::optional<Unreadable> unreadable;
    if (situation.unreadable) {
        // After the files are written and before Start, so that the game meets the file unreadable
        // when it loads.
        unreadable.emplace(SavePath(), data_.path());
    }
    engine::LogCapture log;
    Start().Tick(2);
    EXPECT_EQ(game().currentLevel, situation.startLevel);
    // The profile must hold the corrected level too, not just the running game: a stored 9999
    // becomes 50 in both.
    EXPECT_EQ(profile().m_Stage, situation.startLevel);
    // The save point. It comes after the level checks because it moves the game on.
    game().NextStage();
    probe().Tick(2);
    EXPECT_EQ(inkguard::SaveSystem::SavingBlocked(), situation.savingBlocked);
    EXPECT_EQ(probe().Report()["saveFile"]["matchesProfile"], !situation.savingBlocked);
    // The file is met at loading and again at the save point, but the player's log must hold a
    // single error about it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), situation.savingBlocked ? 1 : 0)
        << "a file that cannot be used is said once";
    // Must come before Folder(), which reads the save file and needs its permissions and this
    // process's identity back.
    unreadable.reset();

    const std::map<std::string, Bytes> files = Folder();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
    }
    std::vector<std::string> expectedNames;
    for (const auto& [name, expected] : situation.after) {
        expectedNames.push_back(name);
        if (!files.contains(name)) {
            // A missing file is left to the comparison of names below; files.at would throw here
            // and hide what else is wrong.
            continue;
        }
        if (expected.savedLevel > 0) {
            const auto decoded = inkguard::DecodeSaveConfig(files.at(name));
            EXPECT_EQ(decoded.status, inkguard::SaveDecodeStatus::Ok) << name;
            EXPECT_EQ(decoded.config.m_Stage, expected.savedLevel) << name;
        } else {
            EXPECT_EQ(files.at(name), expected.bytes) << name;
        }
    }
    // Reports files that are missing and files that should not be there. Both lists come from maps
    // sorted by name, so they can be compared in order.
    EXPECT_EQ(names, expectedNames);
}

const char* const kSave = "Kelvara.Save";
// Numbers start at 1, and a higher number is a newer copy.
std::string Copy(int n) {
    return "Kelvara.Save.corrupt." + std::to_string(n);
}

// An unreadable save stays untouched and blocks saving, while an unusable one is moved to the next
// free number. With copies 1 to 5 present the new one becomes 6 and copy 1 goes, so five remain
// and numbers are not handed out again. Levels are brought into 1 to 50: -7 starts on 1 and saves
// 2 after the next stage, while 9999 starts on 50 and stays there.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileSituation,
    ::testing::Values(Situation{.name = "LockedByAnotherInstance",
                                .before = {{kSave, SaveOf(7)}},
                                .lockedByAnotherInstance = true,
                                .startLevel = 0},
                      Situation{.name = "Unreadable",
                                .before = {{kSave, SaveOf(12)}},
                                .unreadable = true,
                                .startLevel = 1,
                                .after = {{kSave, {SaveOf(12)}}},
                                .savingBlocked = true},
                      Situation{
                          .name = "ForeignRoot",
                          .before = {{kSave, ForeignStream()}},
                          .startLevel = 1,
                          .after = {{kSave, {.savedLevel = 2}}, {Copy(1), {ForeignStream()}}}},
                      Situation{.name = "SecondCorruption",
                                .before = {{kSave, Garbage('b')}, {Copy(1), Garbage('a')}},
                                .startLevel = 1,
                                .after = {{kSave, {.savedLevel = 2}},
                                          {Copy(1), {Garbage('a')}},
                                          {Copy(2), {Garbage('b')}}}},
                      Situation{.name = "OnlyTheNewestCopiesStay",
                                .before = {{kSave, Garbage('f')},
                                           {Copy(1), Garbage('a')},
                                           {Copy(2), Garbage('b')},
                                           {Copy(3), Garbage('c')},
                                           {Copy(4), Garbage('d')},
                                           {Copy(5), Garbage('e')}},
                                .startLevel = 1,
                                .after = {{kSave, {.savedLevel = 2}},
                                          {Copy(2), {Garbage('b')}},
                                          {Copy(3), {Garbage('c')}},
                                          {Copy(4), {Garbage('d')}},
                                          {Copy(5), {Garbage('e')}},
                                          {Copy(6), {Garbage('f')}}}},
                      Situation{.name = "LevelBeyondTheLast",
                                .before = {{kSave, SaveOf(9999)}},
                                .startLevel = 50,
                                .after = {{kSave, {.savedLevel = 50}}}},
                      Situation{.name = "LevelBelowTheFirst",
                                .before = {{kSave, SaveOf(-7)}},
                                .startLevel = 1,
                                .after = {{kSave, {.savedLevel = 2}}}},
                      Situation{.name = "EveryNumberAtItsLimit",
                                .before = {{kSave, SaveOf(INT_MAX, INT_MAX, INT_MAX)}},
                                .startLevel = 50,
                                .after = {{kSave, {.savedLevel = 50}}}}),
    [](const auto& param) { return std::string(param.param.name); });

class ProfileLimits : public GameTest {};

TEST_F(ProfileLimits, CoinsHoldAtTheLargestCount) {
    Start().Tick(1);
    // Leaves room for one coin while three are asked for. A plain int sum would overflow, so the
    // count has to stop at INT_MAX.
    profile().m_coin = INT_MAX - 1;
    game().CreateCoinFlyNotEnoughCoin(3);
    probe().Tick(120);
    EXPECT_EQ(profile().m_coin, INT_MAX);
}

TEST_F(ProfileLimits, ASaveThatFailsLeavesTheReportSayingTheFileDiffers) {
    Start().Tick(1);
    // A folder in the file's place makes the save fail, so the profile moves on to level 2 and the
    // disk does not follow.
    fs::create_directory(SavePath());
    game().NextStage();
    probe().Tick(1);
    EXPECT_EQ(probe().Report()["saveFile"]["matchesProfile"], false);
    fs::remove(SavePath());
    game().NextStage();
    // No tick lies between the call and the report, so the save has to happen within NextStage
    // itself.
    EXPECT_EQ(probe().Report()["saveFile"]["matchesProfile"], true);
}

}  // namespace
