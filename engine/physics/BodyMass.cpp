#include "engine/physics/BodyMass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {

// Mass, first moment and inertia about the body origin, at density 1.
struct Moments {
    double mass = 0.0;
    glm::dvec2 moment{0.0};
    double inertia = 0.0;
};

Moments AreaMoments(const b2Body& body, bool sensors) {
    Moments m;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor() != sensors) {
            continue;
        }
        b2MassData data;
        f->GetShape()->ComputeMass(&data, 1.0f);
        m.mass += data.mass;
        m.moment += glm::dvec2(data.center.x, data.center.y) * static_cast<double>(data.mass);
        m.inertia += data.I;
    }
    return m;
}

// Edges as thin rods: mass by length, inertia of a rod about its middle plus the offset.
Moments EdgeMoments(const b2Body& body) {
    Moments m;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_edge) {
            continue;
        }
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        const glm::dvec2 a(edge->m_vertex1.x, edge->m_vertex1.y);
        const glm::dvec2 b(edge->m_vertex2.x, edge->m_vertex2.y);
        const double length = glm::length(b - a);
        const glm::dvec2 middle = 0.5 * (a + b);
        m.mass += length;
        m.moment += middle * length;
        m.inertia += length * (length * length / 12.0 + glm::dot(middle, middle));
    }
    return m;
}

// Box2D keeps I - mass·|centre|² in float and asserts it is positive; far from the body's
// origin the subtraction can lose it all, so raise I until Box2D's own sum comes out positive.
float InertiaAboutOrigin(float mass, const b2Vec2& centre, double aboutCentre) {
    if (!(aboutCentre > 0.0) || !std::isfinite(aboutCentre)) {
        return 0.0f;
    }
    const float offset = mass * b2Dot(centre, centre);
    float inertia = static_cast<float>(aboutCentre + static_cast<double>(offset));
    for (int i = 0; i < 64 && !(inertia - offset > 0.0f); ++i) {
        inertia = std::nextafter(inertia, INFINITY) + static_cast<float>(aboutCentre);
    }
    return std::isfinite(inertia) && inertia - offset > 0.0f ? inertia : 0.0f;
}

}  // namespace

b2MassData ScaledMassData(const b2Body& body, float mass) {
    Moments m = AreaMoments(body, false);
    if (!(m.mass > 0.0)) {
        m = AreaMoments(body, true);
    }
    if (!(m.mass > 0.0)) {
        m = EdgeMoments(body);
    }
    b2MassData data;
    data.mass = mass;
    data.center.SetZero();
    data.I = 0.0f;
    if (!(m.mass > 0.0) || !std::isfinite(m.mass)) {
        return data;
    }
    const glm::dvec2 centre = m.moment / m.mass;
    const double aboutCentre = (m.inertia - m.mass * glm::dot(centre, centre)) * (mass / m.mass);
    data.center.Set(static_cast<float>(centre.x), static_cast<float>(centre.y));
    data.I = InertiaAboutOrigin(mass, data.center, aboutCentre);
    return data;
}

}  // namespace engine
