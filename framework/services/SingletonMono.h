#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tamsel {

// The service framework's scene singleton. The slot is keyed by T, not by the concrete class:
// a subclass placed in the scene (GameAds for AdsManager) fills T's slot. Unlike the game's
// Singleton it does nothing on wake: the slot is filled by the first access, duplicates stay,
// and nothing is kept across scene loads. A created object is named "[@T]".
template <class T>
class SingletonMono : public engine::Behaviour {
public:
    static T& instance() {
        if (T* live = slot_.Get()) {
            return *live;
        }
        if (T* found = engine::FindObjectOfType<T>()) {
            slot_ = found;
            return *found;
        }
        auto& object = engine::SceneObject::Create("[@" + engine::TypeName<T>() + "]");
        T& created = object.template AddComponent<T>();
        slot_ = &created;
        return created;
    }
    static T& I() { return instance(); }

    static bool IsInstanceValid() { return static_cast<bool>(slot_); }

private:
    inline static engine::Ref<T> slot_;
};

}  // namespace Tamsel
