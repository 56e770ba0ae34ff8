#pragma once

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Draws through an SDL renderer: a window's (accelerated where possible), or the software
// renderer into an off-screen surface for headless screenshots.
class SdlRenderBackend final : public RenderBackend {
public:
    // For a window; the window must outlive the backend. Null when SDL refuses (logged).
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window& window);
    // Off-screen, software, `size` pixels. Null when SDL refuses, or the picture would exceed
    // the 2 GiB the software renderer can address (logged).
    static std::unique_ptr<SdlRenderBackend> OffScreen(glm::ivec2 size);
    ~SdlRenderBackend() override;

    glm::ivec2 OutputSize() const override;
    void Clear(const Color& color) override;
    void Draw(const Mesh& mesh, const Texture* texture = nullptr) override;
    void SetClip(std::optional<PixelRect> clip) override;
    std::unique_ptr<Texture> CreateTexture(SDL_Surface& surface) override;
    std::unique_ptr<Texture> CreateStreamingTexture(glm::ivec2 size) override;
    bool UpdateTexture(Texture& texture, const std::uint8_t* rgba, int pitch) override;
    void Present() override;
    std::string SavePng(const std::filesystem::path& path) override;
    int DrawCalls() const override { return calls_; }
    // For what draws with SDL itself over the game's frame (a window overlay); the backend
    // keeps it.
    SDL_Renderer& handle() { return *renderer_; }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target);

    SDL_Renderer* renderer_;
    // The off-screen picture; null for a window.
    SDL_Surface* target_;
    int calls_ = 0;
};

}  // namespace engine
