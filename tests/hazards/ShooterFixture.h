#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "game/hazards/Helicoper.h"
#include "game/hazards/Mafia.h"
#include "support/GameProbe.h"

namespace shooters_test {

// The real game on a shooter's stage: 10 has a gunman facing the hero on the ground, 11 a
// helicopter above and to the right of the hero.
class ShooterTest : public testing_support::GameTest {
protected:
    void StartAt(int level) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick(2);
    }
    // Releases an empty tap: the round falls.
    void Release() {
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        ASSERT_EQ(game().m_state.get(), inkguard::STATE::FALLING);
    }
    engine::SceneObject& stage() {
        return *game().GameplayObject->Child(game().GameplayObject->children().size() - 1);
    }
    inkguard::Mafia& gunman() { return *stage().GetComponentInChildren<inkguard::Mafia>(); }
    inkguard::Helicoper& helicopter() {
        return *stage().GetComponentInChildren<inkguard::Helicoper>();
    }

    // Hands `hazard` a new contact with an object tagged `tag`, as the physics would.
    static void Touch(engine::Behaviour& hazard, const std::string& tag) {
        auto other = engine::SceneObject::CreateDetached("Other");
        other->tag = tag;
        engine::Contact contact;
        contact.other = other.get();
        hazard.OnContactEnter(contact);
    }

    // Hazard events of one kind from the object at `path`.
    std::vector<nlohmann::json> HazardEvents(const std::string& kind, const std::string& path) {
        std::vector<nlohmann::json> found;
        for (const auto& event : Events(kind)) {
            if (event["path"] == path) {
                found.push_back(event);
            }
        }
        return found;
    }
};

}  // namespace shooters_test
