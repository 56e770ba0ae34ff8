/*
 * Ties routines to the behaviour that started them: each is handed to the current World's routine
 * runner with this behaviour as owner, so one StopAll by owner ends them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // Routine frames point at their behaviour: none may outlive it, however it went.
    if (awoken_ && World::HasCurrent()) {
        World::Current().routines().StopAll(this);
    }
}

// A refused routine is destroyed with the parameter, without having been started here.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!awoken_ || !sceneObject().activeInHierarchy() || !World::HasCurrent()) {
        Log::Error("StartRoutine on '{}', which is not active in a loaded scene", name());
        return {};
    }
    World& world = World::Current();
    return world.routines().Start(std::move(routine), this, world.RoutineNow());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (World::HasCurrent()) {
        World::Current().routines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    // With no current World the call does nothing.
    if (World::HasCurrent()) {
        World::Current().routines().StopAll(this);
    }
}

}  // namespace engine
