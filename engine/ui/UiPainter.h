#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Draws one frame of UI through a backend, in screen pixels. Untextured shapes are collected
// into one mesh and sent as one draw call when a texture, a clip change or the end comes, so
// drawing order is kept while flat panels cost a single call between texts.
class UiPainter {
public:
    UiPainter(RenderBackend& backend, const CanvasMetrics& metrics);
    // Sends what is left and lifts the clip.
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    RenderBackend& backend() { return backend_; }
    const CanvasMetrics& metrics() const { return metrics_; }
    // Where to append untextured triangles (screen pixels).
    Mesh& shapes() { return batch_; }
    // A textured quad over `screenRect`, tinted by `tint`.
    void DrawTexture(const Texture& texture, const UiRect& screenRect, const Color& tint);
    // Limits what follows to `clip`; a change sends the shapes drawn so far first.
    void SetClip(const UiClip& clip);
    void Flush();

private:
    RenderBackend& backend_;
    CanvasMetrics metrics_;
    Mesh batch_;
    Mesh quad_;
    UiClip clip_;
};

}  // namespace engine
