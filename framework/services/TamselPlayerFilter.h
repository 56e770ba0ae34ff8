#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Http.h"
#include "engine/routine/Routine.h"

namespace Tamsel {

// The start-up gate, the start scene's behaviour. On start it checks, in order, the device
// language, the device region and the country of the network address, and loads the game
// scene (build index 1) unless one of them is restricted; a restricted player stays on the
// start scene and is told nothing. Any failure of the region or address checks lets the player
// through. What it decided and why is kept in StartupOutcome::Current() and traced as
// "startup". Main thread only.
class TamselPlayerFilter : public engine::Behaviour {
public:
    // Device languages that are not let through.
    std::vector<engine::SystemLanguage> RestrictLanguages{
        engine::SystemLanguage::Chinese, engine::SystemLanguage::ChineseSimplified,
        engine::SystemLanguage::ChineseTraditional};
    // Region codes that are not let through: a device region (lower case) containing one.
    std::vector<std::string> RestrictRegions{"cn", "zh"};
    // The same for the network address's country, asked of IPSite; only with a network.
    std::vector<std::string> RestrictRegionsByIP{"cn"};
    // The geolocation service and how long the player waits for it (seconds), after which
    // the player is let through. Both are settings (PlayerFilterConfig), set when it wakes.
    std::string IPSite;
    double IPCheckTimeLimit = 5.0;

    static constexpr int kGameSceneIndex = 1;
    // An answer is a few hundred bytes; a larger one is not the service's.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Check();
    // Whether the address check is to be asked at all; records why not.
    bool ShouldAskAddress();
    // Reads the finished (or timed-out) request; true when the answer restricts the player.
    bool AddressRestricts();
    void Restrict(const char* reason);
    void LetThrough();

    engine::HttpRequest request_;
};

}  // namespace Tamsel
