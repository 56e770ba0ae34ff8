#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/platform/SafeArea.h"

namespace inkguard {

// Fits the layout rectangle of its object to the part of the screen that notches and rounded
// corners leave free, once, by its anchors (give it a zero size delta and position to cover
// exactly that part). While the canvas has no width or height (a minimised window) there is
// nothing to fit to: it waits and fits at the first tick the canvas has a size again.
class SafeScreen : public engine::Behaviour {
public:
    struct Anchors {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
    };

    // The anchors covering `area` (pixels from the bottom-left corner) on a canvas of
    // `canvasPixels`; nothing when the canvas has no width or height.
    static std::optional<Anchors> AnchorsFor(glm::vec2 canvasPixels, const engine::SafeArea& area);

    // Whether the anchors have been set.
    bool fitted() const { return fitted_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();
    bool fitted_ = false;
};

}  // namespace inkguard
