#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace sdk::house_art {

// The style guide's colours the house ads use.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
inline constexpr engine::Color kPanel = Hex(0xFFFDF7);
inline constexpr engine::Color kOutline = Hex(0x2B2320);
inline constexpr engine::Color kInk = Hex(0x1F2A44);
inline constexpr engine::Color kPrimary = Hex(0xFFB627);
inline constexpr engine::Color kSky = Hex(0xA8DDF0);
inline constexpr engine::Color kWhite = Hex(0xFFFFFF);
// Darker than the popups' dim: the ad covers the game.
inline constexpr engine::Color kBackdrop = Hex(0x000000, 0.75f);

// What one house ad promotes.
struct Promotion {
    const char* title;
    const char* message;
    const char* bannerLine;
    const char* action;
};
// The game's skins, then its levels; ads take turns by their id.
const Promotion& PromotionFor(std::uint64_t ad);
// 0 for the skins, 1 for the levels.
int PromotionIndex(std::uint64_t ad);

// A child of `parent` covering the fractions [min, max] of the parent's rectangle.
engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, glm::vec2 min,
                          glm::vec2 max);
// A child of `parent` of `size` canvas units, its pivot at `anchor` of the parent, moved by
// `offset`.
engine::SceneObject& Pinned(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 offset, glm::vec2 size);
engine::Image& Panel(engine::SceneObject& object, const engine::Color& fill, float radius,
                     engine::Sprite sprite = engine::Sprite::Rounded);
engine::Label& Text(engine::SceneObject& object, const std::string& text, float size, bool bold,
                    const engine::Color& color,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

// The "AD" badge: white on the outline colour, in a box of `size`.
void Badge(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// The promotion's art inside `parent`: the hero in three skins, or the hero on an ink line
// beside a lit bomb. `compact` draws one hero only (the banner).
void Art(engine::SceneObject& parent, int promotion, bool compact);

}  // namespace sdk::house_art
