// How the ad network stand-in reads its script: strict JSON, errors that name the place, bad
// entries left out and everything else kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/AdNetworkScript.h"

namespace {

using sdk::AdLoadScript;
using sdk::AdNetworkScript;
using sdk::AdShowScript;

// One text to read, the errors it must cause and a check of the script that results. An empty
// error list is stricter than a filled one: it demands that there are no errors at all.
struct ScriptCase {
    const char* name;
    std::string text;
    // Each expected error must appear in this order, as a part of the error's text.
    std::vector<std::string> errors;
    std::function<void(const AdNetworkScript&)> check;
};

// Default-made entries supply the expected values, so the tests follow a changed default and need
// no numbers of their own.
const AdLoadScript kDefaultLoad;
const AdShowScript kDefaultShow;

void HasDefaults(const AdNetworkScript& script) {
    EXPECT_EQ(script.initialiseAfterTicks, 1);
    EXPECT_TRUE(script.units.empty());
    // A failed assert leaves only this function, not the calling test, but that is enough to
    // protect the loads[0] below.
    ASSERT_EQ(script.otherUnits.loads.size(), 1u);
    EXPECT_EQ(script.otherUnits.loads[0].afterTicks, kDefaultLoad.afterTicks);
    EXPECT_FALSE(script.otherUnits.refreshAfterTicks);
}

TEST(AdNetworkScriptTest, ReadsWhatIsRightAndNamesWhereEachProblemIs) {
    const ScriptCase cases[] = {
        {"every key of a unit",
         R"({"initialiseAfterTicks": 2, "units": {
               "*": {"loads": [{"answer": "fail", "afterTicks": 4, "message": "No fill"}]},
               "house-rewarded": {
                 "loads": [{"answer": "fill", "afterTicks": 30, "expireAfterTicks": 3600},
                           {"answer": "silent"}],
                 "shows": [{"closeAfterTicks": 400, "reward": "afterClose",
                            "rewardDelayTicks": 30, "watchTicks": 300, "openAfterTicks": 0},
                           {"failToShow": "Ad was already used"}],
                 "refreshAfterTicks": 1800}}})",
         {},
         [](const AdNetworkScript& script) {
             EXPECT_EQ(script.initialiseAfterTicks, 2);
             const auto& unit = script.ForUnit("house-rewarded");
             ASSERT_EQ(unit.loads.size(), 2u);
             EXPECT_EQ(unit.loads[0].answer, AdLoadScript::Answer::Fill);
             EXPECT_EQ(unit.loads[0].afterTicks, 30);
             // An optional compared with a plain number is unequal when it is empty, so this also
             // proves that the value was read.
             EXPECT_EQ(unit.loads[0].expireAfterTicks, 3600);
             EXPECT_EQ(unit.loads[1].answer, AdLoadScript::Answer::Silent);
             ASSERT_EQ(unit.shows.size(), 2u);
             EXPECT_EQ(unit.shows[0].closeAfterTicks, 400);
             EXPECT_EQ(unit.shows[0].reward, AdShowScript::Reward::AfterClose);
             EXPECT_EQ(unit.shows[0].rewardDelayTicks, 30);
             EXPECT_EQ(unit.shows[0].watchTicks, 300);
             EXPECT_EQ(unit.shows[0].openAfterTicks, 0);
             EXPECT_EQ(unit.shows[1].failToShow, "Ad was already used");
             EXPECT_EQ(unit.refreshAfterTicks, 1800);
             // "*" answers for every unit the script does not name.
             EXPECT_EQ(&script.ForUnit("house-banner"), &script.otherUnits);
             // at() throws on an empty list, which GoogleTest reports as a failure of the test.
             EXPECT_EQ(script.otherUnits.loads.at(0).answer, AdLoadScript::Answer::Fail);
             EXPECT_EQ(script.otherUnits.loads.at(0).afterTicks, 4);
         }},
        {"initialisation that never completes",
         R"({"initialiseAfterTicks": null})",
         {},
         [](const AdNetworkScript& script) { EXPECT_FALSE(script.initialiseAfterTicks); }},
        {"an unknown key at the top, the rest still read",
         R"({"initialiseAfterTick": 5, "units": {"house-a": {"refreshAfterTicks": 9}}})",
         {"ads.json: unknown key \"initialiseAfterTick\""},
         [](const AdNetworkScript& script) {
             // The misspelt key carried 5, so a 1 here shows that its value was not taken for the
             // real key. The 9 below shows that reading went on after the error.
             EXPECT_EQ(script.initialiseAfterTicks, 1);
             EXPECT_EQ(script.ForUnit("house-a").refreshAfterTicks, 9);
         }},
        {"an unknown key drops its entry and keeps the others",
         R"({"units": {"house-a": {"loads": [{"answer": "fail", "after": 3},
                                             {"answer": "fill", "afterTicks": 7}]}}})",
         {R"(ads.json at "units.house-a.loads[0]": unknown key "after")",
          R"(ads.json at "units.house-a.loads[0]": entry dropped)"},
         [](const AdNetworkScript& script) {
             const auto& loads = script.ForUnit("house-a").loads;
             // The first entry is dropped and the second moves up to index 0; its 7 ticks tell
             // which of the two was kept.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_EQ(loads[0].afterTicks, 7);
         }},
        {"ticks below zero, past four hours, fractional or as text",
         R"({"units": {"house-a": {"shows": [{"watchTicks": -1}, {"watchTicks": 864001},
              {"openAfterTicks": 1.5}, {"closeAfterTicks": "30"},
              {"rewardDelayTicks": 18446744073709551615}, {"watchTicks": 864000}]}}})",
         {R"("units.house-a.shows[0].watchTicks": expected a whole number of ticks from 0 to 864000, found -1)",
          R"("units.house-a.shows[1].watchTicks": expected a whole number of ticks)",
          R"("units.house-a.shows[2].openAfterTicks": expected a whole number of ticks)",
          R"("units.house-a.shows[3].closeAfterTicks": expected a whole number of ticks)",
          R"("units.house-a.shows[4].rewardDelayTicks": expected a whole number of ticks)"},
         [](const AdNetworkScript& script) {
             const auto& shows = script.ForUnit("house-a").shows;
             // Five of the six entries are refused. The one kept sits exactly on the upper bound,
             // so 864000 is allowed and 864001 is not. The value 18446744073709551615 is 2^64 - 1,
             // which must be refused as it stands and not be narrowed to an int first.
             ASSERT_EQ(shows.size(), 1u);
             EXPECT_EQ(shows[0].watchTicks, 864000);
         }},
        {"answers and rewards by name only",
         R"({"units": {"house-a": {"loads": [{"answer": "Fill"}],
                                   "shows": [{"reward": 1}]}}})",
         {R"("units.house-a.loads[0].answer": expected one of "fill", "fail", "silent")",
          R"("units.house-a.loads": no usable entry; the default applies)",
          R"("units.house-a.shows[0].reward": expected one of "beforeClose", "afterClose", "never")"},
         [](const AdNetworkScript& script) {
             const auto& unit = script.ForUnit("house-a");
             // "Fill" with a capital is not an accepted name, so the list is left with no usable
             // entry and one default load takes its place. The same happens to the shows, where
             // the reward was given as a number.
             ASSERT_EQ(unit.loads.size(), 1u);
             EXPECT_EQ(unit.loads[0].answer, kDefaultLoad.answer);
             ASSERT_EQ(unit.shows.size(), 1u);
             EXPECT_EQ(unit.shows[0].reward, kDefaultShow.reward);
         }},
        {"lists that are empty or not lists, units that are not objects",
         R"({"units": {"house-a": {"loads": [], "shows": {"watchTicks": 3}},
                       "house-b": 7, "house-c": {"loads": [3]}}})",
         {R"("units.house-a.loads": expected a list of at least one entry, found an empty list)",
          R"("units.house-a.shows": expected a list of at least one entry, found object)",
          R"("units.house-b": expected an object, found number; unit dropped)",
          R"("units.house-c.loads[0]": expected an object, found number; entry dropped)"},
         [](const AdNetworkScript& script) {
             // An empty list is treated like one without usable entries: a single default load
             // stands in, so a unit does not end up with no loads.
             EXPECT_EQ(script.ForUnit("house-a").loads.size(), 1u);
             // Comparing addresses proves that the dropped unit left no entry of its own behind
             // and that ForUnit falls back to the shared one.
             EXPECT_EQ(&script.ForUnit("house-b"), &script.otherUnits);
             EXPECT_EQ(script.ForUnit("house-c").loads.size(), 1u);
         }},
        {"a deployment's own unit id is never named in an error",
         R"({"units": {"house-a": {}, "ca-app-pub-3940256099942544/6300978111":
                                      {"refreshAfterTicks": -5}}})",
         {R"(ads.json at "units[0].refreshAfterTicks": expected a whole number of ticks)"},
         [](const AdNetworkScript& script) {
             // The error gives a position in place of the id, and the refused -5 leaves the field
             // empty.
             EXPECT_FALSE(
                 script.ForUnit("ca-app-pub-3940256099942544/6300978111").refreshAfterTicks);
         }},
        {"a message and a show failure must be text",
         R"({"units": {"house-a": {"loads": [{"answer": "fail", "message": 404}],
                                   "shows": [{"failToShow": true}, {"failToShow": null}]}}})",
         {R"("units.house-a.loads[0].message": expected text, found number)",
          R"("units.house-a.shows[0].failToShow": expected text, found boolean)"},
         [](const AdNetworkScript& script) {
             const auto& shows = script.ForUnit("house-a").shows;
             // The assert comes first because the next line reads shows[0].
             ASSERT_EQ(shows.size(), 1u);
             EXPECT_FALSE(shows[0].failToShow);
         }},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const AdNetworkScript script = AdNetworkScript::Read(c.text, "ads.json", errors);
        // `next` counts the expected errors found so far and moves on only when the one now due
        // appears. For expected A, B the errors A, X, B give 2 and pass, while B, A give 1 and
        // fail. Further errors in between are accepted.
        std::size_t next = 0;
        for (const std::string& error : errors) {
            if (next < c.errors.size() && error.find(c.errors[next]) != std::string::npos) {
                ++next;
            }
            // This holds for each error of each case, not only for the case about unit ids.
            EXPECT_EQ(error.find("ca-app-pub"), std::string::npos) << error;
        }
        // The text after this check is built only when it fails. Then `next` is below the size, so
        // the index names the first expected error that is missing. With no expected errors both
        // sides are 0 and the empty list is not indexed.
        EXPECT_EQ(next, c.errors.size())
            << "missing: " << c.errors[std::min(next, c.errors.size() - 1)]
            << "\nall: " << testing::PrintToString(errors);
        // The count above cannot notice surplus errors, so a case that expects none needs this
        // check of its own.
        if (c.errors.empty()) {
            EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
        }
        // Runs even if the errors did not match, so one run shows both kinds of problem.
        c.check(script);
    }
}

TEST(AdNetworkScriptTest, TextThatIsNotAnObjectGivesTheDefaultsAndOneError) {
    // The list and the number are valid JSON of the wrong kind. The comment and the trailing comma
    // would get past a lenient reader. The bytes 0xff and 0xfe never occur in UTF-8.
    const std::pair<const char*, std::string> cases[] = {
        {"a list", "[]"},
        {"a number", "42"},
        {"no JSON at all", "fill after 30"},
        {"nothing", ""},
        {"JSON with a comment", "{\"units\": {} /* all default */}"},
        {"a trailing comma", "{\"initialiseAfterTicks\": 3,}"},
        {"nested far too deep", std::string(200, '[') + std::string(200, ']')},
        {"bytes that are not text", std::string("{\"units\": \"\xff\xfe\"}")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A new list for each case, so that the count of one below covers this text alone.
        std::vector<std::string> errors;
        const AdNetworkScript script = AdNetworkScript::Read(text, "ads.json", errors);
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the error begins with the name of the source.
        EXPECT_EQ(errors[0].rfind("ads.json", 0), 0u) << errors[0];
        // Nothing read before the problem may remain: the text with the trailing comma sets 3
        // ticks, yet initialiseAfterTicks must be the default 1.
        HasDefaults(script);
    }
}

}  // namespace
