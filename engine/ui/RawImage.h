#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

// A picture on a canvas: `texture` stretched over the object's rectangle, tinted by `color`
// (a video's frames, a downloaded image). Without a texture it draws nothing. The texture is
// shared: whoever fills it (a VideoPlayer) keeps a reference too.
class RawImage : public Component, public UiDrawable {
public:
    std::shared_ptr<PixelTexture> texture;
    Color color;
    bool raycastTarget = false;

    void Paint(UiPainter& painter, const UiNode& node) override;
    bool RaycastTarget() const override { return raycastTarget; }
};

}  // namespace engine
