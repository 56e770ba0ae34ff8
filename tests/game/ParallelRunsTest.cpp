// The level check's runs on several processes: each index run once and answered in its own place,
// a child that dies losing only its own unfinished runs, and one job staying in this process.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "probe/ParallelRuns.h"
#include "support/TempFolder.h"

namespace {

using inkguard::RunInProcesses;

// Every run writes its index to one file, whichever process it runs in: appends this short
// are written whole.
class RunLog {
public:
    // Only names the file; the first Record creates it. When nothing runs there is no file, and
    // Counts returns an empty map.
    RunLog() : path_(folder_.path() / "runs") {}
    void Record(std::size_t index) const {
        // Each call opens the file for itself, and O_APPEND puts each write at the current end, so
        // processes writing at the same time do not overwrite one another.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) {
            // A run that could not be recorded is missing from Counts, so the test fails there.
            return;
        }
        // The number and its newline go out in a single write, which keeps lines from different
        // processes whole.
        const std::string line = std::to_string(index) + '\n';
        const ssize_t written = ::write(fd, line.data(), line.size());
        (void)written;
        ::close(fd);
    }
    // How many times each index ran.
    std::map<std::size_t, int> Counts() const {
        std::map<std::size_t, int> counts;
        std::ifstream in(path_);
        std::size_t index = 0;
        // Reading stops at the end of the file, and at once if the file does not exist.
        while (in >> index) {
            ++counts[index];
        }
        return counts;
    }

private:
    // Must stay declared before path_, which is built from it in the constructor.
    testing_support::TempFolder folder_;
    std::filesystem::path path_;
};

// Differs for each index, so an answer put in another's place is noticed: Answer(4) is "run 4 won
// @244".
std::string Answer(std::size_t index) {
    return "run " + std::to_string(index) + " won @" + std::to_string(240 + index);
}

struct ShareCase {
    const char* name;
    std::size_t count;
    // May be 0 or exceed count; the table has a row for each.
    unsigned jobs;

    friend void PrintTo(const ShareCase& row, std::ostream* out) { *out << row.name; }
};

class ShareTable : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareTable, EveryIndexRunsOnceAndItsAnswerComesBackInItsPlace) {
    const ShareCase& row = GetParam();
    // Counts through a file because a child process has its own copy of memory, and a counter
    // raised there would never reach this process.
    RunLog log;
    const auto results = RunInProcesses(row.count, row.jobs, [&](std::size_t i) {
        log.Record(i);
        return Answer(i);
    });
    // Stops here on a wrong size, since the loop below indexes results up to row.count.
    ASSERT_EQ(results.size(), row.count);
    for (std::size_t i = 0; i < row.count; ++i) {
        ASSERT_TRUE(results[i].has_value()) << "index " << i;
        EXPECT_EQ(*results[i], Answer(i));
    }
    const auto counts = log.Counts();
    // This and the checks in the loop belong together: as many different indices as runs, none out
    // of range and none repeated, means that each index ran exactly once.
    EXPECT_EQ(counts.size(), row.count);
    for (const auto& [index, times] : counts) {
        EXPECT_LT(index, row.count);
        EXPECT_EQ(times, 1) << "index " << index;
    }
}

// Covers both edges of the split: no work at all, and more jobs than runs. 22 runs on 3 jobs
// cannot be shared evenly.
INSTANTIATE_TEST_SUITE_P(Runs, ShareTable,
                         ::testing::Values(ShareCase{"Nothing", 0, 4}, ShareCase{"OneRun", 1, 4},
                                           ShareCase{"OneJob", 5, 1}, ShareCase{"ZeroJobs", 5, 0},
                                           ShareCase{"Uneven", 22, 3},
                                           ShareCase{"MoreJobsThanRuns", 3, 8}),
                         [](const auto& p) { return std::string(p.param.name); });

// How a child goes while running index 4 of 9 on three jobs: the job that has 1, 4 and 7.
struct DeathCase {
    const char* name;
    // Must not return, or the child would go on and answer index 4. A plain function pointer is
    // enough because the lambdas below capture nothing.
    void (*die)();

    friend void PrintTo(const DeathCase& row, std::ostream* out) { *out << row.name; }
};

class DeathTable : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathTable, ADeadChildLeavesItsUnfinishedIndicesEmptyAndNoOthers) {
    const auto results = RunInProcesses(9, 3, [&](std::size_t i) {
        // Runs in a child only because three jobs are asked for. With one job the call would end
        // the test process itself.
        if (i == 4) {
            GetParam().die();
        }
        return Answer(i);
    });
    ASSERT_EQ(results.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        // The child had finished index 1 before it died, so that answer must survive, while 4 was
        // under way and 7 not begun. Answers therefore cannot wait in the child until its whole
        // share is done.
        if (i == 4 || i == 7) {
            EXPECT_FALSE(results[i].has_value()) << "index " << i;
        } else {
            ASSERT_TRUE(results[i].has_value()) << "index " << i;
            EXPECT_EQ(*results[i], Answer(i));
        }
    }
}

// The two ways a child can go: _exit ends it with a status of its own and skips the exit handlers
// inherited from the test program, and SIGKILL ends it by a signal that cannot be caught.
INSTANTIATE_TEST_SUITE_P(Runs, DeathTable,
                         ::testing::Values(DeathCase{"Exits", [] { ::_exit(3); }},
                                           DeathCase{"Killed", [] { ::raise(SIGKILL); }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ParallelRuns, OneJobRunsEverythingHereInOrderAndSeveralJobsElsewhere) {
    const pid_t here = ::getpid();
    std::vector<std::size_t> ranHere;
    const auto record = [&](std::size_t i) {
        // Children inherit the value of `here`, but getpid gives each its own number, so only runs
        // in this process are noted.
        if (::getpid() == here) {
            ranHere.push_back(i);
        }
        // The returned number is what shows where a run took place, because a child cannot add to
        // this process's ranHere.
        return std::to_string(::getpid());
    };
    const auto alone = RunInProcesses(4, 1, record);
    EXPECT_EQ(ranHere, (std::vector<std::size_t>{0, 1, 2, 3}));
    for (const auto& pid : alone) {
        // An optional without a value is unequal to any string, so a lost answer fails here too.
        EXPECT_EQ(pid, std::to_string(here));
    }

    // Drops the four indices of the first call, so that an empty list speaks for the second call
    // alone.
    ranHere.clear();
    const auto shared = RunInProcesses(4, 2, record);
    EXPECT_TRUE(ranHere.empty());
    for (const auto& pid : shared) {
        ASSERT_TRUE(pid.has_value());
        EXPECT_NE(*pid, std::to_string(here));
    }
}

}  // namespace
