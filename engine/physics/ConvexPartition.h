#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A corner on the integer grid the decomposition works on.
struct GridPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Largest |coordinate| ConvexPartition stays exact for: its turn tests multiply differences of
// two coordinates in 64-bit integers.
inline constexpr std::int64_t kMaxGridCoordinate = 1'000'000'000;

// Splits a simple counter-clockwise polygon (no crossings, no holes; corners in a straight
// line are allowed) into convex pieces of at most `maxCorners` corners, each given as indices
// into `ring`, counter-clockwise. Ear clipping first, then neighbours merge across their shared
// diagonal while the union stays convex (Hertel-Mehlhorn), so a smooth outline gives few
// pieces. Pieces may hold corners in a straight line. A ring that is not simple still comes
// out as pieces (they may overlap); one with no area gives none. O(n·r) for n corners of which
// r turn inwards.
std::vector<std::vector<int>> ConvexPartition(std::span<const GridPoint> ring, int maxCorners);

}  // namespace engine
