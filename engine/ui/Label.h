#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A line or block of text on a canvas.
class Label : public Component {
public:
    std::string text;
};

}  // namespace engine
