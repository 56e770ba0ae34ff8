/*
 * Turns loose corners into convex polygons that Box2D accepts, and checks polygons against the
 * same limits. MakePiece narrows the corners to float, takes their hull, removes corners reported
 * by OffendingCorner one at a time and lets IsValidPiece have the final say. Turns and areas are
 * computed in double, while OffendingCorner works in float with a margin for rounding.
 */
#include "engine/physics/ConvexPiece.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinDistanceSquared = b2_linearSlop * b2_linearSlop;
constexpr double kMinArea = static_cast<double>(b2_linearSlop) * b2_linearSlop;
// Every other corner must sit left of each edge by this fraction of the lengths involved. Far
// above float rounding, so Box2D's own hull, computed in float, keeps every corner.
constexpr float kTurnMargin = 1e-4f;
// Inputs larger than this are not convex corners of a piece but some other mistake.
constexpr std::size_t kMaxCorners = 16;

bool IsFinite(const b2Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The first corner that spoils the piece, so the caller can drop it; -1 when none does.
int OffendingCorner(std::span<const b2Vec2> p) {
    // Checks short edges first, then whether each other corner lies clearly left of every edge.
    // Only neighbouring corners are compared for distance here; IsValidPiece compares all pairs.
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i) {
        const int next = (i + 1) % n;
        if (b2DistanceSquared(p[i], p[next]) < kMinDistanceSquared) {
            return next;
        }
    }
    for (int i = 0; i < n; ++i) {
        const int next = (i + 1) % n;
        const b2Vec2 edge = p[next] - p[i];
        const float edgeLength = edge.Length();
        for (int j = 0; j < n; ++j) {
            if (j == i || j == next) {
                continue;
            }
            const b2Vec2 toCorner = p[j] - p[i];
            // The cross product is both lengths times the sine of the angle between them, so the
            // margin demands a sine above 1e-4 whatever the size of the piece.
            if (b2Cross(edge, toCorner) > kTurnMargin * edgeLength * toCorner.Length()) {
                continue;
            }
            // A corner on the edge's line next to it barely turns; a farther one means a sliver.
            if (j == (next + 1) % n) {
                return next;
            }
            // In a square with i = 0 and next = 1, a failing j = 2 blames corner 1, and a failing
            // j = 3 blames corner 0, since that is where the outline barely turns.
            return j == (i + n - 1) % n ? i : j;
        }
    }
    return -1;
}

// Sums a fan of triangles around p[0]. Clockwise points give a negative area and so fail the
// minimum in IsValidPiece; a unit square gives 0.5 · (1 + 1) = 1.
double Area(std::span<const b2Vec2> p) {
    double twice = 0.0;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const double ax = static_cast<double>(p[i].x) - p[0].x;
        const double ay = static_cast<double>(p[i].y) - p[0].y;
        const double bx = static_cast<double>(p[i + 1].x) - p[0].x;
        const double by = static_cast<double>(p[i + 1].y) - p[0].y;
        twice += ax * by - ay * bx;
    }
    return 0.5 * twice;
}

double Turn(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Counter-clockwise hull without collinear corners (Andrew's monotone chain).
int Hull(std::array<b2Vec2, kMaxCorners>& points, int count, std::array<b2Vec2, kMaxCorners>& out) {
    // Sorting by x and then y is what lets the two passes below build the lower and the upper
    // chain.
    std::sort(points.begin(), points.begin() + count, [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::array<b2Vec2, 2 * kMaxCorners> chain{};
    int k = 0;
    for (int i = 0; i < count; ++i) {
        // Popping on zero as well drops straight corners and repeated points.
        while (k >= 2 && Turn(chain[k - 2], chain[k - 1], points[i]) <= 0.0) {
            --k;
        }
        chain[k++] = points[i];
    }
    // The last sorted point already ends the lower chain, so this pass starts one before it. lower
    // = k + 1 stops it from popping that point.
    for (int i = count - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Turn(chain[k - 2], chain[k - 1], points[i]) <= 0.0) {
            --k;
        }
        chain[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so one entry is left out. Points on a
    // single line end with k = 3 and a count of 2, which MakePiece rejects.
    const int hullCount = std::max(0, k - 1);
    std::copy(chain.begin(), chain.begin() + std::min(hullCount, static_cast<int>(kMaxCorners)),
              out.begin());
    return std::min(hullCount, static_cast<int>(kMaxCorners));
}

}  // namespace

bool IsValidPiece(std::span<const b2Vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        return false;
    }
    // Must precede the distance and turn tests, whose comparisons mean nothing for NaN.
    if (!std::all_of(points.begin(), points.end(), IsFinite)) {
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (b2DistanceSquared(points[i], points[j]) < kMinDistanceSquared) {
                return false;
            }
        }
    }
    return OffendingCorner(points) < 0 && Area(points) >= kMinArea;
}

std::optional<ConvexPiece> MakePiece(std::span<const glm::dvec2> corners) {
    if (corners.size() < 3 || corners.size() > kMaxCorners) {
        return std::nullopt;
    }
    std::array<b2Vec2, kMaxCorners> points{};
    int count = 0;
    for (const glm::dvec2& c : corners) {
        const b2Vec2 p(static_cast<float>(c.x), static_cast<float>(c.y));
        // Tested after narrowing, because the float value is the one that goes into the piece.
        if (!IsFinite(p)) {
            return std::nullopt;
        }
        points[static_cast<std::size_t>(count++)] = p;
    }
    std::array<b2Vec2, kMaxCorners> hull{};
    count = Hull(points, count, hull);
    while (count >= 3) {
        const int bad = OffendingCorner({hull.data(), static_cast<std::size_t>(count)});
        if (bad < 0) {
            break;
        }
        // Closes the gap: with count 5 and bad 2, corners 3 and 4 move to 2 and 3. One corner goes
        // per round, because removing it changes the edges the others are judged by, and the
        // shrinking count ends the loop.
        std::copy(hull.begin() + bad + 1, hull.begin() + count, hull.begin() + bad);
        --count;
    }
    // The limit applies to what is left, so ten corners are accepted when the hull and the
    // clean-up reduce them to eight.
    if (count < 3 || count > b2_maxPolygonVertices) {
        return std::nullopt;
    }
    ConvexPiece piece;
    std::copy(hull.begin(), hull.begin() + count, piece.points.begin());
    piece.count = count;
    if (!IsValidPiece(piece.view())) {
        return std::nullopt;
    }
    return piece;
}

}  // namespace engine
