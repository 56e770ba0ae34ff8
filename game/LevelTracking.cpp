/*
 * Turns a level's outcome into calls on the shared tracking manager; wins and losses carry the
 * hero's name, worked out from the profile and the controller, while skips carry the level alone.
 */
#include "game/LevelTracking.h"

#include <string>

#include "framework/analytics/TrackingManager.h"
#include "game/Character.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

// The template's name, or the profile's index when the list has no template there.
std::string CharacterName() {
    // Looks for an existing controller instead of calling GameControler::Instance(), which would
    // create one when none is found.
    auto* game = engine::FindObjectOfType<GameControler>();
    const int selected = VesperSave::Instance().m_CharactorSelected;
    // The sign is tested before the cast, since a negative index would become a huge size_t. With
    // two templates, a selection of 2 is out of range and is reported as "2".
    if (game && selected >= 0 && static_cast<std::size_t>(selected) < game->listCharacters.size()) {
        if (const Character* hero =
                game->listCharacters[static_cast<std::size_t>(selected)].Get()) {
            return hero->sceneObject().name;
        }
    }
    return std::to_string(selected);
}

}  // namespace

void LevelTracking::Won(int level) {
    Tamsel::TrackingManager::instance().FirebaseLevelUp(CharacterName(), level);
}

void LevelTracking::Lost(int level) {
    Tamsel::TrackingManager::instance().FirebasePostScore(CharacterName(), level, 0);
}

void LevelTracking::Skipped(int level) {
    Tamsel::TrackingManager::instance().FirebaseSelectContent("skiplevel", std::to_string(level));
}

}  // namespace inkguard
