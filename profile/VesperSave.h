#pragma once

#include <string_view>

#include "game/Singleton.h"
#include "profile/SaveConfig.h"

namespace inkguard {

// The player profile: all persistent player state, read from the save file when created and
// written back at the game's save points (never on exit). Other parts read and change its
// fields directly and decide themselves when to save. Its fields are those of SaveConfig,
// with SaveConfig's defaults as the profile of a fresh install.
class VesperSave : public Singleton<VesperSave>, public SaveConfig {
public:
    // Loads the save file; with one, also resumes GameControler at the furthest level reached.
    // Without one (or with one that cannot be used) every field takes its default.
    void UpdateAll();
    void SaveAll();

    // Changes the coin balance by `delta` (held at the counter's limits) and tells observers of
    // the run what it was for ("coins": delta, balance, for). It does not save.
    void ChangeCoins(int delta, std::string_view reason);

    // The snapshot the save file holds.
    SaveConfig Snapshot() const { return static_cast<const SaveConfig&>(*this); }

protected:
    void Awake() override;
};

}  // namespace inkguard
