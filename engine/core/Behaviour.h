#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class World;
class Collider;
struct Contact;

// A script component. The World calls its hooks:
// - Awake, then OnEnable, when its object first becomes active in a loaded scene (at once
//   inside Instantiate or AddComponent for an active object); Awake once in its life.
// - Start once, at the start-up step of the tick after it was first enabled, before its first
//   Update.
// - Update once per tick while it is active and enabled, in creation order.
// - OnDisable when its object is deactivated, it is disabled, or it is destroyed while enabled;
//   OnDestroy when it is destroyed (at the end of the tick) after having been awake.
// - OnContactEnter and OnTriggerEnter after the physics step of a tick, in the order the
//   physics reported them, for colliders on its object or on the body of its object.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}

    // Runs `routine` at once up to its first wait. It belongs to this behaviour and stops when
    // the object is destroyed or deactivated. A behaviour whose object is not active in a
    // loaded scene cannot run routines: the call logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // OnEnable has run and OnDisable has not run since.
    bool enabledCalled_ = false;
    // Its destruction hooks have run (or been passed over, for one that never woke).
    bool retired_ = false;
    // Its place in the World's update list, once awake.
    std::size_t updateSlot_ = 0;
};

}  // namespace engine
