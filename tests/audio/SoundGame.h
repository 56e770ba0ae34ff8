#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WavWriter.h"
#include "audio/SoundManager.h"
#include "support/GameProbe.h"

namespace testing_support {

// The real game, headless, on assets that hold a few short silent clips: two musics and the
// effects the sound manager itself needs, all a quarter second (15 ticks) long but "theme".
class SoundGame : public GameTest {
protected:
    static constexpr int kClipTicks = 15;
    static constexpr int kThemeTicks = 30;

    SoundGame() {
        // The game's own assets, but only these sounds.
        for (const auto& entry : std::filesystem::directory_iterator(INKGUARD_TEST_ASSETS)) {
            if (entry.path().filename() != "Sounds") {
                std::filesystem::copy(entry.path(), assets_.path() / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
            }
        }
        WriteSilentWav(Music("menu"), 0.25);
        WriteSilentWav(Music("theme"), 0.5);
        for (const char* effect : {"common_button", "pen", "helicoper"}) {
            WriteSilentWav(Effect(effect), 0.25);
        }
    }

    std::filesystem::path Music(const std::string& name) const {
        return assets_.path() / "Sounds/Musics" / (name + ".wav");
    }
    std::filesystem::path Effect(const std::string& name) const {
        return assets_.path() / "Sounds/SFX" / (name + ".wav");
    }

    inkguard::Probe& Boot() {
        inkguard::ProbeOptions options;
        options.assetsRoot = assets_.path();
        options.dataDir = data_.path();
        probe_.reset();
        probe_ = std::make_unique<inkguard::Probe>(options);
        return *probe_;
    }

    inkguard::SoundManager& sound() { return inkguard::SoundManager::Instance(); }
    // What the report says is heard now.
    nlohmann::json Heard() const { return probe_->Report()["audio"]; }

    // Events of `kind` about the clip `name`.
    int Named(const std::string& kind, const std::string& name) const {
        const auto events = Events(kind);
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& e) { return e["name"] == name; }));
    }
    int EffectsStarted(const std::string& name) const { return Named("sfx-played", name); }
    // Log lines of `kind` ("warning", "error") that quote `name`.
    int LoggedAbout(const std::string& kind, const std::string& name) const {
        const auto events = Events(kind);
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e["value"].template get<std::string>().find(name) != std::string::npos;
        }));
    }
    int ObjectsNamed(const std::string& name) {
        const auto& roots = probe_->app().world().activeScene().roots();
        return static_cast<int>(std::count_if(
            roots.begin(), roots.end(), [&](const auto& root) { return root->name == name; }));
    }

    std::size_t RootCount() { return probe_->app().world().activeScene().roots().size(); }

    // Whether the named clip is heard: music, the pen, the helicopter or a one-shot effect.
    bool IsHeard(const std::string& name) {
        const nlohmann::json audio = Heard();
        if (name == "pen") {
            return audio["pen"];
        }
        if (name == "helicoper") {
            return audio["heli"];
        }
        if (audio["music"]["name"] == name) {
            return true;
        }
        for (const auto& root : probe_->app().world().activeScene().roots()) {
            auto* source = root->GetComponent<engine::AudioSource>();
            if (root->name == name && source && source->isPlaying()) {
                return true;
            }
        }
        return false;
    }

    TempFolder assets_;
};

}  // namespace testing_support
