/*
 * Picks the promotion for a house ad and draws its art from flat shapes in the scene. Part and
 * Pinned create a placed object, Panel and Text put an image or a label on it, and Shape, Hero,
 * Badge and Art are built from these. Positions are fractions of the parent with y upwards, so the
 * art scales with its owner. Order of creation matters where shapes overlap, as later ones cover
 * earlier ones.
 */
#include "sdk/HouseAdArt.h"

#include <array>

#include "engine/ui/LayoutRect.h"

namespace sdk::house_art {

namespace {

// The position in this array is the number Art branches on: 0 draws the looks, any other number
// the line and bomb. A promotion added here gets that second drawing until Art has a case for it.
constexpr std::array<Promotion, 2> kPromotions{{
    {"NEW LOOKS!", "Fresh hair and shirts for your hero in the Skin shop: 200 coins each.",
     "New hair and shirts in the Skin shop!", "SHOP"},
    {"50 LEVELS", "One line, one hero, fifty traps. How far can you draw?",
     "50 levels. One line. Save the hero!", "PLAY"},
}};

constexpr engine::Color kSkin = Hex(0xF6C7A1);
constexpr engine::Color kTrousers = Hex(0x2E4057);
constexpr engine::Color kBomb = Hex(0x2D2D35);
constexpr engine::Color kSpark = Hex(0xFFB627);

// What differs between heroes; skin and trousers are the same for all of them.
struct Look {
    engine::Color shirt;
    engine::Color hair;
};
// The default look first, then two of the shop's.
constexpr std::array<Look, 3> kLooks{{
    {Hex(0x3FA7D6), Hex(0x5A3825)},
    {Hex(0x6CC04A), Hex(0xFFC93C)},
    {Hex(0xFFB627), Hex(0x2B2320)},
}};

// A flat shape with the ink outline, for the art; presses pass through it to its owner.
void Shape(engine::SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max,
           const engine::Color& fill, engine::Sprite sprite, float outline) {
    engine::Image& image = Panel(Part(parent, name, min, max), fill, 14.0f, sprite);
    // Replaces the 6 that Panel has just set, so this must come after it; 0 leaves the shape
    // without an outline.
    image.borderWidth = outline;
    image.raycastTarget = false;
}

// The hero standing in the fractions [min, max] of `parent`, drawn from the bottom up so the
// head overlaps the shirt; eyes only where it is drawn large (a full outline).
void Hero(engine::SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max,
          const Look& look, float outline) {
    engine::SceneObject& hero = Part(parent, name, min, max);
    Shape(hero, "Legs", {0.36f, 0.0f}, {0.64f, 0.34f}, kTrousers, engine::Sprite::Rounded, outline);
    Shape(hero, "Shirt", {0.22f, 0.28f}, {0.78f, 0.62f}, look.shirt, engine::Sprite::Rounded,
          outline);
    // Hair goes before the head, which covers its middle and leaves the top from 0.92 to 1.0
    // showing.
    Shape(hero, "Hair", {0.20f, 0.62f}, {0.80f, 1.0f}, look.hair, engine::Sprite::Circle, 0.0f);
    Shape(hero, "Head", {0.24f, 0.56f}, {0.76f, 0.92f}, kSkin, engine::Sprite::Circle, outline);
    // Art passes 6 for the full drawing and 4 for the compact one, so compact heroes have no eyes.
    if (outline >= 6.0f) {
        Shape(hero, "EyeLeft", {0.38f, 0.72f}, {0.45f, 0.77f}, kOutline, engine::Sprite::Circle,
              0.0f);
        Shape(hero, "EyeRight", {0.55f, 0.72f}, {0.62f, 0.77f}, kOutline, engine::Sprite::Circle,
              0.0f);
    }
}

}  // namespace

// Ads take turns: 0 gives 0, 1 gives 1, 2 gives 0 again. The remainder is taken before the cast,
// so even a huge ad number yields a valid index.
int PromotionIndex(std::uint64_t ad) {
    return static_cast<int>(ad % kPromotions.size());
}

const Promotion& PromotionFor(std::uint64_t ad) {
    return kPromotions[static_cast<std::size_t>(PromotionIndex(ad))];
}

engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, glm::vec2 min,
                          glm::vec2 max) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::LayoutRect>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    // With no size of its own the object fills just the span between its anchors and follows the
    // parent's size.
    rect.sizeDelta = glm::vec2(0.0f);
    return object;
}

engine::SceneObject& Pinned(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 offset, glm::vec2 size) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::LayoutRect>();
    // One point serves as both anchors and pivot, so the object's own corner lies on the same
    // corner of the parent: anchor (1, 1) with offset (-10, -10) sits 10 units in from the top
    // right. With the anchors together, sizeDelta is the full size.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return object;
}

// Returns the image so that the caller can change the outline or stop it taking presses, as Shape
// and Badge do.
engine::Image& Panel(engine::SceneObject& object, const engine::Color& fill, float radius,
                     engine::Sprite sprite) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = fill;
    image.radius = radius;
    image.borderWidth = 6.0f;
    image.borderColor = kOutline;
    return image;
}

engine::Label& Text(engine::SceneObject& object, const std::string& text, float size, bool bold,
                    const engine::Color& color, engine::TextAlignment alignment) {
    auto& label = object.AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = size;
    label.bold = bold;
    label.color = color;
    label.alignment = alignment;
    return label;
}

void Badge(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    engine::SceneObject& badge = Pinned(parent, "Badge", anchor, offset, size);
    Panel(badge, kOutline, 14.0f).raycastTarget = false;
    engine::SceneObject& text = Part(badge, "Text", glm::vec2(0.0f), glm::vec2(1.0f));
    // The letters take 60% of the badge's height: 24 for a badge 40 high.
    Text(text, "AD", size.y * 0.6f, true, kWhite);
}

void Art(engine::SceneObject& parent, int promotion, bool compact) {
    const float outline = compact ? 4.0f : 6.0f;
    if (promotion == 0) {
        if (compact) {
            Hero(parent, "Hero", {0.0f, 0.0f}, {1.0f, 1.0f}, kLooks[1], outline);
            return;
        }
        // The three spans leave gaps (0.30 to 0.34 and 0.66 to 0.70), so these heroes do not cover
        // one another.
        Hero(parent, "Hero", {0.34f, 0.12f}, {0.66f, 0.92f}, kLooks[0], outline);
        Hero(parent, "HeroLeft", {0.02f, 0.08f}, {0.30f, 0.72f}, kLooks[1], outline);
        Hero(parent, "HeroRight", {0.70f, 0.08f}, {0.98f, 0.72f}, kLooks[2], outline);
        return;
    }
    // The line's top at 0.07 is where the hero's feet begin, so he stands on it; change both
    // together. In the full drawing it stops at 0.62, short of the bomb at 0.66.
    Shape(parent, "Line", {0.0f, 0.0f}, {compact ? 1.0f : 0.62f, 0.07f}, kInk,
          engine::Sprite::Rounded, 0.0f);
    Hero(parent, "Hero", {compact ? 0.15f : 0.14f, 0.07f}, {compact ? 0.85f : 0.48f, 1.0f},
         kLooks[0], outline);
    if (compact) {
        return;
    }
    Shape(parent, "Bomb", {0.66f, 0.0f}, {0.98f, 0.34f}, kBomb, engine::Sprite::Circle, outline);
    // Fuse and spark share the bomb's centre at x 0.82, and each starts 0.02 below the top of the
    // shape before it, so no gap shows between them.
    Shape(parent, "Fuse", {0.80f, 0.32f}, {0.84f, 0.42f}, kOutline, engine::Sprite::None, 0.0f);
    Shape(parent, "Spark", {0.77f, 0.40f}, {0.87f, 0.50f}, kSpark, engine::Sprite::Circle, 0.0f);
}

}  // namespace sdk::house_art
