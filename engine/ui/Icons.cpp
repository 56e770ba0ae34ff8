/*
 * Builds each icon from a few overlapping primitives appended to the caller's mesh. DrawIcon sets
 * up an IconPen for the target square and hands it to the one function that matches the icon. That
 * function places shapes in icon coordinates, and the pen turns them into pixels and passes them
 * on to Tessellate or UiShapes. Shapes are appended in call order, so details in the shade come
 * after the ink they sit on.
 */
#include "engine/ui/Icons.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/render/Tessellate.h"
#include "engine/ui/Shapes.h"

namespace engine {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

glm::vec2 Polar(float degrees, float radius) {
    return radius * glm::vec2(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees));
}

// Draws in icon space, [-1, 1] on both axes with y up, into a square on a y-down screen.
class IconPen {
public:
    // Icon units run from the centre to an edge, so the scale is half the side. The shade takes
    // 70% of each colour channel but keeps the alpha, so details fade together with the ink.
    IconPen(Mesh& mesh, glm::vec2 center, float side, const Color& ink)
        : mesh_(mesh),
          center_(center),
          half_(side * 0.5f),
          ink_(ink),
          shade_{ink.r * 0.7f, ink.g * 0.7f, ink.b * 0.7f, ink.a} {}

    const Color& ink() const { return ink_; }
    const Color& shade() const { return shade_; }

    // Positions all pass through here, and this is where y flips: with centre (100, 100) and side
    // 40, the icon point (0.5, 1) lands at (110, 80). Lengths have no direction and are only
    // multiplied by half_.
    glm::vec2 Map(glm::vec2 p) const { return center_ + glm::vec2(p.x, -p.y) * half_; }

    void Disc(glm::vec2 c, float r, const Color& color) {
        Tessellate::Circle(mesh_, Map(c), r * half_, color);
    }
    // The y flip mirrors rotation, so the angle is negated on its way to screen space; Ring does
    // the same with both of its angles.
    void Oval(glm::vec2 c, glm::vec2 radii, float degrees, const Color& color) {
        UiShapes::Ellipse(mesh_, Map(c), radii * half_, -degrees * kDegrees, color);
    }
    // A band between two radii, counter-clockwise from `from` to `to` degrees.
    void Ring(glm::vec2 c, float inner, float outer, float from, float to, const Color& color) {
        UiShapes::Arc(mesh_, Map(c), inner * half_, outer * half_, -from * kDegrees, -to * kDegrees,
                      color);
    }
    // `round` is the full width of the edge stroke, which is centred on the outline, so the shape
    // grows by half of it: Play's tip at 0.8 with a round of 0.16 reaches 0.88. Outlines may be
    // concave, as in Home and Star.
    void Poly(std::initializer_list<glm::vec2> points, const Color& color, float round = 0.0f) {
        std::vector<glm::vec2> mapped;
        for (glm::vec2 p : points) {
            mapped.push_back(Map(p));
        }
        Tessellate::Polygon(mesh_, mapped, color);
        if (round > 0.0f) {
            // Tracing the edge with round joins softens the corners.
            Tessellate::Polyline(mesh_, mapped, round * half_, color, true);
        }
    }
    void Stroke(std::initializer_list<glm::vec2> points, float width, const Color& color) {
        std::vector<glm::vec2> mapped;
        for (glm::vec2 p : points) {
            mapped.push_back(Map(p));
        }
        Tessellate::Polyline(mesh_, mapped, width * half_, color);
    }
    // A thick arc with round ends, counter-clockwise from `from` to `to` degrees.
    void ArcStroke(glm::vec2 c, float r, float from, float to, float width, const Color& color) {
        // The segment count is fixed whatever the sweep: Replay's 295 degrees come to about 12 per
        // segment, Lock's 180 to 7.5. The loop includes i == steps so that the last point falls on
        // `to`.
        const int steps = 24;
        std::vector<glm::vec2> mapped;
        for (int i = 0; i <= steps; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / steps;
            mapped.push_back(Map(c + Polar(a, r)));
        }
        Tessellate::Polyline(mesh_, mapped, width * half_, color);
    }
    void Box(glm::vec2 min, glm::vec2 max, float radius, const Color& color) {
        // After the flip the icon's (min.x, max.y) has the smallest screen coordinates, so it
        // serves as the rectangle's minimum corner.
        const glm::vec2 a = Map({min.x, max.y});
        const glm::vec2 b = Map({max.x, min.y});
        UiShapes::BorderedRoundedRect(mesh_, a, b, radius * half_, 0.0f, color, color);
    }
    void Frame(glm::vec2 min, glm::vec2 max, float radius, float width, const Color& color) {
        const glm::vec2 a = Map({min.x, max.y});
        const glm::vec2 b = Map({max.x, min.y});
        UiShapes::BorderedRoundedRect(mesh_, a, b, radius * half_, width * half_,
                                      color.WithAlpha(0.0f), color);
    }

private:
    Mesh& mesh_;
    glm::vec2 center_;
    float half_;
    Color ink_;
    Color shade_;
};

void Gear(IconPen& pen) {
    pen.Ring({0, 0}, 0.28f, 0.66f, 0, 360, pen.ink());
    // The teeth are trapezoids along d, with t at right angles to it, narrowing from half-width
    // 0.2 to 0.13. Their roots at 0.58 lie inside the ring's outer radius of 0.66, so no gap shows
    // between tooth and ring.
    for (int k = 0; k < 8; ++k) {
        const float a = 22.5f + 45.0f * static_cast<float>(k);
        const glm::vec2 d = Polar(a, 1.0f);
        const glm::vec2 t(-d.y, d.x);
        pen.Poly({d * 0.58f - t * 0.2f, d * 0.58f + t * 0.2f, d * 0.94f + t * 0.13f,
                  d * 0.94f - t * 0.13f},
                 pen.ink(), 0.04f);
    }
}

void Coin(IconPen& pen) {
    pen.Disc({0, 0}, 0.92f, pen.ink());
    pen.Ring({0, 0}, 0.62f, 0.74f, 0, 360, pen.shade());
    // The corner radius is half the bar's width of 0.22, which makes its ends half circles.
    pen.Box({-0.11f, -0.38f}, {0.11f, 0.38f}, 0.11f, pen.shade());
}

void Play(IconPen& pen) {
    // The corners average to an x of about -0.01, which keeps the triangle balanced although its
    // extent leans to the right.
    pen.Poly({{-0.42f, 0.74f}, {-0.42f, -0.74f}, {0.8f, 0.0f}}, pen.ink(), 0.16f);
}

void Replay(IconPen& pen) {
    // 395 is 35 degrees plus a full turn, so the arc goes the long way round and leaves a gap from
    // 35 to 100. The arrowhead's base crosses the stroke at 100, and its tip lies in the gap at
    // 62, on the stroke's centre line.
    pen.ArcStroke({0, 0}, 0.6f, 100, 395, 0.22f, pen.ink());
    pen.Poly({Polar(100, 0.24f), Polar(100, 0.96f), Polar(62, 0.6f)}, pen.ink(), 0.06f);
}

void Home(IconPen& pen) {
    // The chimney's foot at 0.3 is below the roof's slope, which is still at about 0.34 at x =
    // 0.6, so the foot stays hidden in the roof.
    pen.Box({0.36f, 0.3f}, {0.6f, 0.8f}, 0.04f, pen.ink());
    pen.Poly({{-0.94f, 0.04f}, {0.0f, 0.88f}, {0.94f, 0.04f}}, pen.ink(), 0.1f);
    // The notch between x = -0.18 and 0.18 is the doorway, left open rather than painted over. The
    // walls reach up to 0.1, past the roof's lower edge at 0.04, to close the seam.
    pen.Poly({{-0.62f, 0.1f},
              {-0.62f, -0.82f},
              {-0.18f, -0.82f},
              {-0.18f, -0.3f},
              {0.18f, -0.3f},
              {0.18f, -0.82f},
              {0.62f, -0.82f},
              {0.62f, 0.1f}},
             pen.ink());
}

void Lock(IconPen& pen) {
    pen.ArcStroke({0, 0.18f}, 0.38f, 0, 180, 0.17f, pen.ink());
    // The legs continue the shackle's stroke: radius 0.38 plus and minus half the width of 0.17
    // gives 0.295 and 0.465. They run from above the arc's ends down into the body.
    pen.Box({-0.465f, -0.1f}, {-0.295f, 0.2f}, 0.0f, pen.ink());
    pen.Box({0.295f, -0.1f}, {0.465f, 0.2f}, 0.0f, pen.ink());
    pen.Box({-0.68f, -0.88f}, {0.68f, 0.06f}, 0.14f, pen.ink());
    pen.Disc({0, -0.3f}, 0.14f, pen.shade());
    pen.Poly({{-0.07f, -0.34f}, {0.07f, -0.34f}, {0.1f, -0.64f}, {-0.1f, -0.64f}}, pen.shade());
}

void Star(IconPen& pen) {
    std::array<glm::vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are the tips and odd ones the inner corners, starting straight up at 90
        // degrees.
        const float r = i % 2 == 0 ? 0.92f : 0.42f;
        // A star's lower tips reach less far than its top one, so it is moved down by 0.08: it
        // then spans about 0.84 to -0.82.
        points[static_cast<std::size_t>(i)] = glm::vec2(0, -0.08f) + Polar(90.0f + 36.0f * i, r);
    }
    pen.Poly({points[0], points[1], points[2], points[3], points[4], points[5], points[6],
              points[7], points[8], points[9]},
             pen.ink(), 0.08f);
}

void Close(IconPen& pen) {
    pen.Stroke({{-0.58f, 0.58f}, {0.58f, -0.58f}}, 0.28f, pen.ink());
    pen.Stroke({{-0.58f, -0.58f}, {0.58f, 0.58f}}, 0.28f, pen.ink());
}

void Hint(IconPen& pen) {
    pen.Disc({0, 0.28f}, 0.56f, pen.ink());
    // The neck's top edge is inside the disc, which is about 0.46 wide to each side at that
    // height, so bulb and neck read as one shape.
    pen.Poly({{-0.36f, -0.04f}, {0.36f, -0.04f}, {0.25f, -0.42f}, {-0.25f, -0.42f}}, pen.ink());
    pen.Box({-0.27f, -0.6f}, {0.27f, -0.47f}, 0.06f, pen.ink());
    pen.Box({-0.23f, -0.76f}, {0.23f, -0.65f}, 0.05f, pen.ink());
    pen.Box({-0.12f, -0.9f}, {0.12f, -0.8f}, 0.05f, pen.ink());
    pen.ArcStroke({0, 0.28f}, 0.36f, 105, 165, 0.1f, pen.shade());
}

void Skip(IconPen& pen) {
    pen.Poly({{-0.8f, 0.6f}, {-0.8f, -0.6f}, {-0.06f, 0.0f}}, pen.ink(), 0.08f);
    pen.Poly({{-0.12f, 0.6f}, {-0.12f, -0.6f}, {0.62f, 0.0f}}, pen.ink(), 0.08f);
    pen.Box({0.6f, -0.64f}, {0.8f, 0.64f}, 0.07f, pen.ink());
}

void Music(IconPen& pen) {
    pen.Oval({-0.44f, -0.56f}, {0.27f, 0.2f}, 25, pen.ink());
    pen.Oval({0.42f, -0.4f}, {0.27f, 0.2f}, 25, pen.ink());
    pen.Box({-0.3f, -0.54f}, {-0.18f, 0.6f}, 0.0f, pen.ink());
    pen.Box({0.56f, -0.38f}, {0.68f, 0.76f}, 0.0f, pen.ink());
    // The beam slants up by 0.16 and covers the tops of both stems, which end within its
    // thickness.
    pen.Poly({{-0.3f, 0.76f}, {0.68f, 0.92f}, {0.68f, 0.66f}, {-0.3f, 0.5f}}, pen.ink(), 0.04f);
}

void Sound(IconPen& pen) {
    pen.Poly({{-0.84f, 0.26f},
              {-0.48f, 0.26f},
              {-0.06f, 0.66f},
              {-0.06f, -0.66f},
              {-0.48f, -0.26f},
              {-0.84f, -0.26f}},
             pen.ink(), 0.08f);
    pen.ArcStroke({-0.06f, 0}, 0.36f, -42, 42, 0.13f, pen.ink());
    pen.ArcStroke({-0.06f, 0}, 0.68f, -48, 48, 0.13f, pen.ink());
}

void Vibrate(IconPen& pen) {
    pen.Frame({-0.32f, -0.74f}, {0.32f, 0.74f}, 0.14f, 0.12f, pen.ink());
    pen.Box({-0.1f, 0.5f}, {0.1f, 0.58f}, 0.04f, pen.ink());
    // The waves are written once for the right and mirrored by the sign of `side`.
    for (float side : {-1.0f, 1.0f}) {
        pen.Stroke({{side * 0.52f, 0.38f},
                    {side * 0.66f, 0.19f},
                    {side * 0.52f, 0.0f},
                    {side * 0.66f, -0.19f},
                    {side * 0.52f, -0.38f}},
                   0.09f, pen.ink());
        pen.Stroke({{side * 0.8f, 0.2f}, {side * 0.92f, 0.05f}, {side * 0.8f, -0.1f}}, 0.09f,
                   pen.ink());
    }
}

void Shop(IconPen& pen) {
    pen.ArcStroke({0, 0.3f}, 0.34f, 0, 180, 0.13f, pen.ink());
    pen.Poly({{-0.7f, 0.3f}, {0.7f, 0.3f}, {0.8f, -0.84f}, {-0.8f, -0.84f}}, pen.ink(), 0.08f);
    pen.Disc({-0.34f, 0.1f}, 0.075f, pen.shade());
    pen.Disc({0.34f, 0.1f}, 0.075f, pen.shade());
}

void Back(IconPen& pen) {
    pen.Stroke({{0.72f, 0.0f}, {-0.6f, 0.0f}}, 0.24f, pen.ink());
    // The shaft stops at -0.6, short of the head's corner at -0.66, so its end stays within the
    // head's stroke.
    pen.Stroke({{-0.06f, 0.58f}, {-0.66f, 0.0f}, {-0.06f, -0.58f}}, 0.24f, pen.ink());
}

}  // namespace

void DrawIcon(Mesh& mesh, Icon icon, glm::vec2 center, float side, const Color& color) {
    if (side <= 0.0f || color.a <= 0.0f) {
        return;
    }
    IconPen pen(mesh, center, side, color);
    // Without a default case, a value outside the enum appends nothing.
    switch (icon) {
        case Icon::Gear:
            return Gear(pen);
        case Icon::Coin:
            return Coin(pen);
        case Icon::Play:
            return Play(pen);
        case Icon::Replay:
            return Replay(pen);
        case Icon::Home:
            return Home(pen);
        case Icon::Lock:
            return Lock(pen);
        case Icon::Star:
            return Star(pen);
        case Icon::Close:
            return Close(pen);
        case Icon::Hint:
            return Hint(pen);
        case Icon::Skip:
            return Skip(pen);
        case Icon::Music:
            return Music(pen);
        case Icon::Sound:
            return Sound(pen);
        case Icon::Vibrate:
            return Vibrate(pen);
        case Icon::Shop:
            return Shop(pen);
        case Icon::Back:
            return Back(pen);
    }
}

}  // namespace engine
