#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/analytics/IAnalytic.h"
#include "sdk/AttributionSdk.h"

namespace Tamsel {

// The binding of the attribution service. Init starts the service with the developer key and
// the app id; every event goes to the service, started or not, with its values as text. The
// attribution data the service hands back is ignored; a generated link is opened only when it
// is an https address. The service's client belongs to this behaviour. Main thread only.
class AppsFlyerAnalytics : public engine::Behaviour,
                           public IAnalytic,
                           public sdk::AttributionReceiver {
public:
    // The service was started.
    bool InitSuccess = false;

    bool GetInitSuccess() const override { return InitSuccess; }
    void SetInitSuccess(bool success) override { InitSuccess = success; }
    // args[0] the developer key, args[1] the app id; with either missing or empty the service
    // is not started.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const AnalyticParameters& parameters) override;
    void ApplicationOnPause(bool paused) override;

    // The service's id for this installation once started; none before.
    std::optional<std::string> UDID();

    void onConversionDataSuccess(const std::map<std::string, std::string>& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::map<std::string, std::string>& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    void onInviteLinkGenerated(const std::string& link) override;
    void onInviteLinkGeneratedFailure(const std::string& error) override;

private:
    // Made on first use, for the data folder of that moment.
    sdk::AttributionSdk& Sdk();

    std::unique_ptr<sdk::AttributionSdk> sdk_;
};

}  // namespace Tamsel
