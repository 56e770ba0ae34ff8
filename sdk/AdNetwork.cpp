/*
 * Runs a scripted ad network: main-thread calls are journalled and turned into timed steps, and
 * Advance moves the clock, runs the steps now due and hands their notifications over for delivery.
 * Steps wait in timers_, ordered by due tick and then by request. A notification passes from there
 * to batch_ and, in a build with threads, to due_, which Deliver empties on the network thread
 * while Advance waits. Objects and timers belong to the main thread; due_ and its flags are shared
 * under lock_.
 */
#include "sdk/AdNetwork.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/platform/Background.h"
#include "sdk/AdNetworkObject.h"

namespace sdk {

namespace {

// Built on first use, so a script can be set before any network exists. Each network copies it in
// its constructor; a later change does not reach one already running.
AdNetworkScript& Scripted() {
    static AdNetworkScript script;
    return script;
}

// Every network alive, oldest first; the house-ad view and the probe read the newest.
std::mutex g_liveLock;
std::vector<AdNetwork*>& LiveNetworks() {
    static std::vector<AdNetwork*> networks;
    return networks;
}

// Indexed by the numeric value of AdPosition, so the order must match the enum, and a new position
// needs its name here too.
constexpr std::array<std::string_view, 7> kPositionNames{
    "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};

// Anything that is not one of the positions sits at the bottom.
AdPosition Known(AdPosition position) {
    // A negative value turns into a huge unsigned index and fails the size test like any other
    // stray: 6 stays Center, while 7 and -1 become Bottom. PositionName relies on this to stay
    // inside the array.
    const auto index = static_cast<std::size_t>(position);
    return index < kPositionNames.size() ? position : AdPosition::Bottom;
}

std::string PositionName(AdPosition position) {
    return std::string(kPositionNames[static_cast<std::size_t>(Known(position))]);
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

}  // namespace

void AdNetwork::Script(AdNetworkScript script) {
    Scripted() = std::move(script);
}

void AdNetwork::ResetScript() {
    Scripted() = AdNetworkScript{};
}

const AdNetworkScript& AdNetwork::CurrentScript() {
    return Scripted();
}

// The lock covers the list, not the network returned: the pointer is good only until that network
// is destroyed.
AdNetwork* AdNetwork::Live() {
    const std::lock_guard<std::mutex> hold(g_liveLock);
    return LiveNetworks().empty() ? nullptr : LiveNetworks().back();
}

AdNetwork::AdNetwork(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kJournalName), script_(Scripted()) {
    // Started in the body, once every member is constructed, because Deliver uses the lock, the
    // queue and the journal straight away.
    if constexpr (engine::Background::kThreads) {
        thread_ = std::thread([this] { Deliver(); });
    }
    const std::lock_guard<std::mutex> hold(g_liveLock);
    LiveNetworks().push_back(this);
}

AdNetwork::~AdNetwork() {
    {
        const std::lock_guard<std::mutex> hold(g_liveLock);
        auto& networks = LiveNetworks();
        networks.erase(std::remove(networks.begin(), networks.end(), this), networks.end());
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // Set under lock_, so Deliver cannot test its wait condition, miss the change and then
        // sleep through the notify. A callback already running is waited for by the join.
        stopping_ = true;
        due_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void AdNetwork::Deliver() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stopping_ || !due_.empty(); });
        if (stopping_) {
            return;
        }
        Delivery delivery = std::move(due_.front());
        due_.pop_front();
        // The entry has left due_ but its listener has not run. Without this flag Advance would
        // find the queue empty and return while the last callback was still under way.
        delivering_ = true;
        hold.unlock();
        journal_.AppendAt(delivery.tick, std::move(delivery.line));
        if (delivery.call) {
            delivery.call();
        }
        // The listener's copies go here, off the lock, as a phone SDK drops its callbacks.
        delivery = Delivery{};
        hold.lock();
        delivering_ = false;
        if (due_.empty()) {
            delivered_.notify_all();
        }
    }
}

void AdNetwork::Advance() {
    ++tick_;
    gameTick_ = StandInJournal::Now();
    // The front is read afresh on each pass, since a step may add more for the same tick. A load
    // asked for at tick 5 with afterTicks 2 is answered at 7 and queues its onLoaded notice for 7,
    // which this same loop picks up.
    while (!timers_.empty() && timers_.begin()->first.first <= tick_) {
        // Moved out and erased before it runs: a step may cancel timers of its own kind, as an
        // automatic close does through Close, which would otherwise destroy the function being
        // executed.
        Timer timer = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        timer.apply();
    }
    // Done after the loop, so a step of this tick still finds its object even when no other timer
    // holds it.
    FreeReleased();
    if (batch_.empty()) {
        return;
    }
    if constexpr (!engine::Background::kThreads) {
        // No thread to hand them to: delivered here, in order, as the thread would before
        // Advance returns. A listener may queue more; those go out at the next Advance.
        std::vector<Delivery> batch = std::move(batch_);
        batch_.clear();
        for (Delivery& delivery : batch) {
            journal_.AppendAt(delivery.tick, std::move(delivery.line));
            if (delivery.call) {
                delivery.call();
            }
        }
        return;
    }
    std::unique_lock<std::mutex> hold(lock_);
    for (Delivery& delivery : batch_) {
        due_.push_back(std::move(delivery));
    }
    batch_.clear();
    wake_.notify_one();
    delivered_.wait(hold, [this] { return stopping_ || (due_.empty() && !delivering_); });
}

// The running count makes every key unique, so nothing is lost when two steps share a tick, and
// equal ticks run in the order asked. A due tick equal to the present one runs in the current
// loop, or at the next Advance when asked for between two.
void AdNetwork::At(std::uint64_t due, AdId ad, Step step, std::function<void()> apply) {
    timers_.emplace(std::make_pair(due, timerCount_++), Timer{ad, step, std::move(apply)});
}

// An empty list of steps cancels everything the ad has pending, notices included; Destroy depends
// on that.
void AdNetwork::Cancel(AdId ad, std::initializer_list<Step> steps) {
    std::erase_if(timers_, [&](const auto& entry) {
        const Timer& timer = entry.second;
        return timer.ad == ad && (steps.size() == 0 ||
                                  std::find(steps.begin(), steps.end(), timer.step) != steps.end());
    });
}

bool AdNetwork::HasTimers(AdId ad) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [ad](const auto& entry) { return entry.second.ad == ad; });
}

// Goes through a timer rather than straight into batch_, which keeps it in order with the other
// steps and holds a released object until the notice has run. The game tick is read when the timer
// fires, so a notice asked for between two Advances carries the later one's tick.
void AdNetwork::Notify(Object& object, const char* name, std::function<void()> call,
                       nlohmann::json extra) {
    nlohmann::json line = {{"notify", name},
                           {"ad", object.id},
                           {"format", FormatName(object.format)},
                           {"unit", object.shownUnit}};
    line.update(extra);
    At(tick_, object.id, Step::Notice,
       [this, ad = object.id, line = std::move(line), call = std::move(call)]() mutable {
           batch_.push_back(Delivery{ad, gameTick_, std::move(line), std::move(call)});
       });
}

void AdNetwork::Call(const char* name, nlohmann::json line) {
    line["call"] = name;
    journal_.Append(std::move(line));
}

// Journals the call whether or not it is accepted, so callers must not journal it again. The
// pointer stays valid until the object is erased, which FreeReleased may do.
AdNetwork::Object* AdNetwork::Named(const char* call, AdId ad, nlohmann::json line) {
    line["ad"] = ad;
    const auto found = objects_.find(ad);
    Object* object = found == objects_.end() ? nullptr : found->second.get();
    if (object) {
        line["unit"] = object->shownUnit;
    }
    if (!object || object->released) {
        line["ignored"] = object ? "released" : "no such ad";
        Call(call, std::move(line));
        return nullptr;
    }
    Call(call, std::move(line));
    return object;
}

const std::string& AdNetwork::JournalUnit(const std::string& unit) {
    const auto found = journalUnits_.find(unit);
    if (found != journalUnits_.end()) {
        return found->second;
    }
    // A deployment's own ids never leave the process; ours are there to be read.
    std::string shown = unit;
    if (!unit.starts_with("house-")) {
        // Counts the outside ids already named, before this one is added: with two of them and any
        // number of house units known, the next becomes "unit-3". Entries are never removed, so a
        // unit keeps its name for the network's life.
        const auto others =
            std::count_if(journalUnits_.begin(), journalUnits_.end(),
                          [](const auto& entry) { return !entry.first.starts_with("house-"); });
        shown = "unit-" + std::to_string(others + 1);
    }
    return journalUnits_.emplace(unit, std::move(shown)).first->second;
}

void AdNetwork::Initialize(std::function<void()> done) {
    if (initialising_) {
        Call("initialize", {{"ignored", "already initialising"}});
        return;
    }
    // Never cleared, so a further call is ignored even after the first has completed.
    initialising_ = true;
    Call("initialize", nlohmann::json::object());
    if (!script_.initialiseAfterTicks) {
        return;
    }
    // Ad 0 belongs to no object, as ids start at 1, so cancelling or destroying an ad cannot take
    // this completion away.
    At(tick_ + static_cast<std::uint64_t>(*script_.initialiseAfterTicks), 0, Step::Initialise,
       [this, done = std::move(done)]() mutable {
           batch_.push_back(Delivery{0, gameTick_, {{"notify", "initialised"}}, std::move(done)});
       });
}

AdNetwork::AdId AdNetwork::Create(AdFormat format, const std::string& unit, AdPosition position,
                                  AdListener listener) {
    auto object = std::make_unique<Object>();
    object->id = nextId_++;
    object->format = format;
    object->unit = unit;
    object->shownUnit = JournalUnit(unit);
    object->listener = std::move(listener);
    object->position = Known(position);
    nlohmann::json line = {{"ad", object->id}, {"unit", object->shownUnit}};
    if (format == AdFormat::Banner) {
        line["position"] = PositionName(position);
    }
    Call(format == AdFormat::Banner         ? "createBanner"
         : format == AdFormat::Interstitial ? "createInterstitial"
                                            : "createRewarded",
         std::move(line));
    const AdId id = object->id;
    objects_.emplace(id, std::move(object));
    return id;
}

AdNetwork::AdId AdNetwork::CreateBanner(const std::string& unit, AdPosition position,
                                        AdListener listener) {
    return Create(AdFormat::Banner, unit, position, std::move(listener));
}

AdNetwork::AdId AdNetwork::CreateInterstitial(const std::string& unit, AdListener listener) {
    return Create(AdFormat::Interstitial, unit, AdPosition::Bottom, std::move(listener));
}

AdNetwork::AdId AdNetwork::CreateRewarded(const std::string& unit, AdListener listener) {
    return Create(AdFormat::Rewarded, unit, AdPosition::Bottom, std::move(listener));
}

void AdNetwork::Load(AdId ad) {
    if (Object* object = Named("load", ad)) {
        StartLoad(*object);
    }
}

// Shared by Load and a banner's own refresh. Dropping the old Expire step matters as much as
// dropping the answer: it would otherwise mark the new fill as expired.
void AdNetwork::StartLoad(Object& object) {
    // A new load answers instead of whatever the previous one had still to say.
    Cancel(object.id, {Step::Answer, Step::Expire, Step::Refresh});
    if (object.format != AdFormat::Banner) {
        // A banner keeps showing its last fill while the next one loads.
        object.loaded = false;
        object.notReady = "The ad is not loaded";
    }
    // Takes the unit's turn even when the answer is Silent. With two entries, loads one and two
    // use them in order and a third uses the second again. A silent banner load also ends its
    // refreshing, because only Answered schedules the next one.
    const AdLoadScript& load = Turn(script_.ForUnit(object.unit).loads, turns_[object.unit].loads);
    if (load.answer == AdLoadScript::Answer::Silent) {
        return;
    }
    At(tick_ + static_cast<std::uint64_t>(load.afterTicks), object.id, Step::Answer,
       [this, ad = object.id, load] {
           if (auto found = objects_.find(ad); found != objects_.end()) {
               Answered(*found->second, load);
           }
       });
}

void AdNetwork::Answered(Object& object, const AdLoadScript& load) {
    const AdListener& listener = object.listener;
    if (load.answer == AdLoadScript::Answer::Fill) {
        object.loaded = true;
        object.notReady.clear();
        Notify(object, "onLoaded", listener.onLoaded);
        if (load.expireAfterTicks) {
            At(tick_ + static_cast<std::uint64_t>(*load.expireAfterTicks), object.id, Step::Expire,
               [this, ad = object.id] {
                   if (auto found = objects_.find(ad); found != objects_.end()) {
                       found->second->loaded = false;
                       found->second->notReady = "The ad has expired";
                   }
               });
        }
    } else {
        object.loaded = false;
        object.notReady = "The ad failed to load";
        // An empty listener must stay an empty function: wrapped in a lambda it would look
        // callable to Deliver and throw when called.
        auto call = listener.onFailedToLoad
                        ? std::function<void()>(
                              [f = listener.onFailedToLoad, message = load.message] { f(message); })
                        : std::function<void()>();
        Notify(object, "onFailedToLoad", std::move(call), {{"message", load.message}});
    }
    const std::optional<int>& refresh = script_.ForUnit(object.unit).refreshAfterTicks;
    // A failure is followed by a refresh just as a fill is. A released banner gets none, since a
    // chain of refreshes would keep a timer pending and the object would never be freed.
    if (object.format == AdFormat::Banner && refresh && !object.released) {
        // At least one tick ahead: with a refresh of 0 and a load answered after 0 ticks, the loop
        // in Advance would never run out of due steps.
        At(tick_ + static_cast<std::uint64_t>(std::max(*refresh, 1)), object.id, Step::Refresh,
           [this, ad = object.id] {
               if (auto found = objects_.find(ad); found != objects_.end()) {
                   StartLoad(*found->second);
               }
           });
    }
}

bool AdNetwork::IsLoaded(AdId ad) const {
    const auto found = objects_.find(ad);
    return found != objects_.end() && !found->second->released && found->second->loaded;
}

void AdNetwork::Show(AdId ad) {
    Object* object = Named("show", ad);
    if (!object) {
        return;
    }
    if (object->format == AdFormat::Banner) {
        // Set even before a fill; Banner also asks for loaded, so the view appears once the load
        // is answered.
        object->visible = true;
    } else {
        ShowFullScreen(*object);
    }
}

void AdNetwork::Hide(AdId ad) {
    if (Object* object = Named("hide", ad); object && object->format == AdFormat::Banner) {
        object->visible = false;
    }
}

void AdNetwork::SetPosition(AdId ad, AdPosition position) {
    Object* object = Named("setPosition", ad, {{"position", PositionName(position)}});
    if (object && object->format == AdFormat::Banner) {
        object->position = Known(position);
    }
}

void AdNetwork::PressBanner() {
    const std::optional<BannerAdView> banner = Banner();
    if (!banner) {
        Call("pressBanner", {{"ignored", "no banner on screen"}});
        return;
    }
    Object& object = *objects_.at(banner->ad);
    Call("pressBanner", {{"ad", object.id}, {"unit", object.shownUnit}});
    Notify(object, "onOpening", object.listener.onOpening);
}

std::optional<BannerAdView> AdNetwork::Banner() const {
    // The newest banner wins the strip when an owner shows two.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        const Object& object = *it->second;
        if (object.format == AdFormat::Banner && object.visible && object.loaded) {
            return BannerAdView{object.id, object.shownUnit, object.position};
        }
    }
    return std::nullopt;
}

void AdNetwork::Destroy(AdId ad) {
    if (!Named("destroy", ad)) {
        return;
    }
    Cancel(ad, {});
    // Frees the screen for another full-screen ad. No onClosed follows, as the ad's notifications
    // are being dropped.
    if (presented_ == ad) {
        presented_ = 0;
    }
    // A notification can have left timers_ already, so the later queues are searched too; due_
    // needs the lock because the network thread takes from it.
    std::erase_if(batch_, [ad](const Delivery& delivery) { return delivery.ad == ad; });
    {
        const std::lock_guard<std::mutex> hold(lock_);
        std::erase_if(due_, [ad](const Delivery& delivery) { return delivery.ad == ad; });
    }
    objects_.erase(ad);
}

void AdNetwork::Release(AdId ad) {
    Object* object = Named("release", ad);
    if (!object) {
        return;
    }
    object->released = true;
    // A dropped banner view stops refreshing; what was already asked still answers.
    Cancel(ad, {Step::Refresh});
    // May erase the object at once when nothing is pending, so the pointer above must not be used
    // after this.
    FreeReleased();
}

void AdNetwork::FreeReleased() {
    // A presented ad is kept even without timers, because OnScreen and the closing steps look it
    // up by id and expect to find it.
    std::erase_if(objects_, [this](const auto& entry) {
        const Object& object = *entry.second;
        return object.released && object.id != presented_ && !HasTimers(object.id);
    });
}

}  // namespace sdk
