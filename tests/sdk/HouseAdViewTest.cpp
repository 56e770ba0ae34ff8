// The house-ad view: what the ad network stand-in has on screen, drawn on a canvas over the
// game, with a close button that closes it and a backdrop that keeps presses off the game.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"
#include "sdk/AdNetwork.h"
#include "sdk/HouseAdView.h"
#include "support/TempFolder.h"
#include "ui/UiFixture.h"

namespace {

using engine::SceneObject;
using sdk::AdFormat;
using sdk::AdNetwork;
using sdk::FullScreenAdView;
using sdk::HouseAdView;

// Stands for the game's draw area under the ads: counts the presses that reach it.
class GameUnder : public engine::Behaviour, public engine::PointerHandler {
public:
    // Counts only the press, not the release, so one tap adds one.
    void OnPointerDown(const engine::PointerEvent&) override { ++presses; }
    int presses = 0;
};

// A canvas with the game's stand-in filling it and the view as its last child, over a network
// whose ads fill in 1 tick, open in 1 and stay until closed (a rewarded one counts down 300).
class HouseAdViewTest : public ui_testing::UiTest {
protected:
    // The order matters: the script is in force before the network is built, and the view is
    // created after the game's box so that it lies above it and is offered presses first.
    HouseAdViewTest() : canvas_(MakeCanvas()) {
        sdk::AdNetworkScript script;
        // Changes the existing first entry, so the default script must have at least one load.
        script.otherUnits.loads[0].afterTicks = 1;
        scripted_.emplace(std::move(script));
        network_ = std::make_unique<AdNetwork>(folder_.path());
        game_ = &Box(canvas_, "Game", {0, 0}, {1080, 1920}).AddComponent<GameUnder>();
        SceneObject& view = SceneObject::Create("HouseAds", &canvas_);
        Pin(view, {0, 0}, {1080, 1920});
        view.AddComponent<HouseAdView>();
        view_ = &view;
    }

    // One tick as the game runs it: the owner advances the network, then behaviours update.
    void Step(int ticks = 1) {
        // The network goes first so that the view's update sees the state of this same tick;
        // otherwise the card would lag one step behind. With 0 ticks nothing runs.
        for (int i = 0; i < ticks; ++i) {
            network_->Advance();
            world_.RunPendingStarts();
            world_.RunUpdates();
        }
    }
    // Leaves the ad freshly opened: one step for the fill, one for the opening, so shownTicks is 0
    // on return. Its listener counts into the fixture, which outlives the network.
    AdNetwork::AdId ShowFullScreen(AdFormat format) {
        sdk::AdListener listener;
        listener.onClosed = [this] { ++closed_; };
        listener.onEarnedReward = [this] { ++rewards_; };
        const AdNetwork::AdId ad =
            format == AdFormat::Rewarded
                ? network_->CreateRewarded("house-rewarded", listener)
                : network_->CreateInterstitial("house-interstitial", listener);
        network_->Load(ad);
        Step();
        network_->Show(ad);
        Step();
        return ad;
    }
    AdNetwork::AdId ShowBanner(sdk::AdPosition position) {
        sdk::AdListener listener;
        listener.onOpening = [this] { ++bannerOpened_; };
        const AdNetwork::AdId ad = network_->CreateBanner("house-banner", position, listener);
        network_->Load(ad);
        // Shown before the fill arrives, so the strip is already up after the single step that
        // loads it.
        network_->Show(ad);
        Step();
        return ad;
    }
    SceneObject& Part(const std::string& path) {
        SceneObject* part = view_->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Takes the parents into account: a part of the card counts as hidden when the card itself is
    // off.
    bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }
    // In canvas units, with y growing upwards, as Tap expects its points.
    engine::UiRect Rect(const std::string& path) {
        return Part(path).GetComponent<engine::LayoutRect>()->CanvasRect();
    }
    std::string Text(const std::string& path) {
        return Part(path).GetComponent<engine::Label>()->text;
    }

    // Members are destroyed in reverse order, so the network goes before the script and the folder
    // it uses.
    testing_support::TempFolder folder_;
    std::optional<sdk::ScopedAdNetworkScript> scripted_;
    std::unique_ptr<AdNetwork> network_;
    SceneObject& canvas_;
    SceneObject* view_ = nullptr;
    GameUnder* game_ = nullptr;
    int closed_ = 0, rewards_ = 0, bannerOpened_ = 0;
};

// The press empties the network's screen at once, but the card goes down and onClosed is heard
// only with the next step. Hence the checks on both sides of Step.
TEST_F(HouseAdViewTest, TheCardIsUpExactlyWhileAnAdIsOnScreenAndItsCloseButtonClosesIt) {
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(format == AdFormat::Rewarded ? "rewarded" : "interstitial");
        // Reset for each format, while rewards_ adds up over both and is checked once at the end.
        closed_ = 0;
        Step();
        EXPECT_FALSE(Shown("FullScreen"));
        ShowFullScreen(format);
        ASSERT_TRUE(Shown("FullScreen"));
        EXPECT_EQ(Text("FullScreen/Card/Badge/Text"), "AD");
        EXPECT_FALSE(Text("FullScreen/Card/Title").empty());
        // 300 ticks left read as 5 s, at 60 ticks to the second.
        EXPECT_EQ(Text("FullScreen/Card/Countdown"),
                  format == AdFormat::Rewarded ? "Reward in 5 s" : "Close it to play on");
        Tap(Rect("FullScreen/Card/Close").center());
        EXPECT_FALSE(network_->FullScreen()) << "the press closed it";
        Step();
        EXPECT_FALSE(Shown("FullScreen"));
        EXPECT_EQ(closed_, 1);
    }
    EXPECT_EQ(rewards_, 0) << "closed before the countdown: a skip";
}

TEST_F(HouseAdViewTest, TheBackdropTakesEveryPressWhileTheCardIsUp) {
    // The parts exist, with their layout, before any ad is shown, so the rectangle can be taken
    // now.
    const engine::UiRect card = Rect("FullScreen/Card");
    // Two opposite corners, a point near the bottom edge, and two points on the card that miss its
    // close button.
    const glm::vec2 presses[] = {
        {5, 5}, {1075, 1915}, {540, 40}, card.center(), card.min + glm::vec2(60, 60)};
    ShowFullScreen(AdFormat::Rewarded);
    for (const glm::vec2 at : presses) {
        Tap(at);
    }
    EXPECT_EQ(game_->presses, 0);
    EXPECT_TRUE(network_->FullScreen()) << "only the close button closes it";
    network_->CloseFullScreen();
    Step();
    // The same points must now reach the game; this shows that the backdrop was what stopped them,
    // and not a bad choice of points.
    for (const glm::vec2 at : presses) {
        Tap(at);
    }
    EXPECT_EQ(game_->presses, 5) << "the game takes presses again once it is gone";
}

// Seconds are rounded up. After 59 ticks 241 are left, a little over 4 s, so the text still says
// 5; after 60 it says 4; at 299 one tick is left and it says 1; at 300 the reward is earned.
TEST_F(HouseAdViewTest, TheRewardedCardCountsDownTheWholeSecondsLeftThenSaysTheRewardIsEarned) {
    ShowFullScreen(AdFormat::Rewarded);
    // The ticks are steps since the row before, so the rows stand at 0, 59, 60, 299 and 300.
    const std::pair<int, const char*> seen[] = {{0, "Reward in 5 s"},
                                                {59, "Reward in 5 s"},
                                                {1, "Reward in 4 s"},
                                                {239, "Reward in 1 s"},
                                                {1, "Reward earned"}};
    for (const auto& [ticks, text] : seen) {
        Step(ticks);
        EXPECT_EQ(Text("FullScreen/Card/Countdown"), text) << network_->FullScreen()->shownTicks;
    }
    Tap(Rect("FullScreen/Card/Close").center());
    Step(2);
    EXPECT_EQ(rewards_, 1);
    EXPECT_EQ(closed_, 1);
    // The function gives nothing for an interstitial; the line "Close it to play on" that the card
    // shows is chosen elsewhere.
    FullScreenAdView interstitial;
    interstitial.format = AdFormat::Interstitial;
    EXPECT_EQ(HouseAdView::CountdownText(interstitial), "");
}

TEST_F(HouseAdViewTest, TheBannerStripSitsAtItsPositionAtPhoneWidthAndOpensWhenPressed) {
    struct Where {
        sdk::AdPosition position;
        glm::vec2 pivot;  // of the strip, in canvas units
    };
    // The bottom edge is y = 0 and the top is 1920. The side positions keep 40 units from the
    // edge: 40 on the left, 1080 - 40 = 1040 on the right.
    const Where cases[] = {
        {sdk::AdPosition::Bottom, {540, 0}},    {sdk::AdPosition::Top, {540, 1920}},
        {sdk::AdPosition::TopLeft, {40, 1920}}, {sdk::AdPosition::TopRight, {1040, 1920}},
        {sdk::AdPosition::BottomLeft, {40, 0}}, {sdk::AdPosition::BottomRight, {1040, 0}},
        {sdk::AdPosition::Center, {540, 960}},
    };
    EXPECT_FALSE(Shown("Banner"));
    const AdNetwork::AdId ad = ShowBanner(sdk::AdPosition::Bottom);
    for (const Where& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // Moves the one loaded banner instead of making new ones; the view picks up the position
        // with the next update.
        network_->SetPosition(ad, c.position);
        Step();
        ASSERT_TRUE(Shown("Banner"));
        const engine::UiRect strip = Rect("Banner");
        EXPECT_EQ(strip.size(), glm::vec2(HouseAdView::kBannerWidth, HouseAdView::kBannerHeight));
        const glm::vec2 pivot = Part("Banner").GetComponent<engine::LayoutRect>()->pivot;
        // The pivot is a fraction of the strip's size, so min + pivot * size turns it into a
        // canvas point. This checks the anchored edge or corner without repeating the strip's
        // measures.
        EXPECT_EQ(strip.min + pivot * strip.size(), c.pivot);
    }
    EXPECT_EQ(Text("Banner/Badge/Text"), "AD");
    Tap(Rect("Banner").center());
    Step();
    EXPECT_EQ(bannerOpened_, 1);
    // The strip took the press, so tapping an ad does not also play a move in the game beneath it.
    EXPECT_EQ(game_->presses, 0);
    network_->Hide(ad);
    Step();
    EXPECT_FALSE(Shown("Banner"));
    // A landscape window: the canvas is wider than a phone, the strip is not.
    engine::Screen::SetSize(1920, 1080);
    network_->Show(ad);
    Step();
    EXPECT_EQ(Rect("Banner").size().x, HouseAdView::kBannerWidth);
}

TEST_F(HouseAdViewTest, WithoutALiveNetworkNothingIsShown) {
    ShowBanner(sdk::AdPosition::Bottom);
    ShowFullScreen(AdFormat::Interstitial);
    ASSERT_TRUE(Shown("Banner") && Shown("FullScreen"));
    network_.reset();
    // Not Step, which would call Advance through the pointer just reset. The view has to notice by
    // itself that no network is live and hide both parts.
    world_.RunUpdates();
    EXPECT_FALSE(Shown("Banner"));
    EXPECT_FALSE(Shown("FullScreen"));
}

struct Pixel {
    Uint8 r, g, b;
};

// Reads one pixel at a canvas point, which must lie on the surface; there is no bounds check.
Pixel At(SDL_Surface& surface, glm::vec2 canvasPoint) {
    const glm::vec2 screen = engine::CanvasMetrics::ForScreen().ToScreen(canvasPoint);
    // Zeroed because a format with fewer than four bytes per pixel fills only part of it.
    Uint32 value = 0;
    // Rows are pitch bytes apart, which can be more than width times bytes per pixel.
    const auto* row =
        static_cast<const Uint8*>(surface.pixels) + static_cast<int>(screen.y) * surface.pitch;
    std::memcpy(&value, row + static_cast<int>(screen.x) * surface.format->BytesPerPixel,
                surface.format->BytesPerPixel);
    Pixel p{};
    SDL_GetRGB(value, surface.format, &p.r, &p.g, &p.b);
    return p;
}

TEST_F(HouseAdViewTest, TheSoftwareFrameShowsTheCardOverADarkenedGameAndTheBannerBelow) {
    // Must match the size of the backend below, since both the layout and the lookup in At work
    // from the screen size.
    engine::Screen::SetSize(540, 960);
    auto& underneath = *game_->sceneObject().GetComponent<engine::Image>();
    // Pure white makes any darkening by the backdrop measurable.
    underneath.color = {1.0f, 1.0f, 1.0f, 1.0f};
    ShowBanner(sdk::AdPosition::Bottom);
    ShowFullScreen(AdFormat::Rewarded);
    const auto backend = engine::SdlRenderBackend::OffScreen({540, 960});
    ASSERT_NE(backend, nullptr);
    engine::FrameRenderer().Render(*backend);
    const auto path = folder_.path() / "house-ads.png";
    ASSERT_EQ(backend->SavePng(path), "");
    // Done while the backend still exists, since the cached textures were made for it.
    engine::ReleaseUiTextures();
    SDL_Surface* picture = IMG_Load(path.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The white game shows through the backdrop darkened; the card is the style's panel.
    const Pixel dimmed = At(*picture, {20, 1000});
    // White would be 255, so the backdrop must leave little more than a third of the light. From
    // here on the checks are EXPECTs, so a wrong colour still reaches SDL_FreeSurface.
    EXPECT_LT(dimmed.r, 90);
    const engine::UiRect card = Rect("FullScreen/Card");
    // 30 units above the card's lower edge, to sample bare panel and not text or a button.
    const Pixel panel = At(*picture, {card.center().x, card.min.y + 30});
    EXPECT_EQ(panel.r, 0xFF);
    EXPECT_EQ(panel.g, 0xFD);
    EXPECT_EQ(panel.b, 0xF7);
    // The "AD" badge is drawn in the outline colour.
    const engine::UiRect badgeRect = Rect("FullScreen/Card/Badge");
    // Just inside the left edge, clear of the letters in the middle.
    const Pixel badge = At(*picture, {badgeRect.min.x + 10, badgeRect.center().y});
    EXPECT_LT(badge.r + badge.g + badge.b, 200);
    SDL_FreeSurface(picture);
}

}  // namespace
