// The coin flight: coins leave one by one, fly to the coin counter and each credits one coin;
// a win flight moves on a level only after its last coin, a top-up saves once after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRect.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"
#include "ui/CoinFly.h"

namespace {

using engine_test::PrintTo;

using testing_support::GameTest;

// Ticks of 1/60 s from a time in seconds, as a wait or tween of that length ends.
int Ticks(double seconds) {
    // Rounds up, since a wait ends on the first tick at or past its time. The 1e-6 absorbs
    // floating-point noise: 0.1 s is 6 ticks even if the product comes out a hair above 6, while
    // 0.11 s gives 6.6 and so 7.
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
}

// `win` picks both the call that starts the flight and the expected outcome: a win moves on to
// level 2, a top-up stays on level 1.
struct FlightCase {
    int coins;
    bool win;
};

// Gives names such as "Win5" and "TopUp10". Test names must be unique within a suite, so two cases
// may not share both the coin count and the kind.
std::string Name(const testing::TestParamInfo<FlightCase>& info) {
    return (info.param.win ? "Win" : "TopUp") + std::to_string(info.param.coins);
}

class CoinFlyTest : public GameTest {
protected:
    // Leaves the game on level 1 with the round won and no flight started, so each test begins its
    // own. The random value is scripted before the round ends because the result screen depends on
    // it.
    void SetUp() override {
        inkguard::ProbeOptions options;
        options.level = 1;
        Start(options).Tick(2);
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        // A win with the plain way on: the result screen is shown.
        engine::World::Current().random().Script(9);
        EndRound(true);
    }
    inkguard::CoinFly& fly() { return *game().coinFly; }
    // Reads the coins back from the save file, not from memory. Comparing this with
    // `profile().m_coin` tells a credited coin from a saved one.
    int SavedCoins() { return inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_coin; }
    // One entry per event, in event order, so a sound played twice in one tick shows up as two
    // equal entries.
    std::vector<int> SfxTicks(const std::string& name) const {
        std::vector<int> ticks;
        for (const auto& event : Events("sfx")) {
            if (event["name"] == name) {
                ticks.push_back(event["tick"].get<int>());
            }
        }
        return ticks;
    }
    // The middle of the object's rectangle in canvas coordinates, which makes objects under
    // different parents comparable. The object must have a LayoutRect, as the pointer is used
    // unchecked.
    static glm::vec2 Centre(const engine::SceneObject& object) {
        const engine::UiRect rect = object.GetComponent<engine::LayoutRect>()->CanvasRect();
        return (rect.min + rect.max) * 0.5f;
    }
};

class CoinFlightTimings : public CoinFlyTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(CoinFlightTimings, EachCoinLandsOnTimeAndTheFlightEndsAfterTheLast) {
    const FlightCase c = GetParam();
    // Ticks are absolute and SetUp has already used some, so each expected time is an offset from
    // this one.
    const int start = static_cast<int>(probe().tick());
    const int savedBefore = SavedCoins();
    c.win ? game().CreateCoinFly(c.coins) : game().CreateCoinFlyNotEnoughCoin(c.coins);

    // The Part's timings: launches 0.05 s apart, each coin travels 0.1 s, and the flight ends
    // 0.2 s after the last launch.
    const int end = start + Ticks(0.05 * (c.coins - 1) + 0.1 + 0.1);
    // For 5 coins the landings fall 6, 9, 12, 15 and 18 ticks after the start and the flight ends
    // at 24. For a single coin they are 6 and 12.
    std::vector<int> expectedLandings;
    for (int k = 0; k < c.coins; ++k) {
        expectedLandings.push_back(start + Ticks(0.05 * k + 0.1));
    }
    // Stops one tick short of the end, so the loop checks that nothing is saved and no level
    // changes too early. The single tick after the loop is the one that must do both.
    while (static_cast<int>(probe().tick()) < end - 1) {
        probe().Tick();
        const int now = static_cast<int>(probe().tick());
        int landed = 0;
        // Counts the landings due by now. The balance is compared with this count directly, so the
        // profile has to start at 0 coins.
        for (int tick : expectedLandings) {
            landed += tick <= now ? 1 : 0;
        }
        ASSERT_EQ(profile().m_coin, landed) << "tick " << now - start;
        ASSERT_EQ(game().currentLevel, 1)
            << "moved on before the flight ended, tick " << now - start;
        ASSERT_EQ(SavedCoins(), savedBefore) << "saved during the flight, tick " << now - start;
        ASSERT_TRUE(fly().WinFlightUnderWay() == c.win);
    }
    probe().Tick();
    // Comparing the whole list checks the number of landings as well as the tick of each.
    EXPECT_EQ(SfxTicks("Coins_Notification_01"), expectedLandings);
    std::vector<int> credits;
    for (const auto& event : Events("coins")) {
        EXPECT_EQ(event["delta"], 1);
        EXPECT_EQ(event["for"], "coin flight");
        credits.push_back(event["tick"].get<int>());
    }
    EXPECT_EQ(credits, expectedLandings) << "each landing credits its coin and says so";
    EXPECT_EQ(profile().m_coin, c.coins);
    EXPECT_EQ(SavedCoins(), c.coins) << "the save after the flight holds every coin";
    EXPECT_EQ(game().currentLevel, c.win ? 2 : 1);
    // The level sound must come exactly once, on the tick the flight ends, and not at all for a
    // top-up.
    EXPECT_EQ(SfxTicks("new_level"), c.win ? std::vector<int>{end} : std::vector<int>{});
    // The label goes back to "5" whatever the size of the flight, also after 10 or 20 coins.
    EXPECT_EQ(fly().textCoin->text, "5");
    EXPECT_EQ(fly().FlightsUnderWay(), 0);
    EXPECT_EQ(probe().Report()["ui"]["result"]["coinFly"]["coinsShown"], 0)
        << "the copies are gone with the flight";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinFlightTimings,
                         testing::Values(FlightCase{5, true}, FlightCase{10, true},
                                         FlightCase{20, true}, FlightCase{10, false},
                                         FlightCase{1, true}),
                         Name);

// The first text read is already "4" because the first coin leaves within the call itself. Only
// changes of text are recorded, so the list doesn't depend on how many ticks each one stays.
// Thirty ticks outlast the 24-tick flight, which brings in the final reset to "5".
TEST_F(CoinFlyTest, TheFlightLabelCountsTheCoinsStillToLeave) {
    std::vector<std::string> shown;
    game().CreateCoinFly(5);
    shown.push_back(fly().textCoin->text);
    for (int i = 0; i < 30; ++i) {
        probe().Tick();
        if (shown.back() != fly().textCoin->text) {
            shown.push_back(fly().textCoin->text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0", "5"}));
}

TEST_F(CoinFlyTest, ACoinFliesFromWhereItLeavesOntoTheCounter) {
    const glm::vec2 counter = Centre(*game().coinFly->targetMove);
    const glm::vec2 from = Centre(*fly().coinTemp);
    ASSERT_GT(glm::distance(from, counter), 100.0f) << "the coins have a way to go";
    game().CreateCoinFly(1);
    const engine::SceneObject* coin = nullptr;
    // The flying coin is a copy placed beside its template, so with a flight of one coin the child
    // that isn't `coinTemp` is the coin.
    for (const auto& child : fly().sceneObject().children()) {
        if (child.get() != fly().coinTemp.Get()) {
            coin = child.get();
        }
    }
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->activeSelf());
    float last = glm::distance(Centre(*coin), counter);
    // Six ticks are the whole 0.1 s of travel. The strict comparison also fails if the coin stands
    // still for a tick.
    for (int tick = 1; tick <= 6; ++tick) {
        probe().Tick();
        const float now = glm::distance(Centre(*coin), counter);
        EXPECT_LT(now, last) << "tick " << tick << ": the coin closes in on the counter";
        last = now;
    }
    EXPECT_LT(last, 0.5f) << "it lands on the counter's centre";
    EXPECT_EQ(profile().m_coin, 1);
}

TEST_F(CoinFlyTest, AWinFlightAskedForDuringOneStartsNoSecondFlight) {
    game().CreateCoinFly(5);
    // Four ticks in, two coins have left and none has landed, as the first lands on tick 6.
    probe().Tick(4);
    // A reward that arrives mid-flight, as the result screen's video would pay it.
    game().CreateCoinFly(20);
    // Long enough for a 20-coin flight, which takes 69 ticks, so a second flight would show up as
    // 25 coins instead of 5.
    probe().Tick(120);
    EXPECT_EQ(profile().m_coin, 5);
    EXPECT_EQ(game().currentLevel, 2);
    EXPECT_EQ(CountSfx("new_level"), 1);
    // Once over, the next win pays again.
    engine::World::Current().random().Script(9);
    EndRound(true);
    game().CreateCoinFly(5);
    probe().Tick(120);
    EXPECT_EQ(profile().m_coin, 10);
    EXPECT_EQ(game().currentLevel, 3);
}

// The win flight ends on tick 24, while the top-up begun on tick 2 runs 39 ticks to tick 41. Its
// coins must therefore still arrive, and be saved, after the level has changed.
TEST_F(CoinFlyTest, TopUpsDuringAWinFlightEachPayTheirOwnCoins) {
    game().CreateCoinFly(5);
    probe().Tick(2);
    game().CreateCoinFlyNotEnoughCoin(10);
    probe().Tick(120);
    EXPECT_EQ(profile().m_coin, 15);
    EXPECT_EQ(SavedCoins(), 15);
    EXPECT_EQ(game().currentLevel, 2);
}

TEST_F(CoinFlyTest, AFlightOfNoCoinsIsRefusedWithAnError) {
    for (int coins : {0, -3}) {
        game().CreateCoinFly(coins);
        game().CreateCoinFlyNotEnoughCoin(coins);
    }
    probe().Tick(60);
    // Two counts through two calls make four refusals, each with its own error.
    EXPECT_EQ(Events("error").size(), 4u);
    EXPECT_EQ(profile().m_coin, 0);
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_EQ(fly().FlightsUnderWay(), 0);
}

TEST_F(CoinFlyTest, AnUnusableTravelTimeLandsTheCoinsAtOnce) {
    // NaN is tried beside a negative time because each comparison with it is false, so a check for
    // `< 0` alone would let it through.
    for (float bad : {-1.0f, std::nanf("")}) {
        fly().timeCoinFly = bad;
        game().CreateCoinFlyNotEnoughCoin(2);
        probe().Tick(30);
    }
    // One error per flight and not per coin: two flights of two coins log two errors and still pay
    // all four coins.
    EXPECT_EQ(Events("error").size(), 2u);
    EXPECT_EQ(profile().m_coin, 4);
    EXPECT_EQ(fly().FlightsUnderWay(), 0);
}

}  // namespace
