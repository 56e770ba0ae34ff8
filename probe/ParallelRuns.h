#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace inkguard {

// Runs `count` independent game runs on several processes at once: the engine keeps one
// World per process, so runs in parallel need processes, not threads. `run(i)` is called in a
// forked child for each index i and returns one line of text (no newline) that the parent
// gets back in results[i]; a child that dies leaves its unfinished indices empty. With
// `jobs` 1 (or one run) everything runs in this process. Call it where no other thread holds a
// lock the runs need (the game's headless tools, a test body): the children keep only the
// calling thread.
// `progress`, when given, is called in this process with the number of runs answered so far,
// each time one more answers.
std::vector<std::optional<std::string>> RunInProcesses(
    std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)>& run,
    const std::function<void(std::size_t done)>& progress = {});

// The processes worth starting on this machine: its cores, at least 1.
unsigned DefaultJobs();

}  // namespace inkguard
