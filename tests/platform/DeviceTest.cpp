// The device services: locale, reachability, the installation id, the package id, addresses.
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataFolder.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null `value` unsets the variable. The old value is copied into a string because the
    // pointer from getenv may stop being valid once the environment changes.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, not left as an empty string.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, which differs from being set to "".
    std::optional<std::string> old_;
};

// Every test starts and ends as a desktop run without overrides.
class DeviceTest : public ::testing::Test {
protected:
    // Cleaning before the test as well drops overrides or a remembered id left by tests that do
    // not use this fixture.
    void SetUp() override { TearDown(); }
    void TearDown() override {
        Device::ResetOverrides();
        Device::SetHeadless(false);
        Device::ForgetUniqueIdentifier();
    }
};

// An empty `language` means that the name must give no locale at all; `region` is then not
// compared.
struct PosixCase {
    const char* name;
    std::optional<std::string> language;
    std::string region;
};

TEST(DeviceLocaleTest, PosixLocaleNamesGiveLanguageAndRegion) {
    // The encoding after the dot and the modifier after the @ are dropped, so "zh_CN.UTF-8" gives
    // zh and CN. A numeric region is left out but its language stays: "es_419.UTF-8" gives es with
    // no region. "C" and "POSIX" name no language, with or without an encoding.
    const PosixCase cases[] = {
        {"zh_CN.UTF-8", "zh", "CN"},
        {"pt_BR@euro", "pt", "BR"},
        {"en", "en", ""},
        {"de-AT", "de", "AT"},
        {"sr_RS@latin", "sr", "RS"},
        {"es_419.UTF-8", "es", ""},
        {"C", std::nullopt, ""},
        {"POSIX", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"C.UTF-8", std::nullopt, ""},
        {"12_34", std::nullopt, ""},
        {"toolong_US", std::nullopt, ""},
    };
    for (const PosixCase& c : cases) {
        const std::optional<Locale> locale = Device::ParsePosixLocale(c.name);
        // Stops the test on a mismatch, so that `*c.language` below is read only when it holds a
        // value.
        ASSERT_EQ(locale.has_value(), c.language.has_value()) << c.name;
        if (locale) {
            EXPECT_EQ(locale->language, *c.language) << c.name;
            EXPECT_EQ(locale->region, c.region) << c.name;
        }
    }
}

struct LanguageCase {
    Locale locale;
    SystemLanguage language;
};

TEST(DeviceLocaleTest, ChineseIsToldApartByRegionAndCodesIgnoreCase) {
    // For zh the region decides: CN and SG are simplified, TW, HK and MO traditional, and none or
    // another one gives plain Chinese. The region alone decides nothing: xx with CN stays Unknown.
    // "iw" is the older code for Hebrew.
    const LanguageCase cases[] = {
        {{"zh", "CN"}, SystemLanguage::ChineseSimplified},
        {{"zh", "sg"}, SystemLanguage::ChineseSimplified},
        {{"ZH", "TW"}, SystemLanguage::ChineseTraditional},
        {{"zh", "HK"}, SystemLanguage::ChineseTraditional},
        {{"zh", "MO"}, SystemLanguage::ChineseTraditional},
        {{"zh", ""}, SystemLanguage::Chinese},
        {{"zh", "US"}, SystemLanguage::Chinese},
        {{"en", "US"}, SystemLanguage::English},
        {{"nb", "NO"}, SystemLanguage::Norwegian},
        {{"iw", ""}, SystemLanguage::Hebrew},
        {{"xx", "CN"}, SystemLanguage::Unknown},
        {{"", ""}, SystemLanguage::Unknown},
    };
    for (const LanguageCase& c : cases) {
        EXPECT_EQ(Device::LanguageOf(c.locale), c.language)
            << c.locale.language << "-" << c.locale.region;
    }
}

TEST(DeviceLocaleTest, EngineLanguageValuesAreTheStoredOnes) {
    // The numbers are pinned because stored data holds them: inserting or reordering enumerators
    // would change what an old value means.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(EnumName(SystemLanguage::Unknown), "Unknown");
}

TEST_F(DeviceTest, TheSystemLocaleFollowsTheEnvironment) {
    // SDL reads these before LANG; without them both sources agree on LANG.
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv messages("LC_MESSAGES", nullptr);
    const ScopedEnv language("LANGUAGE", nullptr);
    const ScopedEnv lang("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Device::Region(), "TW");
}

TEST_F(DeviceTest, OverridesWinUntilReset) {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv messages("LC_MESSAGES", nullptr);
    const ScopedEnv language("LANGUAGE", nullptr);
    const ScopedEnv lang("LANG", "de_DE.UTF-8");
    // The environment stays German throughout, so Chinese and CN can only come from the overrides,
    // and German and DE after the reset only from the environment.
    Device::OverrideLanguage(SystemLanguage::ChineseSimplified);
    Device::OverrideRegion("CN");
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Device::Region(), "CN");
    Device::ResetOverrides();
    EXPECT_EQ(Device::Language(), SystemLanguage::German);
    EXPECT_EQ(Device::Region(), "DE");
}

TEST_F(DeviceTest, AHeadlessRunHasNoNetworkUnlessTold) {
    Device::SetHeadless(true);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    // NotReachable comes last, after two reachable values, so it too must come from the override
    // and not merely be the headless default seen again.
    for (NetworkReachability told :
         {NetworkReachability::ReachableViaLocalAreaNetwork,
          NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::NotReachable}) {
        Device::OverrideReachability(told);
        EXPECT_EQ(Device::InternetReachability(), told) << EnumName(told);
    }
}

TEST_F(DeviceTest, ADesktopRunAsksItsInterfaces) {
    // The answer depends on the machine running the test, so the two calls are compared with each
    // other and not with a fixed value. SetUp has already cleared the headless flag and the
    // overrides.
    EXPECT_EQ(Device::InternetReachability(), Device::InterfaceReachability());
}

TEST_F(DeviceTest, ReachabilityIsReadFromAnyThread) {
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    NetworkReachability seen = NetworkReachability::NotReachable;
    // The join ends the thread before `seen` is read, so the plain variable needs no lock. It
    // starts with a different value from the one expected, so a thread that wrote nothing would
    // show.
    std::thread([&] { seen = Device::InternetReachability(); }).join();
    EXPECT_EQ(seen, NetworkReachability::ReachableViaLocalAreaNetwork);
}

class DeviceIdTest : public DeviceTest {
protected:
    // The base clears the remembered id first; then the data folder is pointed at this test's own,
    // so no id of the real installation is read or replaced.
    void SetUp() override {
        DeviceTest::SetUp();
        DataFolder::Override(folder_.path());
    }
    fs::path IdFile() const { return folder_.path() / "device-id"; }
    // Returns the whole file, line ends included, and an empty string when it cannot be opened.
    std::string FileText() const {
        std::ifstream in(IdFile());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    testing_support::TempFolder folder_;
};

TEST_F(DeviceIdTest, IsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(Device::IsUniqueIdentifier(id)) << id;
    EXPECT_EQ(FileText(), id);
    // Without this the second call could answer from memory; now the same id has to come from the
    // file.
    Device::ForgetUniqueIdentifier();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(DeviceIdTest, EachDataFolderHasItsOwn) {
    const std::string first = Device::UniqueIdentifier();
    testing_support::TempFolder other;
    // The id is not forgotten by hand here: the change of folder alone must be enough to get
    // another one.
    DataFolder::Override(other.path());
    EXPECT_NE(Device::UniqueIdentifier(), first);
}

TEST_F(DeviceIdTest, AMalformedFileIsReplacedAndLogged) {
    // An id is exactly 32 lower-case hexadecimal digits. The third entry has 31, the fourth has 32
    // but in capitals, the fifth has 33.
    const char* contents[] = {"",
                              "garbage",
                              "0123456789abcdef0123456789abcde",
                              "0123456789ABCDEF0123456789ABCDEF",
                              "0123456789abcdef0123456789abcdef0",
                              "\x01\x02\xff"};
    for (const char* content : contents) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before it is read. The previous round left a valid id there, which truncation removes
        // even when the content is empty.
        std::ofstream(IdFile(), std::ios::trunc) << content;
        Device::ForgetUniqueIdentifier();
        // A new capture each round, so the warning must come from this content and not from an
        // earlier one.
        const LogCapture log;
        const std::string id = Device::UniqueIdentifier();
        EXPECT_TRUE(Device::IsUniqueIdentifier(id)) << content;
        EXPECT_EQ(FileText(), id) << content;
        EXPECT_TRUE(log.Contains("device id file", LogLevel::Warning)) << content;
    }
}

TEST_F(DeviceIdTest, AFileEndingInANewlineIsKept) {
    const std::string written = "00112233445566778899aabbccddeeff";
    // A newline at the end, as an editor may add, must not count as malformed, or the installation
    // would lose its id.
    std::ofstream(IdFile()) << written << "\n";
    EXPECT_EQ(Device::UniqueIdentifier(), written);
}

TEST_F(DeviceIdTest, AnIdThatCannotBeStoredLastsForTheRunAndIsLogged) {
    // A folder in the file's place can be neither read nor overwritten as a file, whatever rights
    // the test runs with.
    fs::create_directory(IdFile());
    const LogCapture log;
    const std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(Device::IsUniqueIdentifier(id));
    EXPECT_TRUE(log.Contains("Cannot store the device id", LogLevel::Error));
    // Nothing was stored, so an equal id can only come from memory.
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_TRUE(fs::is_directory(IdFile()));
}

TEST(DevicePackageTest, IsOneDottedIdentifier) {
    const std::string_view id = Device::PackageIdentifier();
    EXPECT_NE(id.find('.'), std::string_view::npos) << id;
    EXPECT_EQ(id.find_first_of(" /\"'"), std::string_view::npos) << id;
}

struct UrlCase {
    const char* url;
    bool openable;
};

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesAreOpened) {
    const UrlCase cases[] = {
        {"https://play.example/store/apps/details?id=com.tamsel.inkguard", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://example.com/a;b&c=$(d)", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/\x7f", false},
        {"https://exa\\mple.com", false},
        {"--help", false},
        {"", false},
    };
    // Headless, so that the accepted addresses do not start a browser on the machine running the
    // tests.
    Device::SetHeadless(true);
    for (const UrlCase& c : cases) {
        std::vector<nlohmann::json> seen;
        const TraceListener listener([&](std::string_view kind, const nlohmann::json& detail) {
            if (kind == "open-url") {
                seen.push_back(detail);
            }
        });
        EXPECT_EQ(Device::IsOpenableUrl(c.url), c.openable) << c.url;
        // The return value tells whether the address was accepted, not whether something opened:
        // in this headless run `opened` is false even for accepted ones.
        EXPECT_EQ(Device::OpenURL(c.url), c.openable) << c.url;
        // One event for the two calls together, and refused addresses are traced too. It is an
        // ASSERT because `seen[0]` is read next.
        ASSERT_EQ(seen.size(), 1u) << c.url;
        EXPECT_EQ(seen[0]["refused"], !c.openable) << c.url;
        EXPECT_EQ(seen[0]["opened"], false) << c.url;
    }
}

TEST_F(DeviceTest, AnOverlongAddressIsRefused) {
    Device::SetHeadless(true);
    // The address is well formed apart from its 5020 characters, so only its length can be the
    // reason for refusing it.
    EXPECT_FALSE(Device::OpenURL("https://example.com/" + std::string(5000, 'a')));
}

}  // namespace
}  // namespace engine
