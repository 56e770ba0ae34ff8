#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {

class VideoPlayer;

// The platform's full-screen movie player: a local video over everything else, fitted into the
// screen on `background`, until it ends or, with cancelOnTouch, the player presses anywhere.
// The movie's object goes once it is done. A video that cannot be decoded is logged by its
// player and ends the movie. Main thread only.
class FullscreenMovie : public Behaviour {
public:
    // Canvases draw in sortingOrder: the movie stays above every menu and popup.
    static constexpr int kSortingOrder = 30000;

    // Starts the movie; poll done() (or the Ref going null) from a step routine.
    static Ref<FullscreenMovie> Play(const std::string& file, const Color& background,
                                     bool cancelOnTouch);
    bool done() const { return done_; }
    bool cancelled() const { return cancelled_; }

protected:
    void Update() override;

private:
    void End();

    Ref<VideoPlayer> player_;
    bool cancelOnTouch_ = false;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace engine
