// What the command line and its scenarios end in: the exit status, and the one line that says
// why when the game refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/SafeArea.h"
#include "launcher/CommandLine.h"
#include "support/TempFolder.h"

namespace {

using testing::HasSubstr;

// Longer than this, a message has quoted too much of its input.
constexpr std::size_t kShortMessage = 300;

struct Case {
    const char* name;
    // After the program name; "{data}" stands for the run's own data folder. Leading
    // NAME=value entries set the environment for the run, as a shell would.
    std::vector<std::string> args;
    // Standard input, read by --script -.
    std::string input;
    // In the table below, 0 is a finished run, 1 a run that failed on its way, such as an until
    // that ran out or a window that could not be shown, and 2 input that was refused.
    int exit;
    // Words of the one line that says why; empty when there is nothing to say.
    std::string says;
};

void PrintTo(const Case& run, std::ostream* out) {
    *out << run.name;
}

// The text is inserted as it stands, several steps separated by commas, so a row can also pass
// steps that the game must refuse. A single wait of 1 becomes {"steps": [{"wait": 1}]}.
std::string Steps(const std::string& steps) {
    return R"({"steps": [)" + steps + "]}";
}

// The brackets balance, so the text is valid JSON and can be refused for its depth alone.
// Nested(3) gives {"steps": [[[[]]]]}.
std::string Nested(std::size_t depth) {
    return Steps(std::string(depth, '[') + std::string(depth, ']'));
}

// The data folder is given in each of these runs, so what they write goes to the test's own
// folder.
std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--data-dir", "{data}"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Must stay above kCases: objects in one source file are initialised in order of definition, and
// the table copies this one.
const std::vector<std::string> kScript = Headless({"--script", "-"});

// The window, on SDL's video driver of that name.
std::vector<std::string> InWindow(const std::string& videoDriver) {
    // The setting has to come first, because Run stops looking for settings at the first ordinary
    // argument. With no --headless, the run goes on to try for a window.
    return {"SDL_VIDEODRIVER=" + videoDriver, "--data-dir", "{data}"};
}

// name, arguments, standard input, exit status, what the line says
const Case kCases[] = {
    {"AGoodScenarioIsDone", kScript,
     Steps(R"({"call": "GameControler.NextStage"}, {"until": "state == WAITINGDRAW", "max": 5})"),
     0, ""},
    {"AnUntilThatRunsOutFails", kScript, Steps(R"({"until": "state == END", "max": 1})"), 1, ""},
    {"AFolderAsTheScriptIsRefused", Headless({"--script", "{data}"}), "", 2, "is a folder"},
    {"AMissingScriptIsRefused", Headless({"--script", "{data}/missing.json"}), "", 2,
     "cannot open the script"},
    {"TextThatIsNotJsonIsRefused", kScript, R"({"steps": [{"wait": 1})", 2, "not valid JSON"},
    {"ANumberBeyondDoubleIsRefused", kScript, Steps(R"({"wait": 1e400})"), 2, "number overflow"},
    {"DeepNestingIsRefusedNotRecursedInto", kScript, Nested(100'000), 2, "deeper than 64 levels"},
    {"AWaitBeyondThirtyTwoBitsIsRefusedNotWrapped", kScript, Steps(R"({"wait": 4294967306})"), 2,
     R"("wait" takes a whole number of ticks from 0 to 864000)"},
    {"ANegativeMaxIsRefused", kScript, Steps(R"({"until": "state == END", "max": -5})"), 2,
     R"("max" takes a whole number of ticks from 1)"},
    {"AFractionalMaxIsRefusedNotTruncated", kScript,
     Steps(R"({"until": "state == END", "max": 1.5})"), 2,
     R"("max" takes a whole number of ticks from 1)"},
    {"ACoordinateBeyondFloatIsRefused", kScript, Steps(R"({"press": [1e39, 0]})"), 2,
     "finite coordinates"},
    {"AStepWithTwoVerbsIsRefused", kScript,
     Steps(R"({"wait": 1, "call": "GameControler.NextStage"})"), 2,
     R"(one verb, and this one has "call" and "wait")"},
    {"AHugeStepIsQuotedByAShortExcerpt", kScript,
     Steps(R"({"wait": 1, "note": ")" + std::string(1'000'000, 'x') + R"("})"), 2,
     R"(step 1 {"note":"xxx)"},
    {"AStepTheGameCannotCarryOutIsNamedByNumber", kScript,
     Steps(R"({"wait": 1}, {"call": "GameControler.Fly"})"), 2,
     R"(step 2: "GameControler" has no operation "Fly")"},
    {"TicksBeyondFourHoursAreRefused", Headless({"--ticks", "864001"}), "", 2, "--ticks"},
    {"TicksBeyondThirtyTwoBitsAreRefused", Headless({"--ticks", "4294967306"}), "", 2, "--ticks"},
    {"AScreenBeyondItsLimitIsRefused", Headless({"--screen", "30000x30000"}), "", 2,
     "--screen takes WIDTHxHEIGHT, each from 1 to 8192"},
    {"NoVideoDriverMeansNoWindow", InWindow("no-such-driver"), "", 1, "No display for the window"},
    // What SDL falls back to when no X11 or Wayland display answers.
    {"AVideoDriverThatShowsNothingMeansNoWindow", InWindow("offscreen"), "", 1, "shows nothing"},
    {"AnUnknownLanguageIsRefused", Headless({"--language", "Klingon"}), "", 2,
     "--language: takes a language name such as English"},
    {"ARegionOfThreeLettersIsRefused", Headless({"--region", "CHN"}), "", 2,
     "--region: takes two letters"},
    {"AnUnknownReachabilityIsRefused", Headless({"--reachability", "wifi"}), "", 2,
     "--reachability: takes none, lan or mobile"},
    {"DeviceOptionsAreTaken",
     Headless({"--language", "en_GB", "--region", "gb", "--reachability", "none", "--ticks", "1"}),
     "", 0, ""},
    {"AReportIntoAFolderIsRefused", Headless({"--ticks", "0", "--report", "{data}"}), "", 2,
     "cannot write the report"},
    {"ASafeAreaOfThreeInsetsIsRefused", Headless({"--safe-area", "0,132,0"}), "", 2,
     "--safe-area: takes L,T,R,B: pixels from 0 to 8192"},
    {"ANegativeSafeAreaInsetIsRefused", Headless({"--safe-area", "0,-132,0,102"}), "", 2,
     "--safe-area: takes L,T,R,B"},
    {"ASafeAreaIsTaken", Headless({"--safe-area", "0,132,0,102", "--ticks", "1"}), "", 0, ""},
    {"AContactSheetOntoAFolderIsRefused", Headless({"--contact-sheet", "{data}"}), "", 2,
     "cannot write the contact sheet"},
    {"AContactSheetInAFolderThatIsNotThereIsRefused",
     Headless({"--contact-sheet", "{data}/no/such/folder/sheet.png"}), "", 2,
     "cannot write the contact sheet"},
    {"ALevelSheetInAFolderThatIsNotThereIsRefused",
     Headless({"--level-sheet", "{data}/nowhere/levels.png"}), "", 2,
     "cannot write the level sheet"},
    {"ABadLevelSheetIsRefusedBeforeAnyContactSheetIsDrawn",
     Headless({"--contact-sheet", "{data}/sheet.png", "--level-sheet", "{data}"}), "", 2,
     "cannot write the level sheet"},
};

// Sets a variable of the environment while alive, and puts back what was there.
class ScopedVariable {
public:
    // Expects NAME=value and splits at the first equals sign. "SDL_VIDEODRIVER=offscreen" gives a
    // name of 15 characters and a value from position 16. Without an equals sign, the second
    // substr would throw std::out_of_range.
    explicit ScopedVariable(const std::string& setting)
        : name_(setting.substr(0, setting.find('='))) {
        if (const char* old = std::getenv(name_.c_str())) {
            // Copied into a string at once, since the setenv below may invalidate the pointer
            // getenv returned.
            old_ = old;
        }
        setenv(name_.c_str(), setting.substr(name_.size() + 1).c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            // A variable that did not exist is removed again, not left behind as an empty one,
            // which a program can tell apart.
            unsetenv(name_.c_str());
        }
    }
    // A copy would put the old value back a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

// The dash test keeps an option written as --name=value from being taken for a setting.
bool IsSetting(const std::string& arg) {
    return !arg.starts_with('-') && arg.find('=') != std::string::npos;
}

// The table's rows come through TEST_P. The TEST_F tests on this fixture have no parameter, so
// they must not call GetParam and hand Run a Case of their own.
class CommandLineTest : public testing::TestWithParam<Case> {
protected:
    // What the player is told: the console's errors and the errors logged.
    std::string Run(const Case& run, int& status) {
        // Lives until Run returns, so the settings hold during the call and are undone afterwards.
        // The pointers are needed because a ScopedVariable can be neither copied nor moved.
        std::vector<std::unique_ptr<ScopedVariable>> environment;
        std::vector<std::string> args{"inkguard"};
        for (std::string arg : run.args) {
            // A size of 1 means just the program name is there, so settings are recognised until
            // the first ordinary argument; a later word with an equals sign is passed on
            // unchanged.
            if (args.size() == 1 && IsSetting(arg)) {
                environment.push_back(std::make_unique<ScopedVariable>(arg));
                continue;
            }
            if (const auto at = arg.find("{data}"); at != std::string::npos) {
                // 6 is the length of "{data}". The rest of the argument stays, so
                // "{data}/sheet.png" becomes a file in the folder; a second placeholder in one
                // argument would not be replaced.
                arg.replace(at, 6, data_.path().string());
            }
            args.push_back(std::move(arg));
        }
        // Filled after args is complete, because a growing vector moves its strings and would
        // leave these pointers dangling. For the same reason args must not change before the call
        // returns.
        std::vector<const char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        std::istringstream in(run.input);
        std::ostringstream out;
        std::ostringstream err;
        // In place before the call, so that errors logged during the run are caught.
        engine::LogCapture log;
        status = inkguard::RunCommandLine(argv, INKGUARD_TEST_ASSETS, {in, out, err});
        std::string told = err.str();
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) {
                // Each logged error gets its own line break, so counting line breaks in the result
                // counts messages from both sources. Lower levels are left out.
                told += line.text + "\n";
            }
        }
        return told;
    }

    // GoogleTest builds a new fixture for each test, so each starts with a folder of its own,
    // while several calls of Run within one test share it.
    testing_support::TempFolder data_;
};

TEST_P(CommandLineTest, EndsInItsExitStatusAndSaysWhyInOneShortLine) {
    const Case& run = GetParam();
    int status = -1;
    const std::string told = Run(run, status);
    EXPECT_EQ(status, run.exit) << told;
    // A row without words demands silence, even when the status is not 0, as for the until that
    // runs out.
    if (run.says.empty()) {
        EXPECT_EQ(told, "");
        return;
    }
    EXPECT_THAT(told, HasSubstr(run.says));
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    // This is what the row with a note of a million characters is for: quoting the whole step
    // would still contain the expected words but fail here.
    EXPECT_LT(told.size(), kShortMessage) << told;
}

TEST_F(CommandLineTest, ASecondGameOnTheSameDataFolderIsRefusedAndTouchesNothing) {
    // Held in a local until the test ends, so the run below finds the folder taken.
    const engine::FolderLock first = engine::FolderLock::Acquire(data_.path());
    ASSERT_EQ(first.status(), engine::FolderLock::Status::Held);
    int status = -1;
    // Run does not look at the exit status or the words of the Case, so they are checked by hand
    // here.
    const std::string told = Run({"SecondInstance", Headless({"--ticks", "1"}), "", 2, ""}, status);
    EXPECT_EQ(status, 2);
    EXPECT_THAT(told, HasSubstr("is in use by another Inkguard"));
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
        files.push_back(entry.path().filename().string());
    }
    // The lock file that the first holder put there is the sole entry, so the refused run left no
    // save or other file behind.
    EXPECT_EQ(files, std::vector<std::string>{engine::FolderLock::kFileName});
}

TEST_F(CommandLineTest, TheSafeAreaGivenIsTheOneInForceAndARunWithoutOneHasNone) {
    int status = -1;
    Run({"Notched", Headless({"--safe-area", "0,132,0,102", "--ticks", "1"}), "", 0, ""}, status);
    ASSERT_EQ(status, 0);
    // The option's order is left, top, right, bottom, and the insets are still readable after the
    // run has ended.
    EXPECT_EQ(engine::Screen::safeAreaInsets(), (engine::SafeAreaInsets{0, 132, 0, 102}));
    // The order of the two runs matters: this one has to clear the insets left by the first, which
    // a plain run on its own would not show.
    Run({"Plain", Headless({"--ticks", "1"}), "", 0, ""}, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(engine::Screen::safeAreaInsets(), engine::SafeAreaInsets{});
}

INSTANTIATE_TEST_SUITE_P(Inputs, CommandLineTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             // GoogleTest uses this as part of the test's name, so a new row needs
                             // a unique name of letters, digits or underscores.
                             return param.param.name;
                         });

}  // namespace
