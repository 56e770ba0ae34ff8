/*
 * Binds the names that data uses to the C++ members of the UI components. Each Describe chain
 * gives the registry a type name and its base, then field names with member pointers and operation
 * names with member functions. A name here is a separate string from the member it stands for, so
 * renaming a member in C++ leaves existing data valid, while changing a string breaks data that
 * still uses the old one.
 */
#include "engine/ui/UiComponents.h"

#include "engine/render/ColorField.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollList.h"

namespace engine {

void RegisterUiComponents() {
    auto& registry = ComponentRegistry::Get();
    // Sibling canvases are ordered by this one number: ActiveCanvases sorts by it from low to
    // high, so a canvas at 10 is drawn over one at 0 and wins the hit test there.
    registry.Describe<Canvas>("Canvas").Base<Component>().Field("sortingOrder",
                                                                &Canvas::sortingOrder);
    registry.Describe<LayoutRect>("LayoutRect")
        .Base<Component>()
        .Field("anchorMin", &LayoutRect::anchorMin)
        .Field("anchorMax", &LayoutRect::anchorMax)
        .Field("pivot", &LayoutRect::pivot)
        .Field("anchoredPosition", &LayoutRect::anchoredPosition)
        .Field("sizeDelta", &LayoutRect::sizeDelta);
    // The cast on SetLook selects the signature that takes a const std::string&. The bare address
    // of an overloaded member names no single function, so template deduction in Method could not
    // settle on one.
    registry.Describe<Image>("Image")
        .Base<Component>()
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("radius", &Image::radius)
        .Field("borderWidth", &Image::borderWidth)
        .Field("borderColor", &Image::borderColor)
        .Field("iconColor", &Image::iconColor)
        .Field("iconSize", &Image::iconSize)
        .Method("SetLook", static_cast<void (Image::*)(const std::string&)>(&Image::SetLook));
    // Both fields act on the whole subtree: the UI walk multiplies alpha downwards and lets
    // blocksRaycasts only switch hits off, never back on.
    registry.Describe<CanvasGroup>("CanvasGroup")
        .Base<Component>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // The texture member has no name here, since it is handed over at run time: FullscreenMovie
    // assigns it from the player's current picture.
    registry.Describe<RawImage>("RawImage")
        .Base<Component>()
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget);
    registry.Describe<Label>("Label")
        .Base<Component>()
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("bold", &Label::bold)
        .Field("color", &Label::color)
        .Field("alignment", &Label::alignment)
        .Field("wrap", &Label::wrap)
        .Field("raycastTarget", &Label::raycastTarget)
        .Field("shadowColor", &Label::shadowColor)
        .Field("shadowOffset", &Label::shadowOffset);
    // onClick is registered as a field and Click as an operation, so the first can be filled in
    // from data and the second called by name.
    registry.Describe<Button>("Button")
        .Base<Behaviour>()
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
    registry.Describe<InputField>("InputField")
        .Base<Behaviour>()
        .Field("text", &InputField::text)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textLabel", &InputField::textLabel)
        .Field("placeholderLabel", &InputField::placeholderLabel)
        .Field("caretColor", &InputField::caretColor)
        .Field("caretWidth", &InputField::caretWidth)
        .Method("Focus", &InputField::Focus);
    registry.Describe<ScrollList>("ScrollList")
        .Base<Behaviour>()
        .Field("rowTemplate", &ScrollList::rowTemplate)
        .Field("rowHeight", &ScrollList::rowHeight)
        .Field("spacing", &ScrollList::spacing)
        .Field("count", &ScrollList::count)
        .Method("ScrollTo", &ScrollList::ScrollTo)
        .Method("Refresh", &ScrollList::Refresh);
}

}  // namespace engine
