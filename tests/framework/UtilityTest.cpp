// The framework's network and storage helpers.
#include "framework/services/Utility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "support/GameProbe.h"

namespace {

using engine::NetworkReachability;
using Tamsel::Utility;

// Checks the file name taken from a URL with a plain table, then the network, save path and device
// id helpers inside a started game. Those tests override the device's reachability or the data
// folder and read the answer back through Utility. Utility keeps state between calls, so the
// fixture resets it before the game starts and again after each test.
struct FilenameCase {
    // A missing url is a case of its own. In name, a missing value means that no usable file name
    // may be returned.
    std::optional<std::string> url;
    std::optional<std::string> name;
};

TEST(UtilityTest, TheFileNameIsThePlainNameAtTheEndOfTheUrlsPath) {
    // The query and the fragment are cut off before the last slash is looked for, so
    // clip.mp4?token=abc/def gives clip.mp4 and not def. Names that could lead out of a folder,
    // such as .. or one with backslashes, are refused, as are a control character and a name of
    // 256 characters. Text without a slash gives no name.
    const FilenameCase cases[] = {
        {"https://cdn.example/promo/clip.mp4", "clip.mp4"},
        {"https://cdn.example/promo/clip.mp4?token=abc/def", "clip.mp4"},
        {"https://cdn.example/promo/clip.mp4#t=3", "clip.mp4"},
        {"https://cdn.example/a/b/c/image.png?x=1?y=2", "image.png"},
        {"relative/name.json", "name.json"},
        {"/name", "name"},
        {"name-without-slash", std::nullopt},
        {"https://cdn.example/promo/", std::nullopt},
        {"https://cdn.example/..", std::nullopt},
        {"https://cdn.example/.", std::nullopt},
        {"https://cdn.example/..?x=1", std::nullopt},
        {"https://cdn.example/a\\..\\..\\evil", std::nullopt},
        {"https://cdn.example/bad\nname", std::nullopt},
        {"https://cdn.example/" + std::string(256, 'a'), std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const FilenameCase& c : cases) {
        // An absent url must not be dereferenced for the failure message.
        EXPECT_EQ(Utility::GetUrlFilename(c.url), c.name) << (c.url ? *c.url : "(absent)");
    }
}

class UtilityGameTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        // The reset comes before Start so that the game does not begin with an answer kept from an
        // earlier test.
        Utility::Reset();
        Start();
    }
    void TearDown() override { Utility::Reset(); }
};

TEST_F(UtilityGameTest, InternetIsAnyReachabilityTheDeviceReports) {
    const std::pair<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& [reachability, internet] : cases) {
        // HasInternet follows each override at once, unlike the delayed variant tested next.
        engine::Device::OverrideReachability(reachability);
        EXPECT_EQ(Utility::HasInternet(), internet) << engine::EnumName(reachability);
    }
}

// The first call asks the device and gets true. At 2.5 s the device is offline but the kept answer
// is still true. At 3.5 s the three seconds are over, the device is asked again, and the answer
// turns false.
TEST_F(UtilityGameTest, TheDelayedAnswerIsAskedAgainOnlyEveryThreeSeconds) {
    engine::Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Utility::DelayHasInternet());
    engine::Device::OverrideReachability(NetworkReachability::NotReachable);
    probe().Tick(150);  // 2.5 s
    EXPECT_TRUE(Utility::DelayHasInternet());
    probe().Tick(60);  // 3.5 s
    EXPECT_FALSE(Utility::DelayHasInternet());
    engine::Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // An offline answer is held just like an online one: the network is back, but the device was
    // asked only a moment ago.
    EXPECT_FALSE(Utility::DelayHasInternet());
}

TEST_F(UtilityGameTest, TheSavePathIsTheDataFolderWithASlash) {
    const std::string path = Utility::GetSavePath();
    EXPECT_EQ(path, data_.path().string() + "/");
    // Comparing addresses checks that the call returns a reference to one stored string and not a
    // new one each time.
    EXPECT_EQ(&Utility::GetSavePath(), &Utility::GetSavePath());
}

TEST_F(UtilityGameTest, TheDeviceIdIsTheEnginesAndStaysTheSame) {
    const std::string id = Utility::GetUDID();
    EXPECT_TRUE(engine::Device::IsUniqueIdentifier(id)) << id;
    EXPECT_EQ(id, engine::Device::UniqueIdentifier());
    EXPECT_EQ(Utility::GetUDID(), id);
}

TEST_F(UtilityGameTest, AnotherDataFolderGetsItsOwnPathAndId) {
    // These are copies, because GetSavePath returns a reference and its text may be different once
    // the folder changes.
    const std::string firstPath = Utility::GetSavePath();
    const std::string firstId = Utility::GetUDID();
    testing_support::TempFolder other;
    // The folder changes without a Utility reset, so the path and the id must follow the folder by
    // themselves.
    engine::DataFolder::Override(other.path());
    EXPECT_EQ(Utility::GetSavePath(), other.path().string() + "/");
    EXPECT_NE(Utility::GetUDID(), firstId);
    // Returning to the fixture's folder must also bring back its path, so the second folder's
    // answer may not stick.
    engine::DataFolder::Override(data_.path());
    EXPECT_EQ(Utility::GetSavePath(), firstPath);
}

}  // namespace
