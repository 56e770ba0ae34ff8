#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// How the ad network stand-in answers, per ad unit. Times are game ticks (60 a second).
//
// As JSON (the probe's --ads-script, tests' fixtures):
//   {"initialiseAfterTicks": 2,              // null: initialisation never completes
//    "units": {
//      "*": {...},                           // every unit the script does not name
//      "house-rewarded": {
//        "loads": [{"answer": "fill", "afterTicks": 30, "expireAfterTicks": 3600},
//                  {"answer": "fail", "afterTicks": 10, "message": "No fill"},
//                  {"answer": "silent"}],     // each load takes the next; the last repeats
//        "shows": [{"closeAfterTicks": 400, "reward": "afterClose", "rewardDelayTicks": 30,
//                   "watchTicks": 300},
//                  {"failToShow": "Ad was already used"}],
//        "refreshAfterTicks": 1800}}}       // banners: load again by themselves
// Keys it does not know are errors; a bad entry is dropped with an error naming its path.
struct AdLoadScript {
    enum class Answer { Fill, Fail, Silent };
    Answer answer = Answer::Fill;
    int afterTicks = 30;
    std::string message = "No fill";
    // A filled ad stops counting as loaded this long after it loaded; never when absent.
    std::optional<int> expireAfterTicks;
};

struct AdShowScript {
    enum class Reward {
        // The reward notification comes when the countdown runs out, before the close.
        BeforeClose,
        // It comes rewardDelayTicks after the close of a watched ad.
        AfterClose,
        Never
    };
    // Set: the show fails with this message instead of opening.
    std::optional<std::string> failToShow;
    int openAfterTicks = 1;
    // The countdown of a rewarded ad; interstitials ignore it.
    int watchTicks = 300;
    // The viewer closes it by itself this long after it opened; absent: the ad stays until
    // CloseFullScreen or FinishFullScreen (the player, the probe, a test).
    std::optional<int> closeAfterTicks;
    Reward reward = Reward::BeforeClose;
    int rewardDelayTicks = 30;
};

struct AdUnitScript {
    std::vector<AdLoadScript> loads = {AdLoadScript{}};
    std::vector<AdShowScript> shows = {AdShowScript{}};
    std::optional<int> refreshAfterTicks;
};

struct AdNetworkScript {
    std::optional<int> initialiseAfterTicks = 1;
    std::map<std::string, AdUnitScript, std::less<>> units;
    // Used for every unit not in `units`.
    AdUnitScript otherUnits;

    const AdUnitScript& ForUnit(std::string_view unit) const;

    // `fileName` names the text in the errors.
    static AdNetworkScript Read(std::string_view text, const std::string& fileName,
                                std::vector<std::string>& errors);
};

}  // namespace sdk
