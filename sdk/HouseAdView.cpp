/*
 * Draws the ads the live network reports, as a banner strip and a full-screen card. Awake builds
 * both once, hidden and with their promotion texts empty, and keeps refs to the parts that change.
 * Update then copies the network's state onto them, so the view holds no ad state of its own.
 * Presses go the other way: the button listeners tell the network, and what that changes shows at
 * the next Update. The object names given in Awake are also the lookup paths of the show
 * functions, so the two must change together.
 */
#include "sdk/HouseAdView.h"

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/HouseAdArt.h"

namespace sdk {

namespace {

using namespace house_art;

constexpr float kSafeMargin = 40.0f;
constexpr const char* kInterstitialHint = "Close it to play on";
constexpr glm::vec2 kCardSize{900.0f, 1300.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};

// The one anchor serves as the point on the parent and as the strip's own pivot, so {1, 1} puts
// the strip's top right corner on the parent's. The offset then moves it in canvas units.
struct Placement {
    glm::vec2 anchor;
    glm::vec2 offset;
};

// Where the strip sits for each position, in AdPosition's order: flush with the top or
// bottom edge, inside the side margins.
constexpr std::array<Placement, 7> kBannerPlacements{{
    {{0.5f, 1.0f}, {0.0f, 0.0f}},
    {{0.5f, 0.0f}, {0.0f, 0.0f}},
    {{0.0f, 1.0f}, {kSafeMargin, 0.0f}},
    {{1.0f, 1.0f}, {-kSafeMargin, 0.0f}},
    {{0.0f, 0.0f}, {kSafeMargin, 0.0f}},
    {{1.0f, 0.0f}, {-kSafeMargin, 0.0f}},
    {{0.5f, 0.5f}, {0.0f, 0.0f}},
}};

// Both promotions' art under `parent`, one group each, the one in use shown.
void BothArts(engine::SceneObject& parent, bool compact) {
    // The numbers match PromotionIndex, and ShowArt finds the groups by these names.
    for (int promotion = 0; promotion < 2; ++promotion) {
        engine::SceneObject& art =
            Part(parent, promotion == 0 ? "Skins" : "Levels", glm::vec2(0.0f), glm::vec2(1.0f));
        Art(art, promotion, compact);
    }
}

// Needs a parent that BothArts has filled, since both groups are looked up and used directly.
// Switching between two ready groups means no art is built again when the ad changes.
void ShowArt(engine::SceneObject& parent, std::uint64_t ad) {
    const int promotion = PromotionIndex(ad);
    parent.Find("Skins")->SetActive(promotion == 0);
    parent.Find("Levels")->SetActive(promotion == 1);
}

// Looks the network up at the press instead of holding a pointer from Awake, so a press with no
// live network does nothing.
void PressBanner() {
    if (AdNetwork* network = AdNetwork::Live()) {
        network->PressBanner();
    }
}

void CloseFullScreen() {
    if (AdNetwork* network = AdNetwork::Live()) {
        network->CloseFullScreen();
    }
}

}  // namespace

std::string HouseAdView::CountdownText(const FullScreenAdView& ad) {
    if (ad.format != AdFormat::Rewarded) {
        return "";
    }
    // Checked before the ticks, so an earned reward is announced whatever the counters say.
    if (ad.watched) {
        return "Reward earned";
    }
    // Ticks past the watch time count as 0 left. At 60 ticks a second, adding 59 before the
    // division rounds up: 61 ticks left give 120 / 60 = 2 s, 60 give 119 / 60 = 1 s, and 0 give 0
    // s.
    const int left = std::max(ad.watchTicks - ad.shownTicks, 0);
    return "Reward in " + std::to_string((left + 59) / 60) + " s";
}

void HouseAdView::Awake() {
    engine::SceneObject& self = sceneObject();

    // Entry 1, bottom centre, is only a starting place: ShowBanner sets the position each time it
    // shows a banner.
    engine::SceneObject& banner =
        Pinned(self, "Banner", kBannerPlacements[1].anchor, kBannerPlacements[1].offset,
               {kBannerWidth, kBannerHeight});
    Panel(banner, kPanel, 32.0f);
    banner.AddComponent<engine::Button>().AddListener(PressBanner);
    Badge(banner, kTopLeft, {24.0f, -24.0f}, {84.0f, 56.0f});
    BothArts(Pinned(banner, "Art", {0.0f, 0.5f}, {130.0f, 0.0f}, {80.0f, 124.0f}), true);
    engine::SceneObject& line =
        Pinned(banner, "Text", {0.0f, 0.5f}, {240.0f, 0.0f}, {540.0f, kBannerHeight});
    bannerText_ = &Text(line, "", 40.0f, true, kOutline, engine::TextAlignment::MiddleLeft);
    bannerText_->wrap = true;
    engine::SceneObject& action =
        Pinned(banner, "Action", {1.0f, 0.5f}, {-24.0f, 0.0f}, {180.0f, 100.0f});
    // Only the look of a button: the listener sits on the whole strip, so this panel is no raycast
    // target of its own.
    Panel(action, kPrimary, 40.0f).raycastTarget = false;
    Text(Part(action, "Text", glm::vec2(0.0f), glm::vec2(1.0f)), "", 40.0f, true, kOutline);
    banner.SetActive(false);
    banner_ = &banner;
    bannerRect_ = banner.GetComponent<engine::LayoutRect>();

    engine::SceneObject& full = Part(self, "FullScreen", glm::vec2(0.0f), glm::vec2(1.0f));
    // A raycast target with no handler above it: every press ends here.
    Part(full, "Backdrop", glm::vec2(0.0f), glm::vec2(1.0f)).AddComponent<engine::Image>().color =
        kBackdrop;
    engine::SceneObject& card = Pinned(full, "Card", glm::vec2(0.5f), glm::vec2(0.0f), kCardSize);
    Panel(card, kPanel, 32.0f);
    Badge(card, kTopLeft, {40.0f, -40.0f}, {120.0f, 76.0f});
    title_ = &Text(Pinned(card, "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {560.0f, 120.0f}), "",
                   72.0f, true, kOutline);
    engine::SceneObject& art =
        Pinned(card, "Art", glm::vec2(0.5f), {0.0f, 90.0f}, {720.0f, 560.0f});
    Panel(art, kSky, 32.0f).raycastTarget = false;
    // The stage is inset by 8% on each side, which leaves 604.8 by 470.4 of the 720 by 560 sky
    // panel for the art.
    BothArts(Part(art, "Stage", {0.08f, 0.08f}, {0.92f, 0.92f}), false);
    message_ = &Text(Pinned(card, "Message", {0.5f, 0.0f}, {0.0f, 190.0f}, {780.0f, 230.0f}), "",
                     48.0f, false, kOutline);
    message_->wrap = true;
    countdown_ = &Text(Pinned(card, "Countdown", {0.5f, 0.0f}, {0.0f, 60.0f}, {780.0f, 100.0f}), "",
                       56.0f, true, kInk);
    engine::SceneObject& close =
        Pinned(card, "Close", kTopRight, {-30.0f, -30.0f}, {140.0f, 140.0f});
    // A radius of 70 is half the 140 unit side, which makes the button round.
    engine::Image& icon = Panel(close, kPrimary, 70.0f, engine::Sprite::Close);
    icon.iconColor = kOutline;
    icon.iconSize = 0.5f;
    close.AddComponent<engine::Button>().AddListener(CloseFullScreen);
    full.SetActive(false);
    fullScreen_ = &full;
}

// The two optionals are locals that outlive the calls below, so the show functions may use the
// pointers but must not keep them. With no network both are empty and both parts are hidden.
void HouseAdView::Update() {
    AdNetwork* network = AdNetwork::Live();
    const std::optional<BannerAdView> banner = network ? network->Banner() : std::nullopt;
    const std::optional<FullScreenAdView> full = network ? network->FullScreen() : std::nullopt;
    ShowBanner(banner ? &*banner : nullptr);
    ShowFullScreen(full ? &*full : nullptr);
}

void HouseAdView::ShowBanner(const BannerAdView* banner) {
    engine::SceneObject* strip = banner_.Get();
    if (!strip) {
        return;
    }
    strip->SetActive(banner != nullptr);
    if (!banner) {
        return;
    }
    const auto index = static_cast<std::size_t>(banner->position);
    // A position outside the table falls back to bottom centre. A negative one becomes a huge
    // index in the cast and is caught by the same test.
    const Placement& placement = kBannerPlacements[index < kBannerPlacements.size() ? index : 1];
    if (engine::LayoutRect* rect = bannerRect_.Get()) {
        // Equal minimum and maximum anchors keep the strip at its fixed size instead of stretching
        // it. For entry 3 the pivot is the top right corner and the offset -40, so the strip ends
        // 40 units inside the right edge.
        rect->anchorMin = rect->anchorMax = rect->pivot = placement.anchor;
        rect->anchoredPosition = placement.offset;
    }
    const Promotion& promotion = PromotionFor(banner->ad);
    if (engine::Label* text = bannerText_.Get()) {
        text->text = promotion.bannerLine;
    }
    strip->Find("Action/Text")->GetComponent<engine::Label>()->text = promotion.action;
    ShowArt(*strip->Find("Art"), banner->ad);
}

void HouseAdView::ShowFullScreen(const FullScreenAdView* ad) {
    engine::SceneObject* full = fullScreen_.Get();
    if (!full) {
        return;
    }
    full->SetActive(ad != nullptr);
    if (!ad) {
        return;
    }
    const Promotion& promotion = PromotionFor(ad->ad);
    title_->text = promotion.title;
    message_->text = promotion.message;
    // CountdownText is empty for an interstitial, so the same line carries the closing hint
    // instead.
    countdown_->text =
        ad->format == AdFormat::Rewarded ? CountdownText(*ad) : std::string(kInterstitialHint);
    ShowArt(*full->Find("Card/Art/Stage"), ad->ad);
}

}  // namespace sdk
