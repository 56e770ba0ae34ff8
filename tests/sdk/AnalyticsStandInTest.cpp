// The analytics stand-in on its own: answers on task threads, its journal, its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "sdk/AnalyticsSdk.h"
#include "support/TempFolder.h"

namespace {

// Reads the journal back, one JSON object per line. A missing file gives an empty list, and a
// half-written line makes parse throw, so this also checks that lines reach the disk whole.
std::vector<nlohmann::json> Journal(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / sdk::AnalyticsSdk::kJournalName);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(AnalyticsStandInTest, ChecksAnswerOnATaskThreadInTheScriptedOrderAndEachLineIsOnDiskAtOnce) {
    testing_support::TempFolder folder;
    sdk::ScopedAnalyticsScript script({.dependencyStatuses = {3, 0}, .checkDelay = {}});
    sdk::AnalyticsSdk service(folder.path());
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> answered{0};
    std::atomic<bool> offMain{true};
    // Starts at -1, which is not in the script, so a check that never answered would show.
    std::vector<int> statuses(2, -1);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the answer can come after the loop has moved on.
        service.CheckAndFixDependenciesAsync([&, i](int status) {
            statuses[static_cast<std::size_t>(i)] = status;
            offMain = offMain && std::this_thread::get_id() != main;
            // Counted last: once the test thread sees 2, both statuses have been written and can
            // be read without a lock.
            ++answered;
        });
        // On disk as soon as the call returns; a task thread may already have added its answer.
        const std::vector<nlohmann::json> journal = Journal(folder.path());
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                [](const nlohmann::json& line) {
                                    return line.value("call", "") == "checkAndFixDependenciesAsync";
                                }),
                  i + 1);
    }
    while (answered < 2) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(offMain);
    EXPECT_EQ(statuses, (std::vector<int>{3, 0}));
    EXPECT_NE(service.DefaultInstance(), nullptr);
    int answers = 0;
    // The count is exact here only because an answer's line is written before its callback runs.
    for (const auto& line : Journal(folder.path())) {
        if (line.contains("answer")) {
            ++answers;
            EXPECT_EQ(line["thread"], "task");
        }
    }
    EXPECT_EQ(answers, 2);
}

// Both requests wait an hour, so the test can end quickly only if the destructor wakes and drops
// them instead of waiting.
TEST(AnalyticsStandInTest, EndingTheClientStopsWaitingWorkWithoutAnsweringIt) {
    testing_support::TempFolder folder;
    sdk::ScopedAnalyticsScript script(
        {.checkDelay = std::chrono::hours(1), .installationDelay = std::chrono::hours(1)});
    std::atomic<bool> answered{false};
    {
        sdk::AnalyticsSdk service(folder.path());
        service.CheckAndFixDependenciesAsync([&](int) { answered = true; });
        service.GetInstallationIdAsync([&](std::string) { answered = true; });
    }
    EXPECT_FALSE(answered);
    // The two calls are there, and no line for an answer.
    EXPECT_EQ(Journal(folder.path()).size(), 2u);
}

}  // namespace
