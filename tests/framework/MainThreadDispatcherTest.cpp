// Work handed to the main thread from real worker threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/services/MainThreadDispatcher.h"
#include "sdk/AnalyticsSdk.h"
#include "support/GameProbe.h"

namespace {

using Tamsel::MainThreadDispatcher;

class MainThreadDispatcherTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        Start().Tick(1);
        main_ = std::this_thread::get_id();
    }
    // Ticks until `done` holds, at most `max` ticks.
    void TickUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i) {
            probe().Tick();
        }
    }
    // The game scene's analytics makes a dispatcher as it starts. Tests of a scene without one
    // take it away; the analytics check is kept from answering meanwhile, so that nothing of it
    // is queued.
    void RemoveTheDispatcher() {
        engine::Destroy(MainThreadDispatcher::instance().sceneObject());
        probe().Tick();
    }
    sdk::ScopedAnalyticsScript silentAnalytics_{{.checkDelay = std::chrono::hours(1)}};
    std::thread::id main_;
};

TEST_F(MainThreadDispatcherTest, WorkFromManyThreadsRunsOnTheMainThreadInTheOrderEachQueuedIt) {
    MainThreadDispatcher::instance();
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    // Written by queued work only, so on the main thread only.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    offMain += std::this_thread::get_id() == main_ ? 0 : 1;
                    seen[t].push_back(i);
                });
            }
        });
    }
    std::atomic<bool> joined{false};
    std::thread joiner([&] {
        for (std::thread& worker : workers) {
            worker.join();
        }
        joined = true;
    });
    TickUntil([&] { return joined && MainThreadDispatcher::Pending() == 0; });
    joiner.join();
    probe().Tick();

    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(MainThreadDispatcherTest, WorkQueuedWhileTheQueueEmptiesRunsInTheSameTick) {
    MainThreadDispatcher::instance();
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t fromWorker = 0;
    MainThreadDispatcher::Enqueue([&] {
        first = engine::Time::frameCount();
        MainThreadDispatcher::Enqueue([&] { second = engine::Time::frameCount(); });
        // A worker that queues while the main thread is inside queued work: with the lock held
        // here, the join below would never return.
        std::thread worker([&] {
            MainThreadDispatcher::Enqueue([&] { fromWorker = engine::Time::frameCount(); });
        });
        worker.join();
    });
    probe().Tick();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(second, first);
    EXPECT_EQ(fromWorker, first);
}

engine::Routine CountTicks(std::vector<std::uint64_t>& ticks, std::thread::id& thread) {
    thread = std::this_thread::get_id();
    ticks.push_back(engine::Time::frameCount());
    co_await engine::Wait::NextFrame{};
    ticks.push_back(engine::Time::frameCount());
}

TEST_F(MainThreadDispatcherTest, ARoutineFromAWorkerStartsOnTheMainThreadAndGoesOn) {
    MainThreadDispatcher::instance();
    std::vector<std::uint64_t> ticks;
    std::thread::id ranOn;
    std::thread([&] { MainThreadDispatcher::Enqueue(CountTicks(ticks, ranOn)); }).join();
    probe().Tick();
    ASSERT_EQ(ticks.size(), 1u) << "started, up to its first wait, in the dispatcher's tick";
    EXPECT_EQ(ranOn, main_);
    probe().Tick(2);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_GT(ticks[1], ticks[0]);
}

TEST_F(MainThreadDispatcherTest, WorkForADestroyedTargetIsSkipped) {
    RemoveTheDispatcher();
    engine::SceneObject& gone = engine::SceneObject::Create("Gone");
    engine::SceneObject& kept = engine::SceneObject::Create("Kept");
    bool ranForGone = false;
    bool ranForKept = false;
    MainThreadDispatcher::Enqueue(engine::Ref<engine::SceneObject>(&gone),
                                  [&] { ranForGone = true; });
    MainThreadDispatcher::Enqueue(engine::Ref<engine::SceneObject>(&kept),
                                  [&] { ranForKept = true; });
    engine::Destroy(gone);
    // The target goes at the end of this tick, before any dispatcher takes the work.
    probe().Tick();
    MainThreadDispatcher::instance();
    probe().Tick(2);
    EXPECT_FALSE(ranForGone);
    EXPECT_TRUE(ranForKept);
}

TEST_F(MainThreadDispatcherTest, WorkQueuedBeforeAnyDispatcherWaitsForOne) {
    RemoveTheDispatcher();
    bool ran = false;
    std::thread([&] { MainThreadDispatcher::Enqueue([&] { ran = true; }); }).join();
    probe().Tick(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);
    MainThreadDispatcher::instance();
    probe().Tick(2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

}  // namespace
