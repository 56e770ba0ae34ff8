/*
 * Supplies the ad network's script for a probe run, built in or read from a file, and plays the
 * viewer's part on the live network. What goes wrong is thrown as a ProbeError with a short
 * message. ActOnAd looks at what is on screen before it acts, so a step that comes too early or
 * too late fails with a reason.
 */
#include "probe/AdsScript.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "probe/ProbeError.h"
#include "sdk/AdNetwork.h"

namespace inkguard {

namespace {

// After the reward of a watched rewarded ad: long enough that the reward comes first, short
// enough that a headless run does not wait noticeably.
constexpr int kClosesAfterCountdown = 30;

// One line whatever the error holds.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

sdk::AdNetworkScript HeadlessAdsScript() {
    sdk::AdNetworkScript script;
    sdk::AdShowScript show;
    // Counted on from the show's own countdown: with watchTicks at 300 the ad would close at tick
    // 330.
    show.closeAfterTicks = show.watchTicks + kClosesAfterCountdown;
    show.reward = sdk::AdShowScript::Reward::BeforeClose;
    script.otherUnits.shows = {show};
    return script;
}

sdk::AdNetworkScript ReadAdsScriptFile(const std::filesystem::path& file) {
    const std::string name = Excerpt(file.string());
    std::error_code error;
    // Some platforms open a folder as a stream and fail only on reading, so folders are ruled out
    // first. A missing file passes this test and is reported by the open below.
    if (std::filesystem::is_directory(file, error)) {
        throw ProbeError("the ads script " + name + " is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ProbeError("cannot open the ads script " + name + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is asked because the output stream also reports failure for an empty file,
    // which should go on to the reader.
    if (in.bad()) {
        throw ProbeError("cannot read the ads script " + name);
    }
    std::vector<std::string> errors;
    sdk::AdNetworkScript script = sdk::AdNetworkScript::Read(text.str(), name, errors);
    if (!errors.empty()) {
        // The reader's errors begin with the file's name.
        std::string message = "ads script " + Excerpt(OneLine(errors.front()), 3 * kExcerptLength);
        // With three errors the message ends in "(and 2 more)".
        if (errors.size() > 1) {
            message += " (and " + std::to_string(errors.size() - 1) + " more)";
        }
        throw ProbeError(message);
    }
    return script;
}

void ActOnAd(AdStep::Action action) {
    sdk::AdNetwork* network = sdk::AdNetwork::Live();
    if (!network) {
        throw ProbeError("no ad network is running");
    }
    if (action == AdStep::Action::PressBanner) {
        if (!network->Banner()) {
            throw ProbeError("no banner is on screen to press");
        }
        network->PressBanner();
        return;
    }
    if (!network->FullScreen()) {
        throw ProbeError("no full-screen ad is on screen to " +
                         std::string(action == AdStep::Action::Finish ? "finish" : "skip"));
    }
    if (action == AdStep::Action::Finish) {
        network->FinishFullScreen();
    } else {
        // Every action other than PressBanner and Finish ends here, so a new one needs its own
        // branch above.
        network->CloseFullScreen();
    }
}

}  // namespace inkguard
