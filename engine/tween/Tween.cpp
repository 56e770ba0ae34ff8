/*
 * Turns each public call into a function of progress and hands it to the World's TweenRunner. The
 * call reads the value as it stands, Interpolate wraps it with the target and the curve, and Start
 * checks the object and registers the result, which the runner then calls at its passes. Two
 * tweens of one value both run: passes go in start order, so the later one's write stands for as
 * long as it lasts.
 */
#include "engine/tween/Tween.h"

#include <tweeny/tweeny.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {

// tweeny counts a tween's length in 16-bit steps. The runner keeps the time in seconds and
// seeks by progress, so every tween is this many steps long whatever it lasts: fine enough
// that no tick's value is off by a visible amount, and no length is too long to represent.
constexpr int kSteps = 60000;

// tweeny's interpolation over one of our curves: start + (end - start) × curve(t), unclamped.
template <class T>
std::function<void(float)> Interpolate(T from, T to, Easing easing,
                                       std::function<void(const T&)> write) {
    // With a = 1, b = 0 and SineIn, t = 0.5 gives a curve value of about 0.293 and so writes about
    // 0.707.
    auto tween = tweeny::from(from).to(to).during(kSteps).via(
        [easing](float t, T a, T b) { return static_cast<T>(a + (b - a) * easing(t)); });
    // At the end the target itself, not a + (b - a) × 1, which rounding may leave beside it.
    return [tween, to, write = std::move(write)](float progress) mutable {
        // Progress is absolute, so uneven ticks add up no error. Seeking changes the tween's own
        // state, hence the mutable lambda holding its own copy.
        write(progress >= 1.0f ? to : tween.seek(progress));
    };
}

double CheckedDuration(float seconds, const SceneObject& object) {
    // NaN fails this comparison as a negative number does, so both reach the error. The 0 returned
    // makes the runner's first pass count as finished and write progress 1.
    if (seconds >= 0.0f) {
        return static_cast<double>(seconds);
    }
    Log::Error("Tween on '{}': a duration of {} s is not one; it ends at the next tick",
               object.name, seconds);
    return 0.0;
}

TweenHandle Start(SceneObject& object, Component* component, float seconds, TweenOptions options,
                  std::function<void(float)> apply) {
    // The same object conditions as in TweenRunner::Alive: a tween let through here would be ended
    // by the next pass without writing anything. When refused, the completion call is dropped too.
    if (!object.activeInHierarchy() || object.IsDestroying()) {
        Log::Error("Tween on '{}': the object is not active in a loaded scene; nothing moves",
                   object.name);
        return {};
    }
    TweenRunner::Spec spec;
    spec.object = &object;
    spec.component = component;
    spec.duration = CheckedDuration(seconds, object);
    spec.unscaled = options.unscaled;
    spec.apply = std::move(apply);
    spec.onComplete = std::move(options.onComplete);
    World& world = World::Current();
    // The start time comes from the same clock that Advance is later given, scaled or unscaled as
    // the spec says.
    return {world.tweens().Start(std::move(spec), world.clock())};
}

Easing EasingOf(const TweenOptions& options) {
    // A caller can set the easing to null explicitly; Interpolate calls it unchecked, so null
    // becomes linear here.
    return options.easing ? options.easing : Interpolation::Linear;
}

// The alpha of a colour member of `owner`; the owner's Ref guards the member.
template <class C>
TweenHandle FadeColor(C& owner, Color C::*member, float alpha, float seconds,
                      TweenOptions options) {
    const Ref<C> target(&owner);
    // The easing is read from the options before they are moved into Start below; keep that order.
    // Only the alpha is written, so other code may change the red, green and blue during a fade.
    auto apply = Interpolate<float>((owner.*member).a, alpha, EasingOf(options),
                                    [target, member](const float& a) {
                                        if (C* c = target.Get()) {
                                            (c->*member).a = a;
                                        }
                                    });
    // Passing the owner as component ends the tween when that component is destroyed, even if its
    // object lives on.
    return Start(owner.sceneObject(), &owner, seconds, std::move(options), std::move(apply));
}

}  // namespace

TweenHandle Tween::Move(SceneObject& object, glm::vec3 to, float seconds, TweenOptions options) {
    const Ref<SceneObject> target(&object);
    // The starting position is taken now, at the call, not at the first pass; moving the object in
    // between does not shift the path.
    auto apply = Interpolate<glm::vec3>(object.transform().position(), to, EasingOf(options),
                                        [target](const glm::vec3& p) {
                                            if (SceneObject* o = target.Get()) {
                                                o->transform().SetPosition(p);
                                            }
                                        });
    // No component is given: the transform is reached through the object, so the object's life
    // alone decides the tween's.
    return Start(object, nullptr, seconds, std::move(options), std::move(apply));
}

TweenHandle Tween::MoveAnchored(LayoutRect& layout, glm::vec2 to, float seconds,
                                TweenOptions options) {
    const Ref<LayoutRect> target(&layout);
    auto apply = Interpolate<glm::vec2>(layout.anchoredPosition, to, EasingOf(options),
                                        [target](const glm::vec2& p) {
                                            if (LayoutRect* l = target.Get()) {
                                                l->anchoredPosition = p;
                                            }
                                        });
    return Start(layout.sceneObject(), &layout, seconds, std::move(options), std::move(apply));
}

TweenHandle Tween::Scale(SceneObject& object, glm::vec3 to, float seconds, TweenOptions options) {
    const Ref<SceneObject> target(&object);
    auto apply = Interpolate<glm::vec3>(object.transform().localScale, to, EasingOf(options),
                                        [target](const glm::vec3& s) {
                                            if (SceneObject* o = target.Get()) {
                                                o->transform().localScale = s;
                                            }
                                        });
    return Start(object, nullptr, seconds, std::move(options), std::move(apply));
}

TweenHandle Tween::Fade(Image& image, float alpha, float seconds, TweenOptions options) {
    return FadeColor(image, &Image::color, alpha, seconds, std::move(options));
}

TweenHandle Tween::Fade(Label& label, float alpha, float seconds, TweenOptions options) {
    return FadeColor(label, &Label::color, alpha, seconds, std::move(options));
}

TweenHandle Tween::Fade(CanvasGroup& group, float alpha, float seconds, TweenOptions options) {
    const Ref<CanvasGroup> target(&group);
    // An overshooting curve may store an alpha outside 0..1 here; CanvasGroup::EffectiveAlpha
    // limits it on reading, so the field itself keeps the raw value.
    auto apply =
        Interpolate<float>(group.alpha, alpha, EasingOf(options), [target](const float& a) {
            if (CanvasGroup* g = target.Get()) {
                g->alpha = a;
            }
        });
    return Start(group.sceneObject(), &group, seconds, std::move(options), std::move(apply));
}

void Tween::Stop(TweenHandle handle) {
    // HasCurrent is asked before Current, so a handle kept past its World is simply ignored, as is
    // an empty one.
    if (handle && World::HasCurrent()) {
        World::Current().tweens().Stop(handle.id);
    }
}

bool Tween::IsRunning(TweenHandle handle) {
    return handle && World::HasCurrent() && World::Current().tweens().IsRunning(handle.id);
}

}  // namespace engine
