#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// The game's scene singleton: one live behaviour per T, reached through T::Instance().
// The slot holds a Ref, so a destroyed instance reads as empty and the next access searches
// the loaded scenes again and, failing that, creates a fresh object named after the type.
// An instance survives scene loads; a second copy that wakes later destroys its whole object.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T& Instance() {
        if (T* live = slot_.Get()) {
            return *live;
        }
        if (T* found = engine::FindObjectOfType<T>()) {
            slot_ = found;
            return *found;
        }
        // Its wake, inside AddComponent, finds the slot empty and claims it.
        auto& object = engine::SceneObject::Create(engine::TypeName<T>());
        return object.template AddComponent<T>();
    }

    static bool IsInstanceValid() { return static_cast<bool>(slot_); }

protected:
    // Claims the slot or, for a duplicate, destroys this object. Derived types call this first
    // and do nothing more when IsDuplicate().
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!slot_ || slot_.Get() == self) {
            slot_ = self;
            engine::DontDestroyOnLoad(sceneObject());
            return;
        }
        duplicate_ = true;
        engine::Destroy(sceneObject());
    }

    bool IsDuplicate() const { return duplicate_; }

private:
    inline static engine::Ref<T> slot_;
    bool duplicate_ = false;
};

}  // namespace inkguard
