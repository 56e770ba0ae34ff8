#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FolderLock.h"
#include "game/GameControler.h"
#include "probe/Probe.h"
#include "profile/VesperSave.h"
#include "sdk/AdNetwork.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "support/TempFolder.h"

namespace testing_support {

// The game's assets copied into a folder of this test process, for tests that add files of
// their own to them. Made once per test process.
inline const std::filesystem::path& WritableAssets() {
    static TempFolder folder;
    static const bool made = [] {
        std::filesystem::copy(INKGUARD_TEST_ASSETS, folder.path(),
                              std::filesystem::copy_options::recursive);
        return true;
    }();
    (void)made;
    return folder.path();
}

// The real game, headless, on a data folder of its own.
class GameTest : public ::testing::Test {
protected:
    inkguard::Probe& Start(inkguard::ProbeOptions options = {}) {
        options.assetsRoot = assetsRoot_;
        options.dataDir = data_.path();
        // The start-up filter reads the device's locale: tests must not depend on the machine's.
        if (!options.device.language) {
            options.device.language = engine::SystemLanguage::English;
        }
        if (!options.device.region) {
            options.device.region = "US";
        }
        probe_.reset();
        probe_ = std::make_unique<inkguard::Probe>(options);
        return *probe_;
    }
    inkguard::Probe& probe() { return *probe_; }
    inkguard::GameControler& game() { return probe_->controller(); }
    inkguard::VesperSave& profile() { return inkguard::VesperSave::Instance(); }

    std::filesystem::path SavePath() const { return data_.path() / "Kelvara.Save"; }
    // Where the n-th unusable save file is kept.
    std::filesystem::path CorruptPath(int n) const {
        return data_.path() / ("Kelvara.Save.corrupt." + std::to_string(n));
    }

    // Files the data folder holds besides the player's own and the promotions: the instance
    // lock, the installation's id and the service stand-ins' journals.
    static bool IsServiceFile(const std::string& name) {
        return name == engine::FolderLock::kFileName || name == "device-id" ||
               name == sdk::AnalyticsSdk::kJournalName ||
               name == sdk::AttributionSdk::kJournalName || name == sdk::AdNetwork::kJournalName;
    }

    void WriteSaveFile(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(SavePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Events of one kind, in order.
    std::vector<nlohmann::json> Events(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : probe_->events()) {
            if (event["kind"] == kind) {
                found.push_back(event);
            }
        }
        return found;
    }
    int CountSfx(const std::string& name) const {
        int count = 0;
        for (const auto& event : Events("sfx")) {
            count += event["name"] == name ? 1 : 0;
        }
        return count;
    }

    // Ends the round as the stage would after its judgement, and lets the controller react.
    void EndRound(bool won) {
        game().isWin = won;
        game().m_state = inkguard::STATE::END;
        probe_->Tick();
    }

    // The build's assets, shared by every test: read only.
    std::filesystem::path assetsRoot_ = INKGUARD_TEST_ASSETS;
    TempFolder data_;
    std::unique_ptr<inkguard::Probe> probe_;
};

}  // namespace testing_support
