/*
 * Spreads the calls of `run` over forked children and gathers their texts over one shared pipe.
 * Each child takes every jobs-th index and writes one line per result, while the parent reads
 * until the pipe closes and files each text under the index it carries, so the order of arrival
 * does not matter. Only then does it wait for the children and run the shares of forks that
 * failed. With a single job, or when no pipe can be made, the calls run here in order.
 */
#include "probe/ParallelRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <thread>

namespace inkguard {

namespace {

// One result as it crosses the pipe: "<index> <text>\n". Lines up to PIPE_BUF bytes are written
// in one piece, so children can share the pipe.
bool WriteResult(int fd, std::size_t index, const std::string& text) {
    std::string line = std::to_string(index) + ' ' + text + '\n';
    // A longer line could be interleaved with another child's, so only the index is sent; the
    // parent then stores an empty string, not an empty optional.
    if (line.size() > PIPE_BUF) {
        line = std::to_string(index) + " \n";
    }
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void ReadResults(int fd, std::vector<std::optional<std::string>>& results,
                 const std::function<void(std::size_t)>& progress) {
    std::size_t answered = 0;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        // A read may end in the middle of a line, so the tail waits in `pending`: after "3 ok\n4
        // fa", result 3 is stored and "4 fa" stays until its newline arrives.
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const std::size_t space = line.find(' ');
            std::size_t index = 0;
            try {
                index = std::stoul(line.substr(0, space));
            } catch (const std::exception&) {
                continue;
            }
            if (index < results.size() && space != std::string::npos) {
                results[index] = line.substr(space + 1);
                if (progress) {
                    progress(++answered);
                }
            }
        }
    }
}

}  // namespace

unsigned DefaultJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<std::optional<std::string>> RunInProcesses(
    std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)>& run,
    const std::function<void(std::size_t done)>& progress) {
    std::vector<std::optional<std::string>> results(count);
    // Never more processes than runs: 8 jobs for 3 runs become 3. With `count` 0 this gives 0,
    // which the next branch also takes, returning an empty vector.
    jobs = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, jobs), count));
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            results[i] = run(i);
            if (progress) {
                progress(i + 1);
            }
        }
        return results;
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        for (std::size_t i = 0; i < count; ++i) {
            results[i] = run(i);
        }
        return results;
    }
    // What is buffered now would otherwise be written again by every child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<pid_t> children;
    std::vector<bool> forked(jobs, false);
    for (unsigned job = 0; job < jobs; ++job) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeEnds[0]);
            // With 10 runs and 4 jobs, job 1 takes indices 1, 5 and 9.
            for (std::size_t i = job; i < count; i += jobs) {
                if (!WriteResult(pipeEnds[1], i, run(i))) {
                    break;
                }
            }
            ::close(pipeEnds[1]);
            // No exit handlers: they belong to the parent.
            ::_exit(0);
        }
        if (pid > 0) {
            children.push_back(pid);
            forked[job] = true;
        }
    }
    ::close(pipeEnds[1]);
    // The parent's own write end must be closed before this, or the read would never see the end
    // of the pipe. Reading comes before waiting, since a child blocked on a full pipe could not
    // exit.
    ReadResults(pipeEnds[0], results, progress);
    ::close(pipeEnds[0]);
    for (const pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // A fork that failed leaves its share unrun; those runs go here, one after another.
    for (std::size_t i = 0; i < count; ++i) {
        // `i % jobs` names the job that owned index i, matching the stride the children use.
        if (!forked[i % jobs]) {
            results[i] = run(i);
        }
    }
    return results;
}

}  // namespace inkguard
