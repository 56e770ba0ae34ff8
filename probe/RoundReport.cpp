/*
 * Reports the hero, the drawn line and the hazards of the stage in play as JSON. Each report looks
 * up the current stage afresh through CurrentStage and keeps no pointer to it, so a change of
 * stage between two calls is picked up. The hero and the line are the first component of their
 * type found in the stage, while hazards are gathered from the whole tree.
 */
#include "probe/RoundReport.h"

#include "engine/physics/CompositeCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/EnumNames.h"
#include "game/Character.h"
#include "game/DrawLine2D.h"
#include "game/GameControler.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// The stage is the gameplay root's child that is not on its way out.
engine::SceneObject* CurrentStage() {
    auto* game = engine::FindObjectOfType<GameControler>();
    if (!game || !game->GameplayObject) {
        return nullptr;
    }
    for (const auto& child : game->GameplayObject->children()) {
        // A stage being destroyed can still be a child here; without this test the reports could
        // describe the old stage after its successor has been added.
        if (!child->IsDestroying()) {
            return child.get();
        }
    }
    return nullptr;
}

json BodyType(const engine::SceneObject& object) {
    const auto* body = object.GetComponent<engine::PhysicsBody>();
    // Null means that this very object has no body; parents and children are not searched.
    return body ? json(std::string(engine::EnumName(body->bodyType()))) : json(nullptr);
}

}  // namespace

json ProtagonistReport() {
    engine::SceneObject* stage = CurrentStage();
    const Character* hero = stage ? stage->GetComponentInChildren<Character>() : nullptr;
    if (!hero) {
        return nullptr;
    }
    const glm::vec3 at = hero->transform().position();
    const auto* shell = hero->sceneObject().GetComponent<engine::CompositeCollider>();
    return {{"animation", hero->CurrentAnimation()},
            {"position", {at.x, at.y}},
            {"bodyType", BodyType(hero->sceneObject())},
            {"isTrigger", shell ? json(shell->isTrigger()) : json(nullptr)}};
}

json LineReport() {
    engine::SceneObject* stage = CurrentStage();
    const DrawLine2D* line = stage ? stage->GetComponentInChildren<DrawLine2D>() : nullptr;
    if (!line) {
        return nullptr;
    }
    const auto* body = line->sceneObject().GetComponent<engine::PhysicsBody>();
    const engine::PolygonCollider* outline = line->edgeCollider2D();
    return {{"points", line->points().size()},
            {"segments", line->lineRenderer().size()},
            {"mass", body ? json(body->mass()) : json(nullptr)},
            {"outlinePoints", outline ? outline->points().size() : 0},
            {"bodyType", BodyType(line->sceneObject())}};
}

json HazardsReport() {
    json hazards = json::array();
    engine::SceneObject* stage = CurrentStage();
    if (!stage) {
        return hazards;
    }
    stage->ForEachInTree([&](engine::SceneObject& object) {
        for (const auto& component : object.components()) {
            const auto* hazard = dynamic_cast<const Hazard*>(component.get());
            const auto* behaviour = dynamic_cast<const engine::Behaviour*>(component.get());
            // The entry needs both views of the component: Hazard supplies kind and state,
            // Behaviour the path. An object with two hazard components gives two entries at the
            // same position.
            if (!hazard || !behaviour) {
                continue;
            }
            const glm::vec3 at = object.transform().position();
            hazards.push_back({{"type", hazard->HazardKind()},
                               {"path", PathInStage(*behaviour)},
                               {"state", hazard->HazardState()},
                               {"position", {at.x, at.y}},
                               {"bodyType", BodyType(object)}});
        }
    });
    return hazards;
}

}  // namespace inkguard
