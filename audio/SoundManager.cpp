#include "audio/SoundManager.h"

#include "engine/core/Trace.h"
#include "profile/VesperSave.h"

namespace inkguard {

void SoundManager::PlaySFX(const std::string& name) {
    const bool enabled = VesperSave::Instance().m_SFXEnable;
    engine::Trace::Emit("sfx", {{"name", name}, {"played", enabled}});
}

}  // namespace inkguard
