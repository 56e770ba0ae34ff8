#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// The icons UI images can show, drawn from flat shapes in one colour (details in a darker
// shade of it). Order matches the icon part of the sprite names in Image.h.
enum class Icon {
    Gear,
    Coin,
    Play,
    Replay,
    Home,
    Lock,
    Star,
    Close,
    Hint,
    Skip,
    Music,
    Sound,
    Vibrate,
    Shop,
    Back
};

// Appends `icon` filling the square of side `side` pixels centred on `center` (screen pixels).
void DrawIcon(Mesh& mesh, Icon icon, glm::vec2 center, float side, const Color& color);

}  // namespace engine
