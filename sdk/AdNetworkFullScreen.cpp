// The full-screen half of the ad network stand-in: presenting interstitial and rewarded ads,
// their countdown and reward, and the viewer that closes them.
#include "sdk/AdNetwork.h"
#include "sdk/AdNetworkObject.h"

namespace sdk {

namespace {

// Binds the message to the listener's function by copy, so the result does not depend on the ad
// object still existing at delivery. An empty function stays empty, and the notification is then
// journalled without a call.
std::function<void()> WithMessage(const std::function<void(const std::string&)>& call,
                                  std::string message) {
    if (!call) {
        return {};
    }
    return [call, message = std::move(message)] { call(message); };
}

}  // namespace

void AdNetwork::ShowFullScreen(Object& object) {
    const AdListener& listener = object.listener;
    // Tested before anything is changed: a show refused here leaves the ad's fill and the unit's
    // place in its show script as they were.
    if (presented_ != 0) {
        const std::string message = "Another ad is already on screen";
        Notify(object, "onFailedToShow", WithMessage(listener.onFailedToShow, message),
               {{"message", message}});
        return;
    }
    if (!object.loaded) {
        Notify(object, "onFailedToShow", WithMessage(listener.onFailedToShow, object.notReady),
               {{"message", object.notReady}});
        return;
    }
    // A full-screen ad is shown once, whether it then opens or fails.
    object.loaded = false;
    object.notReady = "The ad has already been shown";
    // A late expiry would replace the reason just set, and a second show would then report the
    // wrong one.
    Cancel(object.id, {Step::Expire});
    const AdShowScript& show = Turn(script_.ForUnit(object.unit).shows, turns_[object.unit].shows);
    if (show.failToShow) {
        Notify(object, "onFailedToShow", WithMessage(listener.onFailedToShow, *show.failToShow),
               {{"message", *show.failToShow}});
        return;
    }
    object.show = show;
    object.opened = false;
    object.watched = false;
    // Claimed now rather than at opening, so a second show is refused during the opening delay,
    // while OnScreen still reports nothing until Open runs.
    presented_ = object.id;
    At(tick_ + static_cast<std::uint64_t>(show.openAfterTicks), object.id, Step::Open,
       [this, ad = object.id] {
           if (auto found = objects_.find(ad); found != objects_.end() && presented_ == ad) {
               Open(*found->second);
           }
       });
}

void AdNetwork::Open(Object& object) {
    object.opened = true;
    object.openedAt = tick_;
    Notify(object, "onOpening", object.listener.onOpening);
    const AdShowScript& show = object.show;
    if (object.format == AdFormat::Rewarded) {
        // Scheduled before the viewer's own close, so a close due the same tick comes after.
        At(tick_ + static_cast<std::uint64_t>(show.watchTicks), object.id, Step::Countdown,
           [this, ad = object.id] {
               // The lookup cannot miss: Destroy cancels this step with the object, and
               // FreeReleased spares the presented ad.
               Object& watching = *objects_.at(ad);
               watching.watched = true;
               if (watching.show.reward == AdShowScript::Reward::BeforeClose) {
                   Notify(watching, "onEarnedReward", watching.listener.onEarnedReward);
               }
           });
    }
    // Without a value no close is scheduled, and the ad stays up until CloseFullScreen,
    // FinishFullScreen or Destroy ends it.
    if (show.closeAfterTicks) {
        At(tick_ + static_cast<std::uint64_t>(*show.closeAfterTicks), object.id, Step::AutoClose,
           [this, ad = object.id] { Close(*objects_.at(ad)); });
    }
}

void AdNetwork::Close(Object& object) {
    presented_ = 0;
    object.opened = false;
    // Needed when the close comes early: a leftover countdown could still grant a reward after a
    // skip, and a leftover automatic close would clear presented_ under whichever ad came next.
    Cancel(object.id, {Step::Countdown, Step::AutoClose});
    Notify(object, "onClosed", object.listener.onClosed);
    // Closed before the countdown ran out: a skip, and no reward whatever the script says.
    if (object.format == AdFormat::Rewarded && object.watched &&
        object.show.reward == AdShowScript::Reward::AfterClose) {
        // Asked for after the onClosed notice, so the reward follows it even with no delay. Closed
        // between Advances at tick 20 with a delay of 0, both are due at 20 and go out in the next
        // Advance, onClosed first.
        At(tick_ + static_cast<std::uint64_t>(object.show.rewardDelayTicks), object.id,
           Step::Reward, [this, ad = object.id] {
               Object& rewarded = *objects_.at(ad);
               Notify(rewarded, "onEarnedReward", rewarded.listener.onEarnedReward);
           });
    }
}

AdNetwork::Object* AdNetwork::OnScreen() const {
    if (presented_ == 0) {
        return nullptr;
    }
    // Relies on presented_ always naming a stored object, which Destroy keeps true by resetting
    // it.
    Object& object = *objects_.at(presented_);
    return object.opened ? &object : nullptr;
}

void AdNetwork::CloseFullScreen() {
    Object* object = OnScreen();
    if (!object) {
        Call("closeFullScreen", {{"ignored", "nothing on screen"}});
        return;
    }
    Call("closeFullScreen", {{"ad", object->id}, {"unit", object->shownUnit}});
    Close(*object);
}

void AdNetwork::FinishFullScreen() {
    Object* object = OnScreen();
    if (!object) {
        Call("finishFullScreen", {{"ignored", "nothing on screen"}});
        return;
    }
    Call("finishFullScreen", {{"ad", object->id}, {"unit", object->shownUnit}});
    // Does the countdown's work on the spot. If the countdown has already run, this is skipped, so
    // a reward due before closing is not given twice; one due after closing is left to Close,
    // which needs watched to be set.
    if (object->format == AdFormat::Rewarded && !object->watched) {
        Cancel(object->id, {Step::Countdown});
        object->watched = true;
        if (object->show.reward == AdShowScript::Reward::BeforeClose) {
            Notify(*object, "onEarnedReward", object->listener.onEarnedReward);
        }
    }
    Close(*object);
}

std::optional<FullScreenAdView> AdNetwork::FullScreen() const {
    const Object* object = OnScreen();
    if (!object) {
        return std::nullopt;
    }
    FullScreenAdView view;
    view.ad = object->id;
    view.format = object->format;
    view.unit = object->shownUnit;
    // Measured in Advances, not game ticks: an ad opened at 12 and viewed at 15 has been shown for
    // 3.
    view.shownTicks = static_cast<int>(tick_ - object->openedAt);
    view.watchTicks = object->format == AdFormat::Rewarded ? object->show.watchTicks : 0;
    view.watched = object->watched;
    return view;
}

}  // namespace sdk
