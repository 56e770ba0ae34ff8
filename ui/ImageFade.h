#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace inkguard {

// Fades the image on its object (and, when asked, the first label in it or its children) in
// from transparent or out to transparent, after a delay, each time the object is activated.
// The colours read at activation are the element's own: deactivating it mid-fade puts them
// back, so an element shown and hidden in one tick never stays transparent or half faded.
class ImageFade : public engine::Behaviour {
public:
    float m_timeToFade = 1.5f;
    float m_delayTimeToStart = 1.5f;
    bool m_isFadingIn = true;
    bool m_doesHaveChildText = false;
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Label> m_text;
    engine::Color m_startColor;
    engine::Color m_buttonTextStartColor;
    float m_timeElapsed = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fade();
    // Both colours at `f` of the way (0 the start of the fade, 1 its end).
    void Apply(float f);
    void SetColors(float imageAlpha, float textAlpha);
    bool colorsRead_ = false;
};

}  // namespace inkguard
