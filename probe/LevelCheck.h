#pragma once

#include <iosfwd>

#include "probe/ParallelRuns.h"
#include "probe/Probe.h"

namespace inkguard {

// Plays every stage template there is: its hint drawn as a stroke (the hint's points, one per
// tick), an empty tap, and the hint traced loosely 20 times (VaryStroke, seeded by the level and
// the run). Prints one line per level with the outcomes, the judgement ticks, how many loose
// tracings won and the seconds its runs took, then the slowest level. Returns false when a hint
// loses, an empty tap does not lose, or fewer than 18 loose tracings win. Each run has a data
// folder of its own; the runs go to `jobs` processes at once.
bool CheckLevels(const ProbeOptions& options, std::ostream& out, unsigned jobs = DefaultJobs());

}  // namespace inkguard
