/*
 * Limits alpha by a negated test, so NaN gives 0, not 1.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

float CanvasGroup::EffectiveAlpha() const {
    if (!(alpha > 0.0f)) {
        return 0.0f;
    }
    return alpha < 1.0f ? alpha : 1.0f;
}

}  // namespace engine
