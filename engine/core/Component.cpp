/*
 * Forwards identity and transform queries to the owning scene object, and reports enabled changes
 * to the World.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name;
}
const std::string& Component::tag() const {
    return owner_->tag;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is already stored, so a component not yet attached simply keeps it without any
    // hook.
    if (owner_ && owner_->IsLive() && World::HasCurrent()) {
        World::Current().OnEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace engine
