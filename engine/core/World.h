#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// Everything one running game holds: its scenes, the behaviours in creation order, pending
// starts and destructions, step routines, tweens, clocks and the random source. The application
// steps it through the phases below in the tick's fixed order (engine/app/Application.h). One World
// is current at a time (World::Scope); tests make a fresh one each. Main thread only, with
// everything it holds.
class World {
public:
    World();
    // Tears down without lifecycle calls: routines first, then every object.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // Makes a World current for its lifetime, restoring the previous one afterwards.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene by an empty one, destroying every object of the old one at
    // once (with OnDisable and OnDestroy); objects kept across loads stay.
    Scene& ReplaceActiveScene(std::string name, int buildIndex);

    // Takes a tree that belongs to no one as the last root of the active scene; it wakes when
    // active.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);
    // Adds all of them first, then wakes them in order, so each can find the others.
    void AddRoots(std::vector<std::unique_ptr<SceneObject>> roots);

    // Destroys the object (with its children) or the component at the end of this tick, or
    // once `delaySeconds` of game time have passed.
    void Destroy(SceneObject& object, double delaySeconds = 0);
    void Destroy(Component& component);
    // Moves a root object into the scene that survives scene loads. A non-root object is
    // refused with a warning.
    void DontDestroyOnLoad(SceneObject& object);

    // First component matching `match` on an active object of the loaded scenes (kept
    // objects first, then the active scene; parents before children).
    Component* FindComponent(const std::function<bool(const Component&)>& match) const;
    template <class T>
    T* FindObjectOfType() const {
        return dynamic_cast<T*>(FindComponent(
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }

    // Tick phases, in the order the application calls them.
    void RunPendingStarts();
    void RunUpdates();
    void RunRoutines();
    void RunTweens();
    void FlushDestroyed();

    Clock& clock() { return clock_; }
    RandomSource& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }
    RoutineClock RoutineNow() const;
    std::size_t BehaviourCount() const;

    // Lifecycle plumbing called by SceneObject and Component.
    void OnBecameActive(SceneObject& root);
    void OnBecameInactive(SceneObject& root);
    void OnComponentAttached(Component& component);
    void OnEnabledChanged(Component& component);

private:
    void ActivateComponent(Component& component);
    void DisableBehaviour(Behaviour& behaviour);
    // Runs the destruction hooks of each object's tree, then frees them all; what a hook
    // destroys meanwhile waits for the next round. Costs O(1) per object plus one pass over
    // each list they leave.
    void DestroyNow(const std::vector<Ref<SceneObject>>& objects);
    void RetireTree(SceneObject& object);
    static bool DiesWithParent(const SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RetireBehaviour(Behaviour& behaviour);
    // Drops the entries of destroyed behaviours, keeping the order; renumbers the slots.
    void CompactBehaviours();
    void TearDown(Scene& scene);

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    // In order of Awake; entries of destroyed behaviours read null and are compacted after the
    // updates. Each behaviour knows its slot, so retiring one costs O(1).
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    Clock clock_;
    RandomSource random_;
    RoutineScheduler routines_;
    TweenRunner tweens_;
    bool updating_ = false;
};

// Shorthands for the current World, as game code uses them.
inline void Destroy(SceneObject& object, double delaySeconds = 0) {
    World::Current().Destroy(object, delaySeconds);
}
inline void Destroy(Component& component) {
    World::Current().Destroy(component);
}
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
inline void DontDestroyOnLoad(SceneObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
