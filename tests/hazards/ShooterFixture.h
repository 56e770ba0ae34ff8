#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/hazards/Helicoper.h"
#include "game/hazards/Mafia.h"
#include "hazards/HazardStage.h"

namespace shooters_test {

// The real game on a shooter's stage: 10 has a gunman facing the hero on the ground, 11 a
// helicopter above and to the right of the hero.
class ShooterTest : public testing_support::HazardStage {
protected:
    inkguard::Mafia& gunman() { return Find<inkguard::Mafia>(); }
    inkguard::Helicoper& helicopter() { return Find<inkguard::Helicoper>(); }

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
