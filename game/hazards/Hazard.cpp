/*
 * Holds what the hazards share: body tuning, trace events, one-time warnings and spawned effects.
 * KindOf and PathInStage identify the hazard in both warnings and events, so the two can be
 * matched to the same object.
 */
#include "game/hazards/Hazard.h"

#include <algorithm>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/Instantiate.h"
#include "game/Stage.h"

namespace inkguard {

namespace {

std::string_view KindOf(const engine::Behaviour& behaviour) {
    // Behaviour and Hazard are unrelated bases of one object, so only a dynamic_cast can cross
    // between them; a behaviour that is not a Hazard gets the general word.
    const auto* hazard = dynamic_cast<const Hazard*>(&behaviour);
    return hazard ? hazard->HazardKind() : std::string_view("hazard");
}

}  // namespace

void ApplyBodyTuning(const engine::Behaviour& hazard, const BodyTuning& tuning) {
    auto* body = hazard.sceneObject().GetComponent<engine::PhysicsBody>();
    if (!body) {
        engine::Log::Warning("{} on '{}' has no physics body; its tuning values are not applied",
                             KindOf(hazard), PathInStage(hazard));
        return;
    }
    // Presence is tested, not value, so a setting of 0 is still applied.
    if (tuning.gravityScale) {
        body->SetGravityScale(*tuning.gravityScale);
    }
    if (tuning.mass) {
        body->SetMass(*tuning.mass);
    }
    if (tuning.linearDrag) {
        body->SetLinearDrag(*tuning.linearDrag);
    }
    if (tuning.angularDrag) {
        body->SetAngularDrag(*tuning.angularDrag);
    }
}

void TraceHazard(std::string_view event, const engine::Behaviour& hazard,
                 const nlohmann::json& detail) {
    // Leaves before the path and payload are built when nobody would receive them.
    if (!engine::Trace::HasListeners()) {
        return;
    }
    nlohmann::json payload = {{"hazard", KindOf(hazard)}, {"path", PathInStage(hazard)}};
    // The update call throws for anything but an object, so other kinds of detail are dropped.
    // Members of detail win over "hazard" and "path" if they share a name.
    if (detail.is_object()) {
        payload.update(detail);
    }
    engine::Trace::Emit(event, payload);
}

void MissingPieces::Warn(const engine::Behaviour& hazard, std::string_view what,
                         std::string_view skipped) {
    // Only what is compared, so a second warning about the same piece stays silent even if skipped
    // differs.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) {
        return;
    }
    warned_.emplace_back(what);
    engine::Log::Warning("{} on '{}' has no {}; {}", KindOf(hazard), PathInStage(hazard), what,
                         skipped);
}

bool SpawnEffect(const engine::SceneObject& effect, const engine::SceneObject& at,
                 const std::string& animation) {
    // The copy goes under the parent rather than the hazard itself, so deactivating the hazard
    // does not hide it.
    engine::SceneObject& copy = engine::Instantiate(effect, at.parent());
    const glm::vec3 position = at.transform().position();
    copy.transform().SetPosition({position.x, position.y, kEffectDepth});
    copy.SetActive(true);
    auto* skeleton = copy.GetComponentInChildren<engine::SkeletalAnimator>();
    if (!skeleton) {
        return false;
    }
    skeleton->SetAnimation(0, animation, false);
    return true;
}

std::string PathInStage(const engine::Behaviour& behaviour) {
    std::string path;
    // Names are put in front while climbing: a Bomb under Hazards gives "Bomb", then
    // "Hazards/Bomb", and the Stage object ends the walk without adding its name. With no Stage
    // above, the climb goes on to the root.
    for (const engine::SceneObject* o = &behaviour.sceneObject(); o; o = o->parent()) {
        if (o->GetComponent<Stage>()) {
            break;
        }
        path = path.empty() ? o->name : o->name + "/" + path;
    }
    return path;
}

}  // namespace inkguard
