#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tamsel {

// The network and storage helpers the framework's services share. Main thread only.
class Utility {
public:
    // Whether the device reports any network (mobile data or local-area network). Asks the
    // system each call.
    static bool HasInternet();
    // The same, asked again only when the unscaled time has moved 3 s or more from the last
    // asking; in between the last answer. Cheap enough for every frame.
    static bool DelayHasInternet();
    // The persistent data folder followed by "/". Made once per data folder (a run keeps one;
    // tests change it).
    static const std::string& GetSavePath();
    // This installation's id as the engine reports it, read once per data folder.
    static const std::string& GetUDID();
    // The file name at the end of a URL's path (after the last "/", before any "?" or "#"), or
    // nullopt when the URL is absent, has no "/", or the name could not be a plain file name
    // in one folder (empty, "." or "..", a backslash, a control character, longer than 255
    // bytes): the name is used as a local path.
    static std::optional<std::string> GetUrlFilename(std::optional<std::string_view> url);

    // Forgets everything kept, as at program start.
    static void Reset();

    // Seconds between two askings in DelayHasInternet.
    static constexpr float kInternetCheckPeriod = 3.0f;

private:
    inline static std::string sDeviceUDID;
    inline static std::string sSavePath;
    inline static bool sLastInternetState = true;
    inline static float sLastInternetCheckTime = -1000.0f;
    // The data folder sSavePath and sDeviceUDID were made for.
    inline static std::string sMadeFor;
    inline static std::string sUDIDMadeFor;
};

}  // namespace Tamsel
