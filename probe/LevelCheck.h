#pragma once

#include <iosfwd>

#include "probe/Probe.h"

namespace inkguard {

// Plays every stage template there is: its hint drawn as a stroke (the hint's points, one per
// tick), and an empty tap. Prints one line per level with both outcomes and the judgement tick,
// and returns false when any hint loses. Each run has a data folder of its own.
bool CheckLevels(const ProbeOptions& options, std::ostream& out);

}  // namespace inkguard
