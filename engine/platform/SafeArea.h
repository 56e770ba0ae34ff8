#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How far notches and rounded corners reach into the screen from each edge, in pixels.
struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

// The part of a screen that nothing covers.
struct SafeArea {
    // Pixels from the screen's bottom-left corner, y up, as phones report it.
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    // The same as fractions of the screen: the anchors of a LayoutRect that covers exactly the
    // safe area of a canvas filling the screen. Always finite, min never above max.
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
};

// The most pixels one inset may have; as many as a side of the screen may.
inline constexpr int kMaxSafeAreaInset = 8192;

// The safe area of a screen of `screen` pixels. Insets are cut to what the screen has (left
// before right, top before bottom), so the area never has a negative size. A screen with no
// width or height (a minimised window) has an empty area at its corner and the whole-screen
// anchors (0, 0) to (1, 1).
SafeArea SafeAreaOf(glm::ivec2 screen, SafeAreaInsets insets);

namespace Screen {
// The safe area of the screen now: Screen's size and the insets in force. The one call the UI
// fits screens to the safe area with. Main thread only.
SafeArea safeArea();
// The insets in force: the override when there is one, else the platform's setting.
SafeAreaInsets safeAreaInsets();
// The platform's own insets. Desktops have none: a setting file gives them (LoadScreenSettings).
void SetSafeAreaInsets(SafeAreaInsets insets);
// Insets that win over the setting, for trying notched phones (--safe-area); nothing drops
// them.
void OverrideSafeAreaInsets(std::optional<SafeAreaInsets> insets);
}  // namespace Screen

// "L,T,R,B": four whole numbers of pixels from 0 to kMaxSafeAreaInset, split by commas and
// nothing else ("0,132,0,102"). Nothing for any other text.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);

// The screen settings of the assets, "Config/Screen.json": {"safeAreaInsets": [L, T, R, B]}
// in pixels, each from 0 to kMaxSafeAreaInset. Every key is optional.
inline constexpr const char* kScreenSettingsPath = "Config/Screen.json";

// Reads the settings' text; `errors` gets one line per problem (naming `file` and the key), and
// insets with a problem stay none. Unknown keys are problems too. Never throws.
SafeAreaInsets ReadScreenSettings(std::string_view text, const std::string& file,
                                  std::vector<std::string>& errors);

// Makes the file of the assets in use the platform's insets (no file: none). Problems are
// logged as errors. Main thread only.
void LoadScreenSettings();

}  // namespace engine
