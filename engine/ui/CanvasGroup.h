#pragma once

#include "engine/core/Component.h"

namespace engine {

// Group alpha: everything drawn on its object and below it (images, labels, pictures, their
// borders and shadows) has its alpha multiplied by `alpha`, so a whole panel fades as one.
// Groups inside groups multiply. Texts are not rendered anew as the alpha changes: their
// textures are drawn tinted. Each element is blended on its own, so where two elements of a
// half-faded panel overlap the lower one shows through. At alpha 0 nothing of it is drawn, but
// it still takes presses unless `blocksRaycasts` is off (then nothing in it is hit, and presses
// reach what lies beneath). Values outside 0..1 count as the nearest end.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;

    // `alpha` limited to 0..1; 0 for a value that is not a number.
    float EffectiveAlpha() const;
};

}  // namespace engine
