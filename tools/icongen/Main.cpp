// Draws the game's icon, the hero under a drawn roof, with the game's own renderer:
//   icongen <assets folder> <size> <out.png>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/SdlRenderBackend.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icongen <assets folder> <size> <out.png>\n");
        return 2;
    }
    const std::string_view sizeText = argv[2];
    int size = 0;
    const auto [end, error] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 ||
        size > 1024) {
        std::fprintf(stderr, "icongen: the size must be a whole number from 16 to 1024\n");
        return 2;
    }
    engine::RegisterEngineComponents();
    engine::Application app(engine::ApplicationConfig{argv[1], {"Scenes/Icon"}, 0});
    app.Boot();
    // A few ticks so the idle pose has settled from its first key.
    app.Run(20);
    auto backend = engine::SdlRenderBackend::OffScreen({size, size});
    if (!backend) {
        std::fprintf(stderr, "icongen: no off-screen renderer\n");
        return 1;
    }
    engine::FrameRenderer().Render(*backend);
    const std::string saveError = backend->SavePng(argv[3]);
    if (!saveError.empty()) {
        std::fprintf(stderr, "icongen: %s\n", saveError.c_str());
        return 1;
    }
    return 0;
}
