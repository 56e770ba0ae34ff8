/*
 * Reads and writes colour fields as JSON. A string goes through Color::FromHex and anything else
 * through the vec4 reader. Writing gives the array of four numbers, so a colour read from hex is
 * not written back as hex.
 */
#pragma once

#include "engine/render/Color.h"
#include "engine/resources/FieldTraits.h"

namespace engine {

// Colours in data: "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with channels 0..1.
template <>
struct FieldTraits<Color> {
    static void Read(const json& j, Color& out, ReadContext& ctx) {
        if (j.is_string()) {
            if (auto parsed = Color::FromHex(j.get<std::string>())) {
                out = *parsed;
                return;
            }
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" +
                      j.get<std::string>() + "\"");
            return;
        }
        // Starts from the current colour, so a channel the vec4 reader leaves alone keeps its
        // value.
        glm::vec4 v(out.r, out.g, out.b, out.a);
        FieldTraits<glm::vec4>::Read(j, v, ctx);
        out = {v.r, v.g, v.b, v.a};
    }
    static json Write(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color& src, Color& dst, const RemapTable&) { dst = src; }
};

}  // namespace engine
