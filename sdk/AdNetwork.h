#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/AdNetworkScript.h"
#include "sdk/StandInJournal.h"

namespace sdk {

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdFormat { Banner, Interstitial, Rewarded };

// What one ad object tells its owner. Every notification is called on the network's own
// thread, never on the main thread; an empty function is simply not called.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    // A full-screen ad opened, or the player pressed a banner.
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onEarnedReward;
    std::function<void(const std::string& message)> onFailedToShow;
};

// The full-screen ad on screen, as the window's house-ad card and the probe see it.
struct FullScreenAdView {
    std::uint64_t ad = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    // Ticks since it opened, and the ticks a rewarded ad must be watched to earn its reward.
    int shownTicks = 0;
    int watchTicks = 0;
    // The reward has been earned (the countdown ran out, or the viewer finished it).
    bool watched = false;
};

struct BannerAdView {
    std::uint64_t ad = 0;
    std::string unit;
    AdPosition position = AdPosition::Bottom;
};

// Stand-in for a phone's ad network SDK: initialisation with a completion, banner views,
// interstitial and rewarded ads, each loaded, shown and answered the way the current
// AdNetworkScript says, per ad unit.
//
// Threads. Calls come from the main thread. The network has one thread of its own on which it
// delivers every notification and the initialisation completion, as a phone SDK does; the
// owner hands them on to the main thread itself. Its clock is the game's tick: Advance(), once
// per tick on the main thread, hands the notifications due by then to the network thread and
// returns once they have been delivered, so runs stay deterministic while the hand-over is
// real. A listener must not wait on the main thread (it would deadlock Advance). What a script
// says happens N ticks after a call happens in the N-th Advance after it (the next one for
// 0); N ticks after something the network did itself, N Advances after that one (0: in the
// same Advance, after it). Notifications of one Advance are delivered in the order they fell
// due. A build without threads (engine/platform/Background.h) starts no network thread and
// delivers them on the main thread inside Advance, in the same order.
//
// Scripts go per unit, not per object: each load of any object of a unit takes the unit's
// next load entry, each show its next show entry, so an owner that makes a fresh object after
// a failure meets the next answer.
//
// Journal. Every call is one line of `ads-network.jsonl` in the data folder ({"call": ...}),
// every notification one more ({"notify": ...}) written on the network thread with the game
// tick of the Advance that delivered it. Units whose id starts with "house-" (the shipped and
// test units) are written as they are; any other id belongs to a real deployment and is
// written as "unit-N", N counting distinct ids from 1; the views below name units the same
// way. A call on an unknown, destroyed or released object is journalled as ignored and does
// nothing else.
//
// The destructor cancels everything not yet delivered and joins the thread.
class AdNetwork {
public:
    static constexpr const char* kJournalName = "ads-network.jsonl";
    using AdId = std::uint64_t;

    // Reads the current script (see Script()).
    explicit AdNetwork(const std::filesystem::path& dataFolder);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // `done` runs on the network thread when the script's initialisation completes (never,
    // if the script says so). A second call is journalled and ignored.
    void Initialize(std::function<void()> done);

    // Ad objects. Creating one asks nothing yet; Load starts its load per the unit's script.
    // A Load while one is pending replaces it (the earlier answer never comes). A full-screen
    // ad is not loaded while it loads again; a banner keeps its last fill until the next.
    AdId CreateBanner(const std::string& unit, AdPosition position, AdListener listener);
    AdId CreateInterstitial(const std::string& unit, AdListener listener);
    AdId CreateRewarded(const std::string& unit, AdListener listener);
    void Load(AdId ad);
    // Loaded, not yet shown and not expired. False for an unknown or destroyed object.
    bool IsLoaded(AdId ad) const;
    // Banner: makes it visible (when loaded). Interstitial, rewarded: presents it; opening
    // (or a failure to show) follows on the network thread, then the viewer decides. A
    // full-screen show fails (onFailedToShow, saying why) while another is presented (from
    // its Show until its close), when the ad is not loaded, or as the script says; every show
    // of a loaded ad uses it up, failed or not.
    void Show(AdId ad);
    void Hide(AdId ad);
    void SetPosition(AdId ad, AdPosition position);
    // Gone: nothing more is delivered for it, even what was already due.
    void Destroy(AdId ad);
    // The owner drops its reference without destroying it, as a garbage-collected SDK object
    // is dropped: what it has already started is still delivered, then it is freed.
    void Release(AdId ad);

    // The network's clock; main thread, once per tick. See the class comment.
    void Advance();

    // The viewer, main thread: the window's close control, the probe's steps and tests.
    // Close: the close control. A rewarded ad closed before its countdown ends is a skip.
    void CloseFullScreen();
    // Watches the rest of a rewarded ad's countdown at once, then closes it.
    void FinishFullScreen();
    // Presses the visible banner (its opening notification follows). Closing and finishing
    // take the ad off the screen at once; the notifications of all three come with the next
    // Advance. Each is journalled as ignored when there is nothing to act on.
    void PressBanner();

    // What is on screen; main thread.
    std::optional<FullScreenAdView> FullScreen() const;
    std::optional<BannerAdView> Banner() const;

    const StandInJournal& journal() const { return journal_; }

    // The live network, for the window's house-ad view and the probe; null when none.
    static AdNetwork* Live();

    // The answers of networks made from now on; main thread.
    static void Script(AdNetworkScript script);
    static void ResetScript();
    static const AdNetworkScript& CurrentScript();

private:
    struct Object;
    struct Delivery {
        // 0 for the initialisation completion.
        AdId ad = 0;
        std::uint64_t tick = 0;
        nlohmann::json line;
        std::function<void()> call;
    };
    enum class Step {
        Initialise,
        Answer,
        Expire,
        Refresh,
        Open,
        Countdown,
        AutoClose,
        Reward,
        Notice
    };
    struct Timer {
        AdId ad = 0;
        Step step = Step::Notice;
        std::function<void()> apply;
    };
    // How far each unit has gone through its script: loads and shows taken.
    struct Turns {
        std::size_t loads = 0;
        std::size_t shows = 0;
    };

    // Main thread. `apply` runs inside the Advance whose clock reaches `due` (the next one for
    // a time already past), after the steps due before it.
    void At(std::uint64_t due, AdId ad, Step step, std::function<void()> apply);
    void Cancel(AdId ad, std::initializer_list<Step> steps);
    bool HasTimers(AdId ad) const;
    // Queues a notification of `object` (its listener's member `call`) for this tick.
    void Notify(Object& object, const char* name, std::function<void()> call,
                nlohmann::json extra = nlohmann::json::object());
    void Call(const char* name, nlohmann::json line);
    // The object a call names, or null with the call journalled as ignored.
    Object* Named(const char* call, AdId ad, nlohmann::json line = nlohmann::json::object());
    AdId Create(AdFormat format, const std::string& unit, AdPosition position, AdListener listener);
    void StartLoad(Object& object);
    void Answered(Object& object, const AdLoadScript& load);
    void ShowFullScreen(Object& object);
    void Open(Object& object);
    void Close(Object& object);
    void FreeReleased();
    Object* OnScreen() const;
    const std::string& JournalUnit(const std::string& unit);
    void Deliver();

    StandInJournal journal_;
    const AdNetworkScript script_;
    std::map<AdId, std::unique_ptr<Object>> objects_;
    std::map<std::string, Turns, std::less<>> turns_;
    std::map<std::string, std::string, std::less<>> journalUnits_;
    AdId nextId_ = 1;
    // The network's clock: Advance calls so far.
    std::uint64_t tick_ = 0;
    // The game's tick at the current Advance, which notifications are journalled with.
    std::uint64_t gameTick_ = 0;
    // Pending steps by the tick they fall due, then in the order they were asked for.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Timer> timers_;
    std::uint64_t timerCount_ = 0;
    bool initialising_ = false;
    // The full-screen ad presented, from its Show until it closes (opening or on screen).
    AdId presented_ = 0;
    // The notifications of the Advance under way, handed over together at its end.
    std::vector<Delivery> batch_;

    // Shared with the network thread, under lock_.
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable delivered_;
    std::deque<Delivery> due_;
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Scripts the network while alive; back to the defaults after.
class ScopedAdNetworkScript {
public:
    explicit ScopedAdNetworkScript(AdNetworkScript script) { AdNetwork::Script(std::move(script)); }
    ~ScopedAdNetworkScript() { AdNetwork::ResetScript(); }
    ScopedAdNetworkScript(const ScopedAdNetworkScript&) = delete;
    ScopedAdNetworkScript& operator=(const ScopedAdNetworkScript&) = delete;
};

}  // namespace sdk
