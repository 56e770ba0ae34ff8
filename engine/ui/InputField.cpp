/*
 * Edits a UTF-8 string from the tick's input and mirrors it into two labels. Update applies typed
 * text and keys while the field has the focus, then ShowText pushes the result to the labels
 * whether focused or not. Typing, erasing and focusing restart caretSince_, from which
 * PaintOverChildren works out whether the caret is in its visible half.
 */
#include "engine/ui/InputField.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr double kBlinkPeriod = 1.0;

// Bytes of the form 10xxxxxx continue a character: in "é", C3 A9, only A9 matches, so it counts as
// one code point.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// Looks at direct children only and stops at the first with that name, even if it has no Label.
Label* ChildLabel(const SceneObject& parent, std::string_view name) {
    for (const auto& child : parent.children()) {
        if (child->name == name) {
            return child->GetComponent<Label>();
        }
    }
    return nullptr;
}

}  // namespace

void InputField::AddSubmitListener(std::function<void(const std::string&)> listener) {
    submitListeners_.push_back(std::move(listener));
}

bool InputField::focused() const {
    return UiFocus() == this;
}

void InputField::Focus() {
    SetUiFocus(this);
    caretSince_ = Time::unscaledTime();
}

void InputField::Awake() {
    if (!textLabel) {
        textLabel = ChildLabel(sceneObject(), "Text");
    }
    if (!placeholderLabel) {
        placeholderLabel = ChildLabel(sceneObject(), "Placeholder");
    }
    ShowText();
}

void InputField::Update() {
    if (focused()) {
        // Text goes in before the keys, so "ab" and a Backspace in one tick leave "a".
        Type(Input::queue().text());
        for (int key : Input::queue().keys()) {
            if (key == SDLK_BACKSPACE) {
                Erase();
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                Submit();
                // Enter gave up the focus, so the tick's later keys are not applied here.
                break;
            }
        }
    }
    // Runs after the listeners, so text they change shows in the same tick.
    ShowText();
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}

void InputField::Type(std::string_view utf8) {
    std::size_t count = CodePoints(text);
    for (std::size_t i = 0; i < utf8.size();) {
        // Takes a whole character at a time, so the limit can't split one. With a limit of 3,
        // typing "ab" after "né" gives "néa". Text that is already longer is not cut.
        std::size_t end = i + 1;
        while (end < utf8.size() && IsContinuation(utf8[end])) {
            ++end;
        }
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control && (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            text.append(utf8.substr(i, end - i));
            ++count;
            caretSince_ = Time::unscaledTime();
        }
        i = end;
    }
}

void InputField::Erase() {
    // Drops the continuation bytes first, then the lead byte, to remove one whole character.
    while (!text.empty() && IsContinuation(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
    caretSince_ = Time::unscaledTime();
}

void InputField::Submit() {
    // The focus goes first, so a listener may focus this or another field and have that last.
    SetUiFocus(nullptr);
    // A copy, so a listener can add another without upsetting the loop; the new one is first
    // called at the next submit.
    const auto listeners = submitListeners_;
    for (const auto& listener : listeners) {
        listener(text);
    }
}

void InputField::ShowText() {
    if (textLabel) {
        textLabel->text = text;
    }
    if (placeholderLabel) {
        if (!placeholder.empty()) {
            placeholderLabel->text = placeholder;
        }
        placeholderLabel->SetEnabled(text.empty());
    }
}

void InputField::PaintOverChildren(UiPainter& painter, const UiNode& node) {
    if (!focused() ||
        std::fmod(Time::unscaledTime() - caretSince_, kBlinkPeriod) >= kBlinkPeriod / 2) {
        return;
    }
    UiRect line;
    if (textLabel && textLabel->isActiveAndEnabled()) {
        line = textLabel->drawnTextRect();
    } else {
        const UiRect& r = node.screenRect;
        // With no active label, the caret is 60% of the field's height, centred, 16 canvas units
        // from the left edge.
        const float h = r.size().y * 0.6f;
        line.min = {r.min.x + 16.0f * node.pixelsPerUnit, r.center().y - h * 0.5f};
        line.max = {line.min.x, line.min.y + h};
    }
    // At least one pixel, so the caret does not vanish on a small canvas.
    const float width = std::max(1.0f, std::round(caretWidth * node.pixelsPerUnit));
    Mesh& mesh = painter.shapes();
    const Color caret = caretColor.WithAlpha(caretColor.a * node.alpha);
    const glm::vec2 a(line.max.x + 1.0f, line.min.y);
    const glm::vec2 b(a.x + width, line.max.y);
    const int i0 = mesh.Add(a, caret);
    const int i1 = mesh.Add({b.x, a.y}, caret);
    const int i2 = mesh.Add(b, caret);
    const int i3 = mesh.Add({a.x, b.y}, caret);
    mesh.Triangle(i0, i1, i2);
    mesh.Triangle(i0, i2, i3);
}

}  // namespace engine
