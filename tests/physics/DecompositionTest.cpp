// Any stroke the player draws becomes convex pieces Box2D accepts, covering what it encloses.
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/Decomposition.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::ConvexPiece;
using engine::DecomposeOutlines;
using Outline = std::vector<glm::vec2>;

// One test parameter. Each outline is a closed loop: the checks join its last point to its first,
// so no case has to repeat its starting point. The flag picks which set of checks runs, strips or
// fill.
struct Stroke {
    const char* name;
    std::vector<Outline> outlines;
    // Encloses no area: expect strips along it.
    bool enclosesNothing = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as Stroke. Without it a failing case would be shown as raw bytes.
void PrintTo(const Stroke& c, std::ostream* out) {
    *out << c.name;
}

// Steps round by equal angles from (radius, 0) without repeating the first point. Four points give
// a square standing on a corner: radius 2 gives (2, 0), (0, 2), (-2, 0), (0, -2). Going clockwise
// negates the angle, which turns the winding from +1 to -1 and lets one circle cut a hole in
// another.
Outline Circle(glm::vec2 centre, float radius, int count, bool clockwise = false) {
    Outline points;
    for (int i = 0; i < count; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                        static_cast<float>(count) * (clockwise ? -1.0f : 1.0f);
        points.push_back(centre + radius * glm::vec2(std::cos(t), std::sin(t)));
    }
    return points;
}

// With size 1 this spans x from -2 to 2 and y from -1 to 1, and passes through the origin at i = 0
// and i = 24. The right lobe runs clockwise and the left one counter-clockwise, so their signed
// areas cancel although both are filled under the nonzero rule. Code that judged the stroke by its
// total signed area would take it for empty.
Outline FigureEight(float size) {
    Outline points;
    for (int i = 0; i < 48; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 48.0f;
        points.push_back(size * glm::vec2(2.0f * std::sin(t), std::sin(2.0f * t)));
    }
    return points;
}

// A band 8 cm wide winding three times round: out along one side, back along the other.
Outline Spiral() {
    Outline outer;
    Outline inner;
    // Both ends are included, so t runs from 0 to 6 pi, three full turns. The radius grows by 0.15
    // * 2 pi, about 0.94, per turn, far more than the 0.08 width, so neighbouring turns stay
    // apart.
    for (int i = 0; i <= 240; ++i) {
        const float t = 6.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 240.0f;
        const glm::vec2 along(std::cos(t), std::sin(t));
        outer.push_back((0.5f + 0.15f * t) * along);
        inner.push_back((0.42f + 0.15f * t) * along);
    }
    // The inner side is added backwards, so the outline turns round at the outer end instead of
    // jumping back to the start and crossing the whole spiral.
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

// Even points lie on the outer radius and odd ones on the inner, 18 degrees apart, which makes ten
// tips with a reflex corner between neighbours.
Outline Star(float outerRadius, float innerRadius) {
    Outline points;
    for (int i = 0; i < 20; ++i) {
        const float t = std::numbers::pi_v<float> * static_cast<float>(i) / 10.0f;
        points.push_back((i % 2 ? innerRadius : outerRadius) * glm::vec2(std::cos(t), std::sin(t)));
    }
    return points;
}

// Each corner of a 2 by 2 square comes four times in a row, so 12 of the 16 edges have no length
// and no direction.
Outline Repeated() {
    Outline points;
    for (const glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(2, 0), glm::vec2(2, 2), glm::vec2(0, 2)}) {
        points.insert(points.end(), 4, corner);
    }
    return points;
}

// The lower side runs from (0, 0) to (2.9, 0) and the upper from (3, 1) back to (0.1, 1). Of the
// 60 points just four are real corners; the others lie on a straight side and would break strict
// convexity if they were kept as corners.
Outline Collinear() {
    Outline points;
    for (int i = 0; i < 30; ++i) {
        points.push_back({0.1f * static_cast<float>(i), 0.0f});
    }
    for (int i = 30; i > 0; --i) {
        points.push_back({0.1f * static_cast<float>(i), 1.0f});
    }
    return points;
}

// A wavy line 6 m long and 12 cm thick, drawn with a point every 1.5 cm.
Outline DenseWavyLine() {
    Outline points;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 400; ++i) {
            // The first side runs left to right 6 cm below the wave, the second right to left 6 cm
            // above it. Counting down with 399 - i keeps the loop counter-clockwise and free of
            // crossings.
            const float x = -3.0f + 6.0f * static_cast<float>(side == 0 ? i : 399 - i) / 399.0f;
            points.push_back({x, 0.4f * std::sin(1.7f * x) + (side == 0 ? -0.06f : 0.06f)});
        }
    }
    return points;
}

// A closed loop drawn with a thick pen: its outline goes round outside, then back inside.
Outline Ring() {
    Outline points = Circle({0, 0}, 2.0f, 64);
    const Outline inner = Circle({0, 0}, 1.8f, 64);
    // The outer circle has to be closed by hand here, because the implied closing edge runs from
    // the last inner point instead.
    points.push_back(points.front());
    // Walked backwards, the inner circle takes away the turn that the outer one adds: the winding
    // is 1 in the band and 0 in the middle. The hole thus comes from a single outline, unlike
    // SquareWithAHole, which uses two.
    points.insert(points.end(), inner.rbegin(), inner.rend());
    points.push_back(inner.front());
    return points;
}

std::vector<Stroke> Strokes() {
    // The two cases flagged true retrace their own path. DoublesBackOnItself goes out to (3, 0.5)
    // and returns over the same points, with the closing edge from (1, 0.5) to (0, 0) as the last
    // step, so no point has a winding other than 0.
    return {
        {"ZigZagClosedAcrossItself", {{{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}}}},
        {"FigureEight", {FigureEight(1.0f)}},
        {"DoublesBackOnItself", {{{0, 0}, {1, 0.5f}, {2, 0}, {3, 0.5f}, {2, 0}, {1, 0.5f}}}, true},
        {"StraightThereAndBack", {{{0, 0}, {3, 0}, {1, 0}}}, true},
        {"RepeatedPoints", {Repeated()}},
        {"CollinearPoints", {Collinear()}},
        {"LongThinSpiral", {Spiral()}},
        {"DenseWavyLine", {DenseWavyLine()}},
        {"Huge", {Star(5000.0f, 2000.0f)}},
        {"Tiny", {{{0, 0}, {0.03f, 0}, {0, 0.03f}}}},
        {"SquareWithAHole", {Circle({0, 0}, 2.0f, 4), Circle({0, 0}, 1.0f, 4, true)}},
        {"ThickLoop", {Ring()}},
    };
}

// Winding number of `p` about the outlines, for the nonzero rule.
int Winding(const std::vector<Outline>& outlines, glm::dvec2 p) {
    int winding = 0;
    for (const Outline& o : outlines) {
        for (std::size_t i = 0; i < o.size(); ++i) {
            const glm::dvec2 a(o[i]);
            const glm::dvec2 b(o[(i + 1) % o.size()]);
            // Positive when p lies to the left of the edge from a to b. The points are widened to
            // double first, so the subtraction does not lose digits at coordinates in the
            // thousands.
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Counts the edges that cross a ray going right from p. An upward edge includes its
            // lower end but not its upper one, and a downward edge likewise, so a corner level
            // with p is not counted twice and a horizontal edge is not counted at all. For the
            // corners (2, 0), (0, 2), (-2, 0), (0, -2) and p at the origin, just the first edge
            // counts, with side = 4, and the winding is 1.
            if (a.y <= p.y && b.y > p.y && side > 0) {
                ++winding;
            } else if (a.y > p.y && b.y <= p.y && side < 0) {
                --winding;
            }
        }
    }
    return winding;
}

double DistanceToSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
    const glm::dvec2 ab = b - a;
    // The tiny lower bound avoids 0 / 0 when a and b coincide, as they do in RepeatedPoints. Then
    // t is 0 and the result is the plain distance to a.
    const double t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-300), 0.0, 1.0);
    return glm::length(p - (a + t * ab));
}

double DistanceToOutlines(const std::vector<Outline>& outlines, glm::dvec2 p) {
    // Without any edge the result stays infinite, so no point counts as near the outline.
    double nearest = INFINITY;
    for (const Outline& o : outlines) {
        for (std::size_t i = 0; i < o.size(); ++i) {
            nearest = std::min(nearest, DistanceToSegment(p, o[i], o[(i + 1) % o.size()]));
        }
    }
    return nearest;
}

// Holds when p is to the left of every edge, which is right just for convex, counter-clockwise
// pieces; ExpectBox2DTakesIt checks that. Strict mode leaves out the border, so a point on a seam
// shared by two pieces is in both without strictness and in neither with it.
bool Contains(const ConvexPiece& piece, glm::dvec2 p, bool strictly) {
    for (int i = 0; i < piece.count; ++i) {
        const b2Vec2 a = piece.points[static_cast<std::size_t>(i)];
        const b2Vec2 b = piece.points[static_cast<std::size_t>((i + 1) % piece.count)];
        // The float coordinates are widened before the subtraction, so the sign is not decided by
        // float rounding when p is close to an edge.
        const double side = (static_cast<double>(b.x) - a.x) * (p.y - a.y) -
                            (p.x - a.x) * (static_cast<double>(b.y) - a.y);
        if (strictly ? side <= 0 : side < 0) {
            return false;
        }
    }
    return true;
}

// What Box2D needs, checked here independently of the engine's own checks.
void ExpectBox2DTakesIt(const ConvexPiece& piece) {
    // The corner count is checked before the piece reaches b2PolygonShape::Set, which asserts on
    // it and would end the whole test run. A failed ASSERT leaves this function but not the test
    // that called it.
    ASSERT_GE(piece.count, 3);
    ASSERT_LE(piece.count, b2_maxPolygonVertices);
    double area = 0;
    for (int i = 0; i < piece.count; ++i) {
        // Wraps the index, so i + 1 and i + 2 are valid at the last corner too.
        const auto at = [&](int k) {
            const b2Vec2 v = piece.points[static_cast<std::size_t>(k % piece.count)];
            return glm::dvec2(v.x, v.y);
        };
        const glm::dvec2 e1 = at(i + 1) - at(i);
        const glm::dvec2 e2 = at(i + 2) - at(i + 1);
        // The cross product of two successive edges is positive for a left turn. Zero would mean a
        // corner in the middle of a straight side.
        ASSERT_GT(e1.x * e2.y - e1.y * e2.x, 0.0) << "not strictly convex and counter-clockwise";
        for (int j = i + 1; j < piece.count; ++j) {
            // Compares all pairs and not just neighbours, because Set welds corners that nearly
            // coincide wherever they stand in the list.
            ASSERT_GE(glm::length(at(j) - at(i)), b2_linearSlop) << "corners too close";
        }
        // Shoelace formula: each edge adds half the cross product of its two ends, and the sum is
        // positive for a counter-clockwise piece.
        area += (at(i).x * at(i + 1).y - at(i + 1).x * at(i).y) / 2;
    }
    ASSERT_GE(area, static_cast<double>(b2_linearSlop) * b2_linearSlop);
    b2PolygonShape shape;
    // Set builds its own hull from the points, so an equal count afterwards shows that it kept
    // each corner.
    shape.Set(piece.points.data(), piece.count);
    EXPECT_EQ(shape.m_count, piece.count) << "Box2D merged or dropped corners";
}

class EveryStroke : public ::testing::TestWithParam<Stroke> {};

std::pair<glm::dvec2, glm::dvec2> Bounds(const std::vector<Outline>& outlines) {
    // Starts as an inverted box, so the first point sets both corners.
    glm::dvec2 lo(INFINITY), hi(-INFINITY);
    for (const Outline& o : outlines) {
        for (const glm::vec2 p : o) {
            lo = glm::min(lo, glm::dvec2(p));
            hi = glm::max(hi, glm::dvec2(p));
        }
    }
    return {lo, hi};
}

// Away from the outline (where cleaning may move edges by the slop) the pieces must match the
// nonzero fill exactly and never overlap.
void ExpectFill(const Stroke& stroke, const std::vector<ConvexPiece>& pieces) {
    const auto [lo, hi] = Bounds(stroke.outlines);
    // The second term grows with the stroke to allow for float rounding. The Huge star is about
    // 13800 across its diagonal, which adds roughly 0.0028 to the two slops.
    const double band = 2.0 * b2_linearSlop + 2e-7 * glm::length(hi - lo);
    int checked = 0;
    for (int i = 0; i <= 100; ++i) {
        for (int j = 0; j <= 100; ++j) {
            // The uneven offsets keep samples off lines of symmetry, where crossings and seams
            // tend to lie: for i = 50 the factor is 0.503, not the middle. At i = 100 it is 1.003,
            // just outside the box, so some samples must be found empty.
            const glm::dvec2 p = lo + (hi - lo) * glm::dvec2(i / 100.0 + 0.003, j / 100.0 + 0.007);
            if (DistanceToOutlines(stroke.outlines, p) < band) {
                continue;
            }
            ++checked;
            const auto covering = [&](bool strictly) {
                return std::count_if(pieces.begin(), pieces.end(), [&](const ConvexPiece& piece) {
                    return Contains(piece, p, strictly);
                });
            };
            // The border counts here, so a sample on a seam between two pieces is still covered.
            // The equality works both ways: a gap inside fails, and so does a piece that sticks
            // out.
            ASSERT_EQ(covering(false) > 0, Winding(stroke.outlines, p) != 0)
                << "at (" << p.x << ", " << p.y << ")";
            // The border does not count here, so pieces may touch but not overlap.
            ASSERT_LE(covering(true), 1) << "at (" << p.x << ", " << p.y << ")";
        }
    }
    // Guards against a band so wide that it skips nearly all of the 10201 samples and lets the
    // loop pass without checking much.
    EXPECT_GT(checked, 100);
}

// Strips lie along the outline and cover every point of it.
void ExpectStrips(const Stroke& stroke, const std::vector<ConvexPiece>& pieces) {
    for (const ConvexPiece& piece : pieces) {
        for (const b2Vec2& corner : piece.view()) {
            // Twice the half width leaves room for corners at strip ends and joints, which may lie
            // further from the outline than the sides do.
            EXPECT_LT(DistanceToOutlines(stroke.outlines, {corner.x, corner.y}),
                      2.0 * engine::kStripHalfWidth);
        }
    }
    for (const Outline& o : stroke.outlines) {
        for (std::size_t i = 0; i < o.size(); ++i) {
            // Ten samples per edge, from 0.05 to 0.95, the closing edge included. They stay off
            // the end points themselves.
            for (double t = 0.05; t < 1.0; t += 0.1) {
                const glm::dvec2 p =
                    glm::mix(glm::dvec2(o[i]), glm::dvec2(o[(i + 1) % o.size()]), t);
                EXPECT_TRUE(std::any_of(
                    pieces.begin(), pieces.end(),
                    [&](const ConvexPiece& piece) { return Contains(piece, p, false); }))
                    << "at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

TEST_P(EveryStroke, BecomesValidConvexPiecesCoveringExactlyWhatItEncloses) {
    const Stroke& stroke = GetParam();
    const engine::Decomposition result = DecomposeOutlines(stroke.outlines);
    // Without pieces the loop below would check nothing, so this stops the test at once.
    ASSERT_FALSE(result.pieces.empty());
    EXPECT_EQ(result.usedStrips, stroke.enclosesNothing);
    for (const ConvexPiece& piece : result.pieces) {
        ExpectBox2DTakesIt(piece);
    }
    if (stroke.enclosesNothing) {
        ExpectStrips(stroke, result.pieces);
    } else {
        ExpectFill(stroke, result.pieces);
    }
}

INSTANTIATE_TEST_SUITE_P(Strokes, EveryStroke, ::testing::ValuesIn(Strokes()),
                         physics_test::ByName());

TEST(Decomposition, NaNInfiniteAndFarPointsAreLeftOutAndTheRestStillMakesPieces) {
    Outline square = Circle({0, 0}, 1.0f, 4);
    // The later position is filled first, so that the second insertion does not shift it. The bad
    // points end up between good neighbours and at the end of the list, and dropping them must
    // leave the four corners in order.
    square.insert(square.begin() + 2, {NAN, 0.0f});
    square.insert(square.begin() + 1, {INFINITY, 1.0f});
    square.push_back({1e9f, -1e9f});
    const engine::Decomposition result = DecomposeOutlines(std::vector<Outline>{square});
    EXPECT_TRUE(result.droppedPoints);
    // Fatal, because the next line reads the first piece.
    ASSERT_EQ(result.pieces.size(), 1u);
    ExpectBox2DTakesIt(result.pieces[0]);
}

TEST(Decomposition, PointsWithinTheSlopOfEachOtherMakeNothing) {
    // The points lie about a millimetre apart, less than the slop, so there is not even a strip to
    // make, unlike for the strokes that enclose nothing but have length.
    const std::vector<Outline> tap{{{1, 1}, {1.001f, 1}, {1, 1.001f}, {1, 1}}};
    EXPECT_TRUE(DecomposeOutlines(tap).pieces.empty());
}

class StrokeCollider : public physics_test::PhysicsTest {};

TEST_F(StrokeCollider, ASelfCrossingStrokeStopsABoxFallingOntoItsCrossing) {
    Place("Stroke", {0, 0}).AddComponent<engine::PolygonCollider>().SetPoints(FigureEight(1.0f));
    engine::PhysicsBody& crate = Crate({0.0f, 4.0f});
    // Three seconds at 60 ticks a second, time to fall and come to rest.
    Tick(180);
    // It settles in the notch the two lobes make at the crossing, (0, 0); a box that found a
    // gap there would fall past the bottom of the eight, y = -1.
    EXPECT_GT(Position(crate).y, 0.5f);
    // Height alone could be met by a box still on its way down; a speed near zero shows that it is
    // lying there.
    EXPECT_LT(glm::length(crate.velocity()), 0.05f);
}

// The outline of a drawn line along `path`: out along one side, 0.1 away, back along the other,
// and closed on the first point.
Outline BandAround(const Outline& path) {
    // Gives the left-hand normal of a path segment, 0.1 long: travel along (1, 0) gives (0, 0.1).
    // The two points must differ, since normalizing a zero vector gives no usable direction.
    const auto side = [&](std::size_t from, std::size_t to) {
        const glm::vec2 along = glm::normalize(path[to] - path[from]);
        return 0.1f * glm::vec2(-along.y, along.x);
    };
    Outline band;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A point on the way out is shifted by the segment that arrives at it, and the first point
        // by the one that leaves it. The path therefore needs two points or more, and points
        // already laid on this side stay put when the path grows.
        band.push_back(path[i] + side(i == 0 ? 0 : i - 1, i == 0 ? 1 : i));
    }
    for (std::size_t k = 0; k < path.size(); ++k) {
        const std::size_t i = path.size() - 1 - k;
        // On the way back the offset is on the right and comes from the segment that leaves the
        // point in path order, or from the last segment at the end. The path (0, 0), (1, 0) gives
        // (0, 0.1), (1, 0.1), (1, -0.1), (0, -0.1) and then (0, 0). When the path grows, the
        // former last point is shifted anew.
        band.push_back(path[i] -
                       side(i == path.size() - 1 ? i - 1 : i, i == path.size() - 1 ? i : i + 1));
    }
    band.push_back(path.front());
    return band;
}

struct BandCase {
    const char* name;
    Outline path;
};

void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<BandCase> Bands() {
    Outline spiral;
    Outline zigzag;
    Outline scribble;
    // The spiral takes 12 points a turn and widens by 0.02 a turn, a tenth of the band's width, so
    // its 58 turns overlap. The zigzag runs 4 m across and back with a drop of 3.5 mm each time.
    for (int i = 0; i < 700; ++i) {
        const float t = static_cast<float>(i);
        const float angle = std::numbers::pi_v<float> * t / 6.0f;
        spiral.push_back((0.3f + 0.02f * angle / 6.28f) *
                         glm::vec2(std::cos(angle), std::sin(angle)));
        zigzag.push_back({i % 2 == 0 ? -2.0f : 2.0f, -0.0035f * t});
        scribble.push_back({2.0f * std::sin(0.13f * t), 1.5f * std::sin(0.29f * t)});
    }
    return {{"SpiralOverlappingItself", spiral},
            {"ZigzagReversingEveryPoint", zigzag},
            {"ScribbleCrossingItself", scribble}};
}

std::vector<std::vector<float>> Corners(const engine::Collider& collider) {
    std::vector<std::vector<float>> corners;
    for (const b2Fixture* fixture : collider.fixtures()) {
        // The cast is unchecked and holds just for colliders whose fixtures are all polygons.
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        std::vector<float>& piece = corners.emplace_back();
        for (int i = 0; i < polygon->m_count; ++i) {
            piece.push_back(polygon->m_vertices[i].x);
            piece.push_back(polygon->m_vertices[i].y);
        }
    }
    // Sorting makes the comparison independent of the order in which fixtures were made. The order
    // of corners within a piece still matters, and the floats are compared exactly.
    std::sort(corners.begin(), corners.end());
    return corners;
}

// The physics fixture is not itself parameterised, so the parameter comes from the separate
// interface.
class BandCollider : public physics_test::PhysicsTest,
                     public ::testing::WithParamInterface<BandCase> {};

// Drawn a point at a time, a band ends with the pieces it would have had drawn at once, and they
// fill at least what its outline encloses.
TEST_P(BandCollider, GrowsIntoThePiecesOfTheWholeBandCoveringWhatItEncloses) {
    const Outline& path = GetParam().path;
    auto& grown = Place("Grown", {0, 0}).AddComponent<engine::PolygonCollider>();
    grown.SetBand(true);
    // Begins at two points, the fewest BandAround can take, and hands over the whole band so far
    // each time, as a stroke in progress would.
    for (std::size_t k = 2; k <= path.size(); ++k) {
        grown.SetPoints(BandAround({path.begin(), path.begin() + static_cast<std::ptrdiff_t>(k)}));
    }
    auto& whole = Place("Whole", {0, 0}).AddComponent<engine::PolygonCollider>();
    whole.SetBand(true);
    const Outline band = BandAround(path);
    whole.SetPoints(band);
    // Two empty lists would compare equal below, so the whole band must have made shapes first.
    ASSERT_GT(whole.shapeCount(), 0u);
    EXPECT_EQ(Corners(grown), Corners(whole));

    const std::vector<Outline> outlines{band};
    const auto [lo, hi] = Bounds(outlines);
    for (int i = 0; i <= 60; ++i) {
        for (int j = 0; j <= 60; ++j) {
            const glm::dvec2 p = lo + (hi - lo) * glm::dvec2(i / 60.0 + 0.003, j / 60.0 + 0.007);
            // Checks one direction: what is enclosed must be covered. Samples outside are not
            // tested, so pieces may reach beyond the outline. The winding may have either sign, as
            // a band goes clockwise round a straight path.
            if (Winding(outlines, p) != 0 &&
                DistanceToOutlines(outlines, p) > 2.0 * b2_linearSlop) {
                ASSERT_TRUE(whole.OverlapPoint(glm::vec2(p)))
                    << "at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Strokes, BandCollider, ::testing::ValuesIn(Bands()),
                         physics_test::ByName());

TEST_F(StrokeCollider, DegenerateShapesLogAndHaveNoFixtureButNeverAbort) {
    // Has to exist before the first collider is added, so that no warning is missed whether it
    // comes at once or during a tick.
    engine::LogCapture log;
    engine::SceneObject& object = Place("Scribbles", {0, 0});
    object.AddComponent<engine::PolygonCollider>().SetPoints({{2, 2}, {2, 2}, {2.001f, 2}});
    object.AddComponent<engine::PolygonCollider>().SetPoints({{NAN, 0}, {INFINITY, 1}});
    object.AddComponent<engine::CircleCollider>().SetRadius(0.0f);
    object.AddComponent<engine::BoxCollider>().SetSize({0.0f, 0.0f});
    object.AddComponent<engine::EdgeCollider>().SetPoints({{1, 1}, {1, 1}});
    Tick(2);
    for (const auto* collider : object.GetComponents<engine::Collider>()) {
        EXPECT_EQ(collider->shapeCount(), 0u);
    }
    // The count is exact over both ticks, so a collider that repeated its warning on every tick
    // would fail here.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6);
    EXPECT_TRUE(log.Contains("not finite or too far out", engine::LogLevel::Warning));
}

}  // namespace
