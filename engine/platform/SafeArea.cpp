/*
 * Works out which part of the screen is free of notches, from the screen size and four insets. The
 * insets come from the settings file through LoadScreenSettings, or from an override that wins
 * over it; both are kept in globals here. Screen::safeArea combines them afresh on each call, so a
 * resize or new insets show at once.
 */
#include "engine/platform/SafeArea.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

SafeAreaInsets g_setting;
// Empty means no override; an override of four zeros still hides the setting.
std::optional<SafeAreaInsets> g_override;

bool InRange(int inset) {
    return inset >= 0 && inset <= kMaxSafeAreaInset;
}

}  // namespace

SafeArea SafeAreaOf(glm::ivec2 screen, SafeAreaInsets insets) {
    SafeArea area;
    // Leaves before the divisions below, which would divide by zero.
    if (screen.x <= 0 || screen.y <= 0) {
        return area;
    }
    // The first side takes its share and the second gets what is left: on a width of 100, left 80
    // and right 50 become 80 and 20. Negative insets become 0.
    const int left = std::clamp(insets.left, 0, screen.x);
    const int right = std::clamp(insets.right, 0, screen.x - left);
    const int top = std::clamp(insets.top, 0, screen.y);
    const int bottom = std::clamp(insets.bottom, 0, screen.y - top);
    const glm::vec2 whole(screen);
    // Positions count from the bottom, so y is the bottom inset. On 1080 by 1920 with insets
    // 0,132,0,102 the position is (0, 102), the size (1080, 1686), and the anchors run in y from
    // 102/1920 to 1788/1920.
    area.position = {static_cast<float>(left), static_cast<float>(bottom)};
    area.size =
        whole - glm::vec2(static_cast<float>(left + right), static_cast<float>(top + bottom));
    area.anchorMin = area.position / whole;
    area.anchorMax = (area.position + area.size) / whole;
    return area;
}

SafeArea Screen::safeArea() {
    return SafeAreaOf({Screen::width(), Screen::height()}, safeAreaInsets());
}

SafeAreaInsets Screen::safeAreaInsets() {
    return g_override.value_or(g_setting);
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    g_setting = insets;
}

void Screen::OverrideSafeAreaInsets(std::optional<SafeAreaInsets> insets) {
    g_override = insets;
}

// Each round reads one number and leaves `at` on the first character after it, which must be a
// comma before the next round.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text) {
    std::array<int, 4> values{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ',') {
                return std::nullopt;
            }
            ++at;
        }
        // from_chars takes a leading minus; insets never have one.
        if (at == end || *at < '0' || *at > '9') {
            return std::nullopt;
        }
        const auto [stop, error] = std::from_chars(at, end, values[i]);
        // from_chars reports a number too big for an int as an error; 8193 parses but is out of
        // range.
        if (error != std::errc{} || !InRange(values[i])) {
            return std::nullopt;
        }
        at = stop;
    }
    // Catches anything after the fourth number, such as the last comma of "1,2,3,4,".
    if (at != end) {
        return std::nullopt;
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

SafeAreaInsets ReadScreenSettings(std::string_view text, const std::string& file,
                                  std::vector<std::string>& errors) {
    SafeAreaInsets insets;
    const std::optional<json> object = ReadSettingsObject(text, file, errors);
    if (!object) {
        return insets;
    }
    for (const auto& [key, value] : object->items()) {
        if (key != "safeAreaInsets") {
            // The key is cut to 80 bytes to keep the problem's line short.
            errors.push_back(file + ": unknown key \"" + key.substr(0, 80) + "\"");
            continue;
        }
        // The integer test must precede get, which throws on text. The range is tested as long
        // long because 4294967297 could turn into 1 once narrowed to an int.
        const bool fits = value.is_array() && value.size() == 4 &&
                          std::all_of(value.begin(), value.end(), [](const json& v) {
                              return v.is_number_integer() && v.get<long long>() >= 0 &&
                                     v.get<long long>() <= kMaxSafeAreaInset;
                          });
        if (!fits) {
            errors.push_back(file + ": \"safeAreaInsets\" takes [left, top, right, bottom], " +
                             "whole pixels from 0 to " + std::to_string(kMaxSafeAreaInset));
            continue;
        }
        insets = {value[0].get<int>(), value[1].get<int>(), value[2].get<int>(),
                  value[3].get<int>()};
    }
    return insets;
}

void LoadScreenSettings() {
    // Reset first, so a missing or unreadable file does not leave the insets of an earlier load.
    // The override stays as it is.
    Screen::SetSafeAreaInsets({});
    if (!FileExists(Resources::Root() / kScreenSettingsPath)) {
        return;
    }
    std::string error;
    const std::optional<std::string> text = ReadSettingsText(kScreenSettingsPath, error);
    if (!text) {
        Log::Error("Screen settings: {}; the whole screen is safe", error);
        return;
    }
    std::vector<std::string> errors;
    Screen::SetSafeAreaInsets(ReadScreenSettings(*text, kScreenSettingsPath, errors));
    for (const std::string& problem : errors) {
        Log::Error("Screen settings: {}", problem);
    }
}

}  // namespace engine
