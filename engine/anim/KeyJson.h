#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>

#include "engine/anim/Keyframes.h"
#include "engine/render/Color.h"
#include "engine/resources/FieldContext.h"

namespace engine {

// Reading of animation data shared by skeleton files and StateAnimator states. Errors go to
// the context with the JSON path; values that fail keep what they held.

// A number within +-1e6: nothing an animation needs is bigger, and it keeps poses finite.
bool ReadFinite(const nlohmann::json& j, float& out, ReadContext& ctx);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with channels clamped to 0..1.
bool ReadColor(const nlohmann::json& j, Color& out, ReadContext& ctx);

// One key row: [time, v1, ..., vN] with an optional curve name after the values ("linear",
// "stepped" or "smooth"). With `colour` (N = 4) the values may be one "#RRGGBB[AA]".
bool ReadKeyRow(const nlohmann::json& row, std::size_t arity, bool colour, float& time,
                std::array<float, 4>& values, Curve& curve, ReadContext& ctx);

// An array of key rows with times that never go back. Nothing is kept when any row is bad.
template <std::size_t N>
void ReadKeyframes(const nlohmann::json& j, Keyframes<N>& out, ReadContext& ctx,
                   bool colour = false) {
    static_assert(N >= 1 && N <= 4);
    if (!j.is_array()) {
        ctx.Error(std::string("expected an array of keys, found ") + j.type_name());
        return;
    }
    Keyframes<N> read;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Path at(ctx, i);
        typename Keyframes<N>::Key key;
        std::array<float, 4> values{};
        if (!ReadKeyRow(j[i], N, colour, key.time, values, key.curve, ctx)) {
            ok = false;
            continue;
        }
        if (!read.keys.empty() && key.time < read.keys.back().time) {
            ctx.Error("key time goes back in time");
            ok = false;
            continue;
        }
        for (std::size_t v = 0; v < N; ++v) {
            key.value[v] = values[v];
        }
        read.keys.push_back(key);
    }
    if (ok) {
        out = std::move(read);
    }
}

}  // namespace engine
