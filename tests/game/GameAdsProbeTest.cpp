// What the probe tells and does about ads: the "ads" report, the ad events, the "ad" steps,
// the default network of a headless run and --ads-script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "launcher/CommandLine.h"
#include "probe/Scenario.h"
#include "support/GameProbe.h"

namespace {

using engine_test::PrintTo;

using nlohmann::json;
using testing::HasSubstr;

TEST(GameAdsProbeSteps, AnAdStepTakesOneOfItsThreeActionsAndNothingElse) {
    struct Case {
        json step;
        bool valid;
    };
    // The refused steps cover three mistakes: an unknown action, a value that is not a string, and
    // a valid action with an extra key.
    for (const Case& c : {Case{{{"ad", "finish"}}, true}, Case{{{"ad", "skip"}}, true},
                          Case{{{"ad", "pressBanner"}}, true}, Case{{{"ad", "close"}}, false},
                          Case{{{"ad", 1}}, false}, Case{{{"ad", "finish"}, {"max", 3}}, false}}) {
        if (c.valid) {
            // ReadStep returns a variant, so it is not enough that nothing is thrown: the step
            // must also be read as an AdStep.
            EXPECT_TRUE(std::holds_alternative<inkguard::AdStep>(inkguard::ReadStep(c.step)))
                << c.step;
        } else {
            EXPECT_THROW(inkguard::ReadStep(c.step), inkguard::ProbeError) << c.step;
        }
    }
}

class GameAdsProbeTest : public testing_support::GameTest {};

TEST_F(GameAdsProbeTest, AdStepsNeedAnAdOnScreen) {
    // The game runs for 120 ticks without an ad being opened, so each action, the banner press
    // included, has nothing to act on and must throw.
    Start().Tick(120);
    for (const char* action : {"finish", "skip", "pressBanner"}) {
        EXPECT_THROW(probe().RunStep({{"ad", action}}), inkguard::ProbeError) << action;
    }
}

// --ads-script on the command line: read before the game starts, refused in one line.
struct ScriptCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // The file's text; null: the path is the data folder itself.
    const char* text;
    // The expected exit status: 0 for a script that is accepted, 2 for one that is refused.
    int exit;
    // A part of the error line that points at the cause, such as the offending key; not looked at
    // when the exit status is 0.
    const char* says;
};

class GameAdsScriptOption : public testing::TestWithParam<ScriptCase> {
protected:
    // Every test gets its own folder, which holds the script, the report and the profile, and
    // which also serves as the path in the folder case.
    testing_support::TempFolder data_;
};

TEST_P(GameAdsScriptOption, IsReadBeforeTheGameStartsAndRefusedInOneLine) {
    const ScriptCase& c = GetParam();
    std::string file = data_.path().string();
    if (c.text) {
        file = (data_.path() / "ads.json").string();
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // the file closed before the command line reads it.
        std::ofstream(file) << c.text;
    }
    const std::string report = (data_.path() / "report.json").string();
    // A named string, like the others, because argv stores only the c_str() pointers and these
    // must stay valid through RunCommandLine. The folder itself is not created here, which the
    // last check relies on.
    const std::string dataDir = (data_.path() / "profile").string();
    std::vector<const char*> argv{"inkguard", "--headless",  "--data-dir",   dataDir.c_str(),
                                  "--ticks",  "120",         "--ads-script", file.c_str(),
                                  "--report", report.c_str()};
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    engine::LogCapture log;
    // Runs in this process with its own streams, so the exit status and the error text can be
    // checked directly.
    const int status = inkguard::RunCommandLine(argv, INKGUARD_TEST_ASSETS, {in, out, err});
    EXPECT_EQ(status, c.exit) << err.str();
    if (c.exit == 0) {
        EXPECT_EQ(err.str(), "");
        std::ifstream written(report);
        // With a null initialiseAfterTicks the network is still not initialised after the run's
        // 120 ticks, which the report has to show.
        EXPECT_FALSE(json::parse(written)["ads"]["adapter"]["inited"]) << "its script was used";
        return;
    }
    const std::string told = err.str();
    EXPECT_THAT(told, HasSubstr(c.says));
    // One newline means one line: neither a usage text nor a second message may follow the error.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    // The profile folder serves as the evidence: it must not exist after a refused script.
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "the game never started";
}

// One accepted script, then refusals from the outside in: a path that is no file, text that does
// not parse, a key that is not known, and a known key with a negative value.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameAdsScriptOption,
    testing::Values(
        ScriptCase{"AScriptIsUsed", R"({"initialiseAfterTicks": null})", 0, ""},
        ScriptCase{"AFolderIsRefused", nullptr, 2, "is a folder"},
        ScriptCase{"TextThatIsNotJsonIsRefused", R"({"units": )", 2, "ads script"},
        ScriptCase{"AnUnknownKeyIsRefused", R"({"units": {}, "colour": 1})", 2, "colour"},
        ScriptCase{"ABadTickCountIsRefused",
                   R"({"units": {"*": {"loads": [{"answer": "fill", "afterTicks": -1}]}}})", 2,
                   "afterTicks"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
