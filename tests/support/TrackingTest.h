#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/analytics/FirebaseInstance.h"
#include "framework/analytics/TrackingDevice.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/services/DeploymentSettings.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "support/GameProbe.h"

namespace testing_support {

// The real game headless, with what the tracking stand-ins recorded at hand.
class TrackingTest : public GameTest {
protected:
    // A developer key of the documented form, made up for tests.
    static constexpr const char* kTestDevKey = "TeStKeY0123456789abcd";
    static constexpr int kTestAppId = 987654321;

    // Deployment settings that start the attribution service for this application.
    void WriteDeploymentSettings() const {
        WriteDeploymentSettings(
            {{"appsflyerDevKey", kTestDevKey},
             {"iOSAppIds",
              {{{"packageId", Tamsel::TrackingDevice::PackageId()}, {"appId", kTestAppId}}}}});
    }
    void WriteDeploymentSettings(const nlohmann::json& settings) const {
        std::ofstream(data_.path() / Tamsel::DeploymentSettings::kFileName) << settings.dump();
    }

    Tamsel::TrackingManager& tracking() { return Tamsel::TrackingManager::instance(); }

    // The stand-ins answer on their own threads in real time while headless ticks take no
    // time: tick with a short pause until `done` holds; false after about ten seconds.
    bool TickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000; ++i) {
            if (done()) {
                return true;
            }
            probe().Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Until the analytics binding is ready (the dependency check passed and its readiness
    // action ran).
    bool WaitForAnalytics() {
        return TickUntil([this] {
            return !tracking().Analytics.empty() && tracking().Analytics.front()->GetInitSuccess();
        });
    }

    // Every line a stand-in wrote so far.
    std::vector<nlohmann::json> Lines(const char* journal) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data_.path() / journal);
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    std::vector<nlohmann::json> AttributionLines() const {
        return Lines(sdk::AttributionSdk::kJournalName);
    }
    std::vector<nlohmann::json> AnalyticsLines() const {
        return Lines(sdk::AnalyticsSdk::kJournalName);
    }
    // The lines of one call.
    static std::vector<nlohmann::json> Calls(const std::vector<nlohmann::json>& lines,
                                             const std::string& call) {
        std::vector<nlohmann::json> found;
        for (const auto& line : lines) {
            if (line.value("call", "") == call) {
                found.push_back(line);
            }
        }
        return found;
    }
    // The whole text of both stand-ins' files.
    std::string JournalText() const {
        std::string text;
        for (const char* name :
             {sdk::AttributionSdk::kJournalName, sdk::AnalyticsSdk::kJournalName}) {
            std::ifstream in(data_.path() / name);
            text.append(std::istreambuf_iterator<char>(in), {});
        }
        return text;
    }
};

}  // namespace testing_support
