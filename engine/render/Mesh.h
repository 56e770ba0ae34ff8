#pragma once

#include <glm/glm.hpp>

#include <span>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// One vertex of what the backend draws, in screen pixels (y down). uv is used with a texture.
struct Vertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv{0.0f};
};

// Triangles collected for one draw call. The tessellation helpers (Tessellate.h) append here.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    // Appends a vertex and returns its index.
    int Add(glm::vec2 position, Color color, glm::vec2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
};

}  // namespace engine
