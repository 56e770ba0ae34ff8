#pragma once

#include <box2d/b2_shape.h>

class b2Body;

namespace engine {

// Mass data for `body` weighing `mass` (> 0): centre of mass and rotational inertia come from
// its solid fixtures as if they were of even density (its triggers when it has nothing else;
// edges by their length when nothing has area), scaled to `mass`. The inertia always passes
// b2Body::SetMassData's assert (positive about the centre), or is 0, which Box2D takes as "does
// not turn". O(fixtures).
b2MassData ScaledMassData(const b2Body& body, float mass);

}  // namespace engine
