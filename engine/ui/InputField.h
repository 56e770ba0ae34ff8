#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

// A one-line text entry. A click focuses it; while focused it takes the tick's typed text and
// Backspace (one character) and Enter (submits and lets go of the focus) from
// Input::queue(), and draws a caret after the text that blinks on the tick clock (unscaled,
// so it still blinks in a paused game).
// Its Labels show the text and, while that is empty, the placeholder; when not set they are
// the children named "Text" and "Placeholder". It needs a raycast target to be clicked.
class InputField : public Behaviour, public PointerHandler, public UiDrawable {
public:
    std::string text;
    // Written into the placeholder label when not empty.
    std::string placeholder;
    // Most characters (UTF-8 code points) the text may have; 0 for no limit.
    int characterLimit = 0;
    Ref<Label> textLabel;
    Ref<Label> placeholderLabel;
    Color caretColor{0.169f, 0.137f, 0.125f, 1.0f};
    // Canvas units.
    float caretWidth = 4.0f;

    // Called with the text when Enter is pressed.
    void AddSubmitListener(std::function<void(const std::string&)> listener);
    bool focused() const;
    void Focus();

    void Awake() override;
    void Update() override;
    void OnPointerClick(const PointerEvent& event) override;
    void PaintOverChildren(UiPainter& painter, const UiNode& node) override;

private:
    void Type(std::string_view utf8);
    void Erase();
    void Submit();
    void ShowText();

    std::vector<std::function<void(const std::string&)>> submitListeners_;
    double caretSince_ = 0;
};

}  // namespace engine
