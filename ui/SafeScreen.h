#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/platform/SafeArea.h"

namespace inkguard {

// Fits the layout rectangle of its object to the part of the screen that notches and rounded
// corners leave free, once, by its anchors: the anchors it was given, read as fractions of the
// whole screen, become the same fractions of that free part. A panel anchored to the whole screen
// (with a zero size delta and position) then covers exactly that part; a button anchored to a
// top corner moves to the free part's corner, keeping its offset, size and children. Its parent
// must cover the whole screen (the canvas, or a screen filling it). While the canvas has no width
// or height (a minimised window) there is nothing to fit to: it waits and fits at the first tick
// the canvas has a size again.
class SafeScreen : public engine::Behaviour {
public:
    struct Anchors {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
    };

    // The anchors covering `area` (pixels from the bottom-left corner) on a canvas of
    // `canvasPixels`; nothing when the canvas has no width or height.
    static std::optional<Anchors> AnchorsFor(glm::vec2 canvasPixels, const engine::SafeArea& area);
    // `given` (fractions of the whole screen) carried into `safe`, the anchors covering the safe
    // area.
    static Anchors Within(const Anchors& safe, const Anchors& given);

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
