#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

struct SDL_Surface;

namespace engine {

// A picture the backend owns, such as a rendered line of text.
class Texture {
public:
    virtual ~Texture() = default;
    virtual glm::ivec2 size() const = 0;
};

// Pixel rectangle, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where drawing goes: the window, an off-screen picture, or nowhere. Every draw call of the game
// passes through here, so the game never calls a graphics API itself. Coordinates are pixels
// of the output, y down.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual glm::ivec2 OutputSize() const = 0;
    virtual void Clear(const Color& color) = 0;
    // Draws `mesh` as triangles, textured when `texture` is given (vertex colours tint it).
    virtual void Draw(const Mesh& mesh, const Texture* texture = nullptr) = 0;
    // Limits drawing to `clip` until it is reset with nothing.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    // Makes a texture from a surface (copied; the caller keeps the surface). Null on failure.
    virtual std::unique_ptr<Texture> CreateTexture(SDL_Surface& surface) = 0;
    // Makes a texture of `size` whose pixels are replaced often (a video frame). Null on failure.
    virtual std::unique_ptr<Texture> CreateStreamingTexture(glm::ivec2 size) = 0;
    // Replaces every pixel of a texture from CreateStreamingTexture with RGBA bytes, `pitch`
    // bytes a row, rows top down. Costs one copy of the picture. False, with the texture
    // unchanged, on failure.
    virtual bool UpdateTexture(Texture& texture, const std::uint8_t* rgba, int pitch) = 0;
    // Shows the frame (windowed) or finishes it (off-screen).
    virtual void Present() = 0;
    // Writes what was last drawn as a PNG; an error text, empty on success.
    virtual std::string SavePng(const std::filesystem::path& path) = 0;
    // Draw calls since the last Clear, for benchmarks and tests.
    virtual int DrawCalls() const = 0;
};

// Draws nothing and keeps no pixels; for runs that want no picture at all.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(glm::ivec2 size) : size_(size) {}
    glm::ivec2 OutputSize() const override { return size_; }
    void Clear(const Color&) override { calls_ = 0; }
    void Draw(const Mesh&, const Texture*) override { ++calls_; }
    void SetClip(std::optional<PixelRect>) override {}
    std::unique_ptr<Texture> CreateTexture(SDL_Surface& surface) override;
    std::unique_ptr<Texture> CreateStreamingTexture(glm::ivec2 size) override;
    bool UpdateTexture(Texture&, const std::uint8_t*, int) override { return true; }
    void Present() override {}
    std::string SavePng(const std::filesystem::path&) override {
        return "this run draws no picture";
    }
    int DrawCalls() const override { return calls_; }

private:
    glm::ivec2 size_;
    int calls_ = 0;
};

}  // namespace engine
