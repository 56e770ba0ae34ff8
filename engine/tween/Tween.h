#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

#include "engine/tween/Interpolation.h"

namespace engine {

class CanvasGroup;
class Image;
class Label;
class LayoutRect;
class SceneObject;

// An easing curve: one of Interpolation's, or any function of the same shape.
using Easing = float (*)(float);

// How a tween runs, beyond where it goes and how long it takes. Every member has a default, so
// designated initializers name only what they change: {.onComplete = [this] { Land(); }}.
struct TweenOptions {
    Easing easing = Interpolation::Linear;
    // Called once, on the main thread, right after the value is written at its end. Never
    // called for a tween that is stopped or that ends with its object (see below).
    std::function<void()> onComplete = {};
    // Unscaled time instead of game time: runs on while the time scale is 0.
    bool unscaled = false;
};

// Names one started tween, for Tween::Stop. A handle of a tween that has ended is harmless.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Tweens: a value of a scene object driven from where it is now to a target over a duration,
// through an easing curve (the curves' overshoot is kept: a bounce passes its target and comes
// back). They run in the current World and advance once per tick at its tween pass, after the
// step routines (engine/app/Application.h), on game time unless asked otherwise; the value is
// first written at the next pass and reaches its target exactly at the first tick at least
// `seconds` after the start, as a routine's Wait::Seconds of the same length would resume.
//
// Each tween belongs to its object, and a colour or layout tween to that component as well:
// when the object is deactivated or destroyed (or the component is destroyed) the tween ends
// there, leaving the value where it was, and its completion call is never made, so it cannot
// call into what has been freed. Starting a tween on an object that is not active in a loaded
// scene logs an error and returns an empty handle. A duration that is negative or not a number
// logs an error and counts as 0 (the target is reached at the next pass). Main thread only.
namespace Tween {

// The object's world position (Transform::SetPosition) to `to`.
TweenHandle Move(SceneObject& object, glm::vec3 to, float seconds, TweenOptions options = {});
// A UI object's anchored position (LayoutRect::anchoredPosition, canvas units) to `to`.
TweenHandle MoveAnchored(LayoutRect& layout, glm::vec2 to, float seconds,
                         TweenOptions options = {});
// The object's local scale to `to`.
TweenHandle Scale(SceneObject& object, glm::vec3 to, float seconds, TweenOptions options = {});
// The alpha of an image's `color`, of a label's `color`, or of a group, to `alpha`.
TweenHandle Fade(Image& image, float alpha, float seconds, TweenOptions options = {});
TweenHandle Fade(Label& label, float alpha, float seconds, TweenOptions options = {});
TweenHandle Fade(CanvasGroup& group, float alpha, float seconds, TweenOptions options = {});

// Ends the tween where it is, without its completion call.
void Stop(TweenHandle handle);
bool IsRunning(TweenHandle handle);

}  // namespace Tween

}  // namespace engine
