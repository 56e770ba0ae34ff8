// The log written from real worker threads: every line reaches the console and the listeners
// whole, in each thread's order, and the listeners hear them on the main thread only.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::LogListener;

// Keeps the console quiet for lines the tests write by the thousand.
class QuietConsole {
public:
    // The console switch is global to the log, so it is turned off for the lifetime of the object
    // and turned on again whatever its earlier state: when two of these overlap, the first to be
    // destroyed brings the console back.
    QuietConsole() { engine::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { engine::Log::SetConsoleEnabled(true); }
};

// Long enough that a line torn by a concurrent write would show.
std::string LineOf(int thread, int index) {
    // LogThreadsTest reads the thread digit back from index 7, right after the seven characters of
    // "worker ", so the prefix must keep its length and thread must stay below 10. Thread 2 is
    // padded with 64 times 'c'.
    return "worker " + std::to_string(thread) + " line " + std::to_string(index) + " " +
           std::string(64, static_cast<char>('a' + thread));
}

struct Writers {
    int threads;
    int lines;
};

class LogThreadsTest : public testing::TestWithParam<Writers> {
protected:
    QuietConsole quiet;
};

TEST_P(LogThreadsTest, EveryLineArrivesWholeInItsThreadsOrderOnTheMainThread) {
    const auto [threads, lines] = GetParam();
    int heardOffMain = 0;
    const LogListener where(
        [&](LogLevel, std::string_view) { heardOffMain += engine::IsMainThread() ? 0 : 1; });
    const LogCapture capture;

    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, lines, &finished] {
            for (int i = 0; i < lines; ++i) {
                engine::Log::Warning("{}", LineOf(t, i));
            }
            ++finished;
        });
    }
    // The main thread keeps logging and delivering while the workers write.
    int mainLines = 0;
    // A worker raises finished after its last line, so leaving this loop means all lines are
    // written, though some may still be queued. No DeliverPending follows, so the checks below
    // rely on Lines() including those.
    while (finished < threads) {
        engine::Log::Info("main line {}", mainLines++);
        engine::Log::DeliverPending();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    // next[t] is the index of the line expected next from worker t. Order is checked within a
    // worker only, because the interleaving between workers is up to the scheduler.
    std::vector<int> next(static_cast<std::size_t>(threads), 0);
    int mainSeen = 0;
    int unexpected = 0;
    for (const LogCapture::Line& line : capture.Lines()) {
        // The level tells the writers apart: the main thread logs at Info here and the workers at
        // Warning.
        if (line.level == LogLevel::Info) {
            unexpected += line.text == "main line " + std::to_string(mainSeen) ? 0 : 1;
            ++mainSeen;
            continue;
        }
        const int t = line.text.size() > 7 ? line.text[7] - '0' : -1;
        if (t < 0 || t >= threads) {
            ++unexpected;
            continue;
        }
        int& expected = next[static_cast<std::size_t>(t)];
        unexpected += line.text == LineOf(t, expected) ? 0 : 1;
        // The count moves on even after a mismatch, so it ends as the number of lines seen from
        // that worker and shows lost or repeated ones.
        ++expected;
    }
    EXPECT_EQ(unexpected, 0);
    EXPECT_EQ(mainSeen, mainLines);
    EXPECT_EQ(next, std::vector<int>(static_cast<std::size_t>(threads), lines));
    EXPECT_EQ(heardOffMain, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, LogThreadsTest,
                         testing::Values(Writers{1, 2000}, Writers{4, 1000}, Writers{8, 500}));

TEST(LogWorkerTest, AWorkersLinesReachTheListenersAtTheNextTick) {
    engine_test::TickingWorld game;
    const LogCapture capture;
    // Joining at once guarantees the line is written before the second listener is added. That
    // listener still hears it, which shows that listeners are called at the tick and not at the
    // write.
    std::thread([] { engine::Log::Error("from a worker"); }).join();
    std::vector<std::string> heard;
    const LogListener after([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    game.Tick();
    EXPECT_TRUE(capture.Contains("from a worker", LogLevel::Error));
    EXPECT_EQ(heard, std::vector<std::string>{"from a worker"});
}

TEST(LogWorkerTest, LinesPastTheLimitAreCountedInOneWarning) {
    const QuietConsole quiet;
    const LogCapture capture;
    constexpr std::size_t kOver = 5;
    std::thread([] {
        // The main thread is blocked in join meanwhile, so nothing drains the queue. The first
        // kPendingLineLimit lines are kept, the last five are dropped, and one warning follows,
        // giving the limit plus one.
        for (std::size_t i = 0; i < engine::Log::kPendingLineLimit + kOver; ++i) {
            engine::Log::Info("line {}", i);
        }
    }).join();
    const auto& lines = capture.Lines();
    ASSERT_EQ(lines.size(), engine::Log::kPendingLineLimit + 1);
    EXPECT_EQ(lines.back().level, LogLevel::Warning);
    EXPECT_EQ(lines.back().text,
              "5 log lines from other threads were dropped before they could be delivered");
    EXPECT_EQ(lines[engine::Log::kPendingLineLimit - 1].text,
              "line " + std::to_string(engine::Log::kPendingLineLimit - 1));
}

TEST(LogListenerTest, AListenerRemovedByAnotherIsNotToldTheRestOfTheLine) {
    std::vector<std::string> heard;
    // An optional lets the first listener destroy the second while the line is still being handed
    // out.
    std::optional<LogListener> second;
    const LogListener first([&](LogLevel, std::string_view) {
        heard.push_back("first");
        second.reset();
    });
    second.emplace([&](LogLevel, std::string_view) { heard.push_back("second"); });
    engine::Log::Info("once");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

}  // namespace
