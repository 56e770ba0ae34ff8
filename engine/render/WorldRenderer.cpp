/*
 * Draws one frame of the world through a backend. The object trees of the persistent and active
 * scenes are flattened into a single list, sorted back to front, and each renderer in turn appends
 * its triangles to one shared mesh. That mesh goes to the backend in a single call, so sorting is
 * what decides who covers whom.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct Item {
    const Renderer* renderer;
    int layer;
    float z;
    std::uint64_t order;
};

// An inactive object hides its whole subtree, while a disabled renderer hides only itself.
void Collect(SceneObject& root, std::vector<Item>& items) {
    if (!root.activeSelf()) {
        return;
    }
    for (const auto& component : root.components()) {
        if (auto* renderer = dynamic_cast<const Renderer*>(component.get());
            renderer && renderer->enabled()) {
            items.push_back({renderer, renderer->layer, renderer->transform().position().z,
                             renderer->creationOrder()});
        }
    }
    for (const auto& child : root.children()) {
        Collect(*child, items);
    }
}

}  // namespace

void WorldRenderer::Draw(RenderBackend& backend) {
    Camera* camera = Camera::main();
    backend.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    // Reset before the early return, so a frame without a camera reports 0.
    drawn_ = 0;
    if (!camera) {
        return;
    }
    World& world = World::Current();
    std::vector<Item> items;
    for (Scene* scene : {&world.persistentScene(), &world.activeScene()}) {
        for (const auto& root : scene->roots()) {
            Collect(*root, items);
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        // std::sort does not keep the order of equal items; creation order settles ties, so
        // overlapping renderers do not swap between frames.
        return a.order < b.order;
    });

    const glm::vec2 screen(backend.OutputSize());
    DrawContext context;
    context.pixelsPerUnit = camera->PixelsPerUnit(screen);
    // The world origin's pixel is the translation below. At 100 pixels per unit with the origin at
    // (400, 300), world (1, 1) lands on (500, 200).
    const glm::vec2 origin = camera->WorldToScreen({0.0f, 0.0f}, screen);
    // x right, y down on screen: scale by ppu, flip y, move to where the world origin lands.
    context.worldToScreen =
        glm::mat3(context.pixelsPerUnit, 0, 0, 0, -context.pixelsPerUnit, 0, origin.x, origin.y, 1);
    // One mesh, one draw call: the order of triangles is the drawing order.
    mesh_.Clear();
    for (const Item& item : items) {
        item.renderer->Draw(context, mesh_);
    }
    backend.Draw(mesh_);
    // Counts the renderers asked to draw, including those that added no triangles.
    drawn_ = static_cast<int>(items.size());
}

}  // namespace engine
