#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PrimitiveColliders.h"

namespace physics_test {

// Remembers what its object hears from the physics.
class Listener : public engine::Behaviour {
public:
    std::vector<engine::Contact> contacts;
    std::vector<engine::Collider*> triggers;

    void OnContactEnter(const engine::Contact& contact) override { contacts.push_back(contact); }
    void OnTriggerEnter(engine::Collider& other) override { triggers.push_back(&other); }
};

// Names a parameterised test after its case's `name`.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// An empty running game; Tick runs the real tick, physics phase included.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : app_(engine::ApplicationConfig{}) {}

    void Tick(int ticks = 1) { app_.Run(ticks); }

    static engine::SceneObject& Place(const std::string& name, glm::vec2 at,
                                      engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        object.transform().localPosition = glm::vec3(at, 0.0f);
        return object;
    }

    // A static box, 40 m wide, whose top is at y = 0; on the world's static body.
    static engine::BoxCollider& Ground() {
        auto& box = Place("Ground", {0.0f, -0.5f}).AddComponent<engine::BoxCollider>();
        box.SetSize({40.0f, 1.0f});
        return box;
    }

    // A dynamic 1 m box centred at `at`.
    static engine::PhysicsBody& Crate(glm::vec2 at, const std::string& name = "Crate") {
        engine::SceneObject& object = Place(name, at);
        auto& body = object.AddComponent<engine::PhysicsBody>();
        object.AddComponent<engine::BoxCollider>();
        return body;
    }

    static glm::vec2 Position(const engine::Component& component) {
        return glm::vec2(component.transform().position());
    }

    engine::Application app_;
};

}  // namespace physics_test
