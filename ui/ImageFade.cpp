/*
 * Animates the alpha of an image and an optional label from a coroutine started at each
 * activation. OnEnable records the current colours, Fade waits and then steps once per frame
 * through Apply, and OnDisable restores what was recorded. That restore matters for the next
 * activation, which would otherwise take a faded alpha as the full one.
 */
#include "ui/ImageFade.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace inkguard {

void ImageFade::OnEnable() {
    m_timeElapsed = 0.0f;
    m_image = sceneObject().GetComponent<engine::Image>();
    m_text = m_doesHaveChildText ? sceneObject().GetComponentInChildren<engine::Label>() : nullptr;
    if (!m_image) {
        engine::Log::Warning("ImageFade on \"{}\": no Image on the object to fade",
                             sceneObject().name);
    }
    if (m_doesHaveChildText && !m_text) {
        engine::Log::Warning("ImageFade on \"{}\": no Label in the object to fade",
                             sceneObject().name);
    }
    m_startColor = m_image ? m_image->color : engine::Color{};
    m_buttonTextStartColor = m_text ? m_text->color : engine::Color{};
    colorsRead_ = true;
    // Made transparent before the delay starts, so the element isn't seen at full strength while
    // it waits.
    if (m_isFadingIn) {
        SetColors(0.0f, 0.0f);
    }
    StartRoutine(Fade());
}

void ImageFade::OnDisable() {
    if (colorsRead_) {
        SetColors(m_startColor.a, m_buttonTextStartColor.a);
        colorsRead_ = false;
    }
}

engine::Routine ImageFade::Fade() {
    // A delay that is not a number waits not at all rather than forever.
    const float delay = std::isfinite(m_delayTimeToStart) ? m_delayTimeToStart : 0.0f;
    if (delay > 0.0f) {
        co_await engine::Wait::Seconds{delay};
    }
    // With a fade time of zero or less the loop is skipped, so there is no division by zero and
    // the end state applies at once.
    while (m_timeElapsed < m_timeToFade) {
        Apply(m_timeElapsed / m_timeToFade);
        m_timeElapsed += engine::Time::deltaTime();
        co_await engine::Wait::NextFrame{};
    }
    // The last step rarely falls exactly on the end, so the final alpha is set explicitly.
    Apply(1.0f);
}

void ImageFade::Apply(float f) {
    // Scales the recorded alpha instead of replacing it: from 0.8, a quarter of the way gives 0.2
    // fading in and 0.6 fading out.
    const float kept = m_isFadingIn ? f : 1.0f - f;
    SetColors(m_startColor.a * kept, m_buttonTextStartColor.a * kept);
}

void ImageFade::SetColors(float imageAlpha, float textAlpha) {
    if (m_text) {
        m_text->color = m_buttonTextStartColor.WithAlpha(textAlpha);
    }
    if (m_image) {
        m_image->color = m_startColor.WithAlpha(imageAlpha);
    }
}

}  // namespace inkguard
