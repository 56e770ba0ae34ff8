#include "engine/physics/Decomposition.h"

#include <box2d/b2_common.h>
#include <clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/physics/ConvexPartition.h"

namespace engine {

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// 0.1 mm: far below b2_linearSlop, and kMaxOutlineCoordinate lands on kMaxGridCoordinate.
constexpr double kGridPerMetre = 1e4;
static_assert(kMaxOutlineCoordinate * kGridPerMetre <= static_cast<double>(kMaxGridCoordinate));
// Outlines are simplified to within this of the drawn points before crossings are resolved:
// a dense stroke then makes fewer, better-shaped pieces.
constexpr double kSimplifyTolerance = 0.5 * b2_linearSlop * kGridPerMetre;
// Every hole costs one more pass of Clipper over everything; beyond this many they are filled.
constexpr std::size_t kMaxHoleCuts = 32;
struct Prepared {
    Paths grid;
    std::vector<std::vector<glm::dvec2>> metres;
    bool dropped = false;
    bool truncated = false;
};

bool Usable(const glm::vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxOutlineCoordinate &&
           std::abs(p.y) <= kMaxOutlineCoordinate;
}

Prepared Prepare(std::span<const std::vector<glm::vec2>> outlines) {
    Prepared prepared;
    std::size_t total = 0;
    for (const auto& outline : outlines) {
        Path path;
        std::vector<glm::dvec2> metres;
        for (const glm::vec2& p : outline) {
            if (!Usable(p)) {
                prepared.dropped = true;
                continue;
            }
            if (total >= kMaxOutlinePoints) {
                prepared.truncated = true;
                continue;
            }
            const IntPoint q(std::llround(static_cast<double>(p.x) * kGridPerMetre),
                             std::llround(static_cast<double>(p.y) * kGridPerMetre));
            if (!path.empty() && path.back() == q) {
                continue;
            }
            ++total;
            path.push_back(q);
            metres.emplace_back(p);
        }
        if (path.size() >= 3) {
            prepared.grid.push_back(std::move(path));
        }
        if (metres.size() >= 2) {
            prepared.metres.push_back(std::move(metres));
        }
    }
    return prepared;
}

double DistanceToSegment(const IntPoint& p, const IntPoint& a, const IntPoint& b) {
    const glm::dvec2 ab(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
    const glm::dvec2 ap(static_cast<double>(p.X - a.X), static_cast<double>(p.Y - a.Y));
    const double lengthSquared = glm::dot(ab, ab);
    const double t =
        lengthSquared > 0.0 ? std::clamp(glm::dot(ap, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    return glm::length(ap - t * ab);
}

// Douglas-Peucker on a closed ring: every point left out lies within kSimplifyTolerance of
// the simplified ring, so, unlike merging neighbours one by one, errors never add up.
Path SimplifyRing(const Path& ring) {
    const std::size_t n = ring.size();
    if (n < 4) {
        return ring;
    }
    std::size_t far = 0;
    double farthest = -1.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = DistanceToSegment(ring[i], ring[0], ring[0]);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    // Spans (a, b) of ring indices; b == n stands for index 0 again.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, far}, {far, n}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        std::size_t worst = a;
        double worstDistance = kSimplifyTolerance;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = DistanceToSegment(ring[i], ring[a], ring[b % n]);
            if (d > worstDistance) {
                worstDistance = d;
                worst = i;
            }
        }
        if (worst != a) {
            keep[worst] = true;
            spans.push_back({a, worst});
            spans.push_back({worst, b});
        }
    }
    Path simplified;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            simplified.push_back(ring[i]);
        }
    }
    return simplified;
}

// Simple, strictly non-touching polygons covering the nonzero fill: outers counter-clockwise,
// holes clockwise.
Paths Simplify(const Paths& paths) {
    Paths rings;
    for (const Path& path : paths) {
        Path ring = SimplifyRing(path);
        if (ring.size() >= 3) {
            rings.push_back(std::move(ring));
        }
    }
    Paths simple;
    ClipperLib::SimplifyPolygons(rings, simple, ClipperLib::pftNonZero);
    return simple;
}

// Cuts the region into vertical slabs, one cut through the middle of each hole, so no piece
// of it has a hole left: a hole crossed by a cut opens onto the slab's side.
Paths OpenHoles(const Paths& simple) {
    Paths outers;
    std::vector<ClipperLib::cInt> cuts;
    std::size_t holes = 0;
    for (const Path& path : simple) {
        if (ClipperLib::Orientation(path)) {
            outers.push_back(path);
            continue;
        }
        ++holes;
        const auto [lo, hi] =
            std::minmax_element(path.begin(), path.end(),
                                [](const IntPoint& a, const IntPoint& b) { return a.X < b.X; });
        if (hi->X - lo->X >= 2) {
            cuts.push_back(lo->X + (hi->X - lo->X) / 2);
        }
    }
    // A hole too thin to cut, or too many of them: filling is the safe side of wrong.
    if (holes == 0 || cuts.empty() || holes > kMaxHoleCuts) {
        return outers;
    }
    ClipperLib::cInt minX = simple[0][0].X, maxX = minX, minY = simple[0][0].Y, maxY = minY;
    for (const Path& path : simple) {
        for (const IntPoint& p : path) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.insert(cuts.begin(), minX - 1);
    cuts.push_back(maxX + 1);
    Paths opened;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Path slab{{cuts[i], minY - 1},
                        {cuts[i + 1], minY - 1},
                        {cuts[i + 1], maxY + 1},
                        {cuts[i], maxY + 1}};
        ClipperLib::Clipper clipper(ClipperLib::ioStrictlySimple);
        clipper.AddPaths(simple, ClipperLib::ptSubject, true);
        clipper.AddPath(slab, ClipperLib::ptClip, true);
        Paths out;
        clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero,
                        ClipperLib::pftNonZero);
        for (Path& path : out) {
            if (ClipperLib::Orientation(path)) {
                opened.push_back(std::move(path));
            }
        }
    }
    return opened;
}

void AddPieces(const Path& ring, std::vector<ConvexPiece>& pieces) {
    std::vector<GridPoint> grid(ring.size());
    std::transform(ring.begin(), ring.end(), grid.begin(), [](const IntPoint& p) {
        return GridPoint{p.X, p.Y};
    });
    std::array<glm::dvec2, b2_maxPolygonVertices> corners{};
    for (const std::vector<int>& part : ConvexPartition(grid, b2_maxPolygonVertices)) {
        for (std::size_t k = 0; k < part.size(); ++k) {
            const GridPoint& p = grid[static_cast<std::size_t>(part[k])];
            corners[k] =
                glm::dvec2(static_cast<double>(p.x), static_cast<double>(p.y)) / kGridPerMetre;
        }
        if (auto piece = MakePiece({corners.data(), part.size()})) {
            pieces.push_back(*piece);
        }
    }
}

void AddStrip(const glm::dvec2& a, const glm::dvec2& b, std::vector<ConvexPiece>& pieces) {
    if (auto piece = Strip(a, b)) {
        pieces.push_back(*piece);
    }
}

// Where an outline runs back over its own edges, one strip stands for both ways: a stroke
// scribbled back and forth gets half the pieces.
void AddStrips(const std::vector<std::vector<glm::dvec2>>& outlines,
               std::vector<ConvexPiece>& pieces) {
    using Cell = std::pair<std::int64_t, std::int64_t>;
    const auto cell = [](const glm::dvec2& p) {
        return Cell{std::llround(p.x / kStripHalfWidth * 5.0),
                    std::llround(p.y / kStripHalfWidth * 5.0)};
    };
    std::set<std::pair<Cell, Cell>> laid;
    for (const auto& outline : outlines) {
        // Two points are a segment; more are closed like the outline they are.
        const std::size_t edges = outline.size() == 2 ? 1 : outline.size();
        for (std::size_t i = 0; i < edges; ++i) {
            const glm::dvec2& a = outline[i];
            const glm::dvec2& b = outline[(i + 1) % outline.size()];
            if (laid.insert(std::minmax(cell(a), cell(b))).second) {
                AddStrip(a, b, pieces);
            }
        }
    }
}

}  // namespace

std::optional<ConvexPiece> Strip(const glm::dvec2& a, const glm::dvec2& b) {
    const auto usable = [](const glm::dvec2& p) {
        return std::abs(p.x) <= kMaxOutlineCoordinate && std::abs(p.y) <= kMaxOutlineCoordinate;
    };
    if (!usable(a) || !usable(b)) {
        return std::nullopt;
    }
    const glm::dvec2 along = b - a;
    const double length = glm::length(along);
    if (!(length >= b2_linearSlop)) {
        return std::nullopt;
    }
    const glm::dvec2 side = glm::dvec2(-along.y, along.x) * (kStripHalfWidth / length);
    const std::array<glm::dvec2, 4> corners{a - side, b - side, b + side, a + side};
    return MakePiece(corners);
}

Decomposition DecomposeOutlines(std::span<const std::vector<glm::vec2>> outlines) {
    Decomposition result;
    const Prepared prepared = Prepare(outlines);
    result.droppedPoints = prepared.dropped;
    result.truncated = prepared.truncated;
    Paths rings;
    try {
        rings = OpenHoles(Simplify(prepared.grid));
    } catch (...) {
        // Clipper throws only on coordinates out of its range, which Prepare keeps out; should
        // it throw anyway, the strips below still give a shape.
        rings.clear();
    }
    for (const Path& ring : rings) {
        AddPieces(ring, result.pieces);
    }
    if (result.pieces.empty()) {
        AddStrips(prepared.metres, result.pieces);
        result.usedStrips = !result.pieces.empty();
    }
    return result;
}

}  // namespace engine
