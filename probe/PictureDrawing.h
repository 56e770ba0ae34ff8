#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace inkguard {

// Drawing helpers for the pictures the game's tools write (the contact sheets, the difficulty
// plot): pixel coordinates, y down, straight onto a render backend.

// A colour from its "#RRGGBB" text, which must be valid.
engine::Color Hex(const char* hex);
// Appends a filled rectangle to `mesh`.
void FillRect(engine::Mesh& mesh, float x, float y, float w, float h, const engine::Color& color);
// Draws `texture` at its own size with its top-left corner at `at`.
void DrawPicture(engine::RenderBackend& backend, const engine::Texture& texture, glm::vec2 at);
// Draws `text` in the ink colour with its top at `at.y`; `anchor` 0 puts its left edge at
// `at.x`, 0.5 its middle, 1 its right edge. Lines break at `wrapWidth` pixels when above 0.
void DrawText(engine::RenderBackend& backend, const std::string& text, int size, bool bold,
              glm::vec2 at, float anchor, int wrapWidth = 0);

}  // namespace inkguard
