#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;
struct Clock;

// The running tweens of one World, advanced once per tick at the tween pass (after the step
// routines; engine/app/Application.h). Game code starts tweens through Tween.h; this is the
// World's side. A tween belongs to its object (and, for a component's value, that component
// too): it ends, without its completion call, as soon as the object is deactivated, is being
// destroyed or is gone, or the component is gone. Starting and stopping cost O(log n) in the
// tweens held; a pass costs O(1) per tween plus its interpolation; ending the tweens under a
// deactivated object costs a walk up the parents of every tween.
class TweenRunner {
public:
    struct Spec {
        Ref<SceneObject> object;
        // Set when the tweened value lives in a component of the object.
        Ref<Component> component;
        // Seconds; 0 reaches the end at the first pass.
        double duration = 0;
        bool unscaled = false;
        // Writes the value at a progress from 0 to 1 (already eased).
        std::function<void(float progress)> apply;
        std::function<void()> onComplete;
    };

    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Holds a tween from `now` on; returns its id (never 0). The first pass to move it is the
    // next one, which may be this tick's.
    std::uint64_t Start(Spec spec, const Clock& now);
    // Ends a tween where it is, without its completion call. Unknown or ended ids are ignored.
    void Stop(std::uint64_t id);
    bool IsRunning(std::uint64_t id) const;
    // Ends every tween whose object is `root` or below it, without their completion calls.
    void EndUnder(const SceneObject& root);
    // Moves every tween started before this pass to its place at `now`; those that reach their
    // end are written at progress 1, end, and then make their completion calls, in start order.
    // Tweens started during the pass (by a completion call) wait for the next.
    void Advance(const Clock& now);
    // Drops every tween without a call.
    void Clear();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Spec spec;
        double start = 0;
        bool ended = false;
    };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    bool Alive(const Entry& entry) const;

    // In start order, so in order of id. Ended entries stay until the pass is over.
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace engine
