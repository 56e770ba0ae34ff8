/*
 * Implements the render backend on SDL's 2D renderer, for a window or for a surface in memory. The
 * two factories create the renderer and return null after logging when they cannot. Afterwards
 * target_ tells the modes apart: it is null for a window and holds the owned surface off-screen,
 * which decides what Present and SavePng do. A frame runs from Clear, which also resets the draw
 * count, through Draw and SetClip to Present.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Owns its SDL texture. It must be destroyed before the backend that made it, because
// SDL_DestroyRenderer frees the renderer's remaining textures itself.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* texture, glm::ivec2 size) : texture_(texture), size_(size) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture_); }
    glm::ivec2 size() const override { return size_; }
    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
    glm::ivec2 size_;
};

Uint8 ToByte(float channel) {
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128,
    // and 1.0 becomes 255.5, cut to 255.
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window& window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // Second try, on the CPU and without vsync, for machines where the first request fails.
        renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("No renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OffScreen(glm::ivec2 size) {
    // SDL's software renderer takes byte offsets as int; past that it writes out of the picture.
    constexpr std::int64_t kMostBytes = std::numeric_limits<int>::max();
    // Computed in 64 bits because the product may overflow int: 32768 x 16384 x 4 is 2147483648,
    // one more than kMostBytes, and is refused.
    if (size.x <= 0 || size.y <= 0 || std::int64_t{size.x} * size.y * 4 > kMostBytes) {
        Log::Error("No off-screen picture of {}x{}: beyond the software renderer", size.x, size.y);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("No off-screen picture of {}x{}: {}", size.x, size.y, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("No software renderer: {}", SDL_GetError());
        // No backend owns the surface yet, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
    // Covers untextured drawing only. Textured triangles use the blend mode of their texture,
    // which is why both texture makers set it too.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    // The software renderer draws into the surface, so the renderer goes first.
    SDL_DestroyRenderer(renderer_);
    if (target_) {
        SDL_FreeSurface(target_);
    }
}

glm::ivec2 SdlRenderBackend::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderBackend::Clear(const Color& color) {
    calls_ = 0;
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Draw(const Mesh& mesh, const Texture* texture) {
    if (mesh.Empty()) {
        return;
    }
    // SDL takes its own vertex layout; the conversion is cheap next to rasterising.
    thread_local std::vector<SDL_Vertex> vertices;
    // The buffer keeps its capacity between calls, so later meshes of similar size need no new
    // allocation.
    vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        vertices[i].position = {v.position.x, v.position.y};
        vertices[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                             ToByte(v.color.a)};
        vertices[i].tex_coord = {v.uv.x, v.uv.y};
    }
    // The cast is unchecked: the texture must come from an SdlRenderBackend, and SDL requires it
    // to belong to this same renderer.
    SDL_Texture* sdlTexture = texture ? static_cast<const SdlTexture*>(texture)->get() : nullptr;
    SDL_RenderGeometry(renderer_, sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    ++calls_;
}

void SdlRenderBackend::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

std::unique_ptr<Texture> SdlRenderBackend::CreateTexture(SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, &surface);
    if (!texture) {
        Log::Error("Cannot make a texture: {}", SDL_GetError());
        return nullptr;
    }
    // Lets the alpha of the picture and of the vertex colours take effect; without it a
    // transparent surface could be drawn as a solid block.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(texture, glm::ivec2(surface.w, surface.h));
}

std::unique_ptr<Texture> SdlRenderBackend::CreateStreamingTexture(glm::ivec2 size) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (!texture) {
        Log::Error("Cannot make a {}x{} streaming texture: {}", size.x, size.y, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(texture, size);
}

bool SdlRenderBackend::UpdateTexture(Texture& texture, const std::uint8_t* rgba, int pitch) {
    // The null rectangle means the whole texture, so rgba must hold pitch bytes for each of its
    // rows. SDL returns 0 on success.
    return SDL_UpdateTexture(static_cast<SdlTexture&>(texture).get(), nullptr, rgba, pitch) == 0;
}

void SdlRenderBackend::Present() {
    if (!target_) {
        SDL_RenderPresent(renderer_);
    }
}

std::string SdlRenderBackend::SavePng(const std::filesystem::path& path) {
    // Off-screen, the surface is the picture itself and is saved directly. A window's pixels must
    // first be read back from the renderer into a temporary surface.
    if (target_) {
        return IMG_SavePNG(target_, path.string().c_str()) == 0 ? std::string{}
                                                                : std::string(IMG_GetError());
    }
    const glm::ivec2 size = OutputSize();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        return SDL_GetError();
    }
    std::string error;
    // Reads in the format and pitch of the surface just made, so the rows land where IMG_SavePNG
    // expects them.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch) != 0) {
        error = SDL_GetError();
    } else if (IMG_SavePNG(shot, path.string().c_str()) != 0) {
        error = IMG_GetError();
    }
    // Reached after success and both failures alike; the error text was already copied into a
    // string.
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace engine
