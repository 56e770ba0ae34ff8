#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PrimitiveColliders.h"
#include "support/GameProbe.h"

namespace testing_support {

// The real game headless on one level, before or after the line's release, with ways to find
// the stage's hazards and to hand them contacts as the physics would.
class HazardStage : public GameTest {
protected:
    // Loads the level and lets it settle for a few ticks, the rating prompt of levels 10, 15,
    // ... closed so that presses reach the draw area.
    void StartAt(int level, int settleTicks = 2) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick(settleTicks);
        if (game().RateMePopup && game().RateMePopup->activeSelf()) {
            probe().RunStep({{"call", "RateMe.ClosePopup"}});
        }
    }
    // An empty tap: the first leaves the menu, the second releases a one-point line.
    void Release() {
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        ASSERT_EQ(game().m_state.get(), inkguard::STATE::FALLING);
    }
    engine::SceneObject& stage() {
        return *game().GameplayObject->Child(game().GameplayObject->children().size() - 1);
    }
    template <class T>
    T& Find() {
        T* found = stage().GetComponentInChildren<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Hands `listener` a new contact with a collider on an object called `name` tagged `tag`,
    // touching at one point, as the physics would after a step.
    static void Touch(engine::Behaviour& listener, const std::string& tag,
                      const std::string& name = "Other", glm::vec2 normal = {0.0f, 1.0f}) {
        auto other = engine::SceneObject::CreateDetached(name);
        other->tag = tag;
        engine::Contact contact;
        contact.other = other.get();
        contact.otherCollider = &other->AddComponent<engine::BoxCollider>();
        contact.points[0] = {0.25f, 0.5f};
        contact.pointCount = 1;
        contact.normal = normal;
        listener.OnContactEnter(contact);
    }
    int CountEvents(const std::string& kind, const std::string& hazard) const {
        int count = 0;
        for (const auto& event : Events(kind)) {
            count += event.value("hazard", "") == hazard ? 1 : 0;
        }
        return count;
    }
};

}  // namespace testing_support
