/*
 * Plays a video in a canvas built on the spot: a backdrop that fills the screen and, above it, a
 * raw image fed by a VideoPlayer. Play() wires the objects together, Update() copies the player's
 * picture to the image every tick, and End() tears the whole tree down. The movie ends through the
 * player's callback, a touch or the loss of the player.
 */
#include "engine/video/FullscreenMovie.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

namespace {

LayoutRect& Stretch(SceneObject& object) {
    auto& layout = object.AddComponent<LayoutRect>();
    layout.anchorMin = glm::vec2(0.0f);
    layout.anchorMax = glm::vec2(1.0f);
    layout.sizeDelta = glm::vec2(0.0f);
    return layout;
}

}  // namespace

Ref<FullscreenMovie> FullscreenMovie::Play(const std::string& file, const Color& background,
                                           bool cancelOnTouch) {
    auto& root = SceneObject::Create("FullscreenMovie");
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    auto& backdrop = SceneObject::Create("Background", &root);
    Stretch(backdrop);
    auto& image = backdrop.AddComponent<Image>();
    image.color = background;
    // The backdrop takes every press, so nothing below reacts while the movie plays.
    image.raycastTarget = true;
    auto& screen = SceneObject::Create("Video", &root);
    auto& layout = screen.AddComponent<LayoutRect>();
    layout.sizeDelta = glm::vec2(0.0f);
    screen.AddComponent<RawImage>();
    auto& player = screen.AddComponent<VideoPlayer>();
    player.url = file;
    auto& movie = root.AddComponent<FullscreenMovie>();
    movie.player_ = &player;
    movie.cancelOnTouch_ = cancelOnTouch;
    // Set before Play() so that an early end is not missed. The lambda holds a Ref, which reads as
    // null if the movie was destroyed first.
    player.loopPointReached = [self = Ref<FullscreenMovie>(&movie)] {
        if (self) {
            self->End();
        }
    };
    player.Play();
    return &movie;
}

// Both the callback and Update() can get here, so done_ is set before Stop() and makes a second
// call harmless.
void FullscreenMovie::End() {
    if (done_) {
        return;
    }
    done_ = true;
    if (player_) {
        player_->Stop();
    }
    Destroy(sceneObject());
}

void FullscreenMovie::Update() {
    if (done_) {
        return;
    }
    if (!player_ || (cancelOnTouch_ && Input::GetMouseButtonDown(0))) {
        // Losing the player also ends the movie, but only a touch counts as cancelled.
        cancelled_ = player_ != nullptr;
        End();
        return;
    }
    auto* image = player_->sceneObject().GetComponent<RawImage>();
    auto* layout = player_->sceneObject().GetComponent<LayoutRect>();
    const auto& picture = player_->targetTexture;
    // Before the first picture arrives there is nothing to size, and the backdrop alone shows.
    if (!image || !layout || !picture) {
        return;
    }
    image->texture = picture;
    const glm::vec2 canvas = CanvasMetrics::ForScreen().canvas;
    const glm::vec2 size(picture->size());
    // The smaller ratio keeps the whole picture visible: 1280 by 720 on a 1080 by 1920 canvas
    // gives 0.84375, so 1080 by 607.5.
    const float fit = std::min(canvas.x / size.x, canvas.y / size.y);
    layout->sizeDelta = size * fit;
}

}  // namespace engine
