#pragma once

namespace engine {

// Easing curves: pure functions from normalised time t to progress, 0 at t = 0 and 1 at
// t = 1. They do not clamp t (callers keep it in [0, 1]); the bounce and elastic curves leave
// [0, 1] on the way (overshoot), which callers that scale or move by them keep.
namespace Interpolation {

float Linear(float t);
// The quarter sine: slow start, full speed at the end.
float SineIn(float t);
// The quarter circle: full speed at the start, slow end.
float CircularOut(float t);
// Two quarter circles: slow, fast through the middle, slow.
float CircularInOut(float t);
// Four falling arcs, as a ball bouncing to rest; break points 1/2.75, 2/2.75 and 2.5/2.75.
float BounceOut(float t);
// BounceOut mirrored into the first half and played in the second.
float BounceInOut(float t);
// A spring swinging with a period of 0.4 about 1, dying out. Exactly t at t = 0 and t = 1.
float ElasticOut(float t);
// The same spring winding up in the first half and settling in the second. Exactly t at
// t = 0 and t = 1.
float ElasticInOut(float t);

}  // namespace Interpolation

}  // namespace engine
