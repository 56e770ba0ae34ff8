/*
 * Reads the JSON parts of keyframes: bounded numbers, colours and whole rows of time, values and
 * an optional curve name. ReadKeyRow builds on the other readers. ReadFinite, ReadColor and
 * ReadKeyRow report one error and return false on failure. Callers must then discard a row's
 * outputs, since ReadKeyRow may already have filled some of them.
 */
#include "engine/anim/KeyJson.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Reports nothing itself; the caller words the error for an unknown name.
bool ReadCurve(const std::string& name, Curve& curve) {
    if (name == "linear") {
        curve = Curve::Linear;
    } else if (name == "stepped") {
        curve = Curve::Stepped;
    } else if (name == "smooth") {
        curve = Curve::Smooth;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ReadFinite(const nlohmann::json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error(std::string("expected a number, found ") + j.type_name());
        return false;
    }
    // The range is checked as a double, before narrowing, so that a value too large for a float is
    // refused and not converted. Exactly 1e6 either way still passes.
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::abs(value) > 1e6) {
        ctx.Error("number " + j.dump() + " is out of range");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const auto parsed = Color::FromHex(j.get<std::string>());
        if (!parsed) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.dump());
            return false;
        }
        out = *parsed;
        return true;
    }
    if (!j.is_array() || j.size() != 4) {
        ctx.Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return false;
    }
    // Components collect here so that `out` stays untouched if a later one fails. Those outside
    // 0..1 are clamped, not refused: 1.5 becomes 1.
    std::array<float, 4> c{};
    for (std::size_t i = 0; i < 4; ++i) {
        ReadContext::Path at(ctx, i);
        if (!ReadFinite(j[i], c[i], ctx)) {
            return false;
        }
        c[i] = std::clamp(c[i], 0.0f, 1.0f);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Writes only the first `arity` values, or all four for a hex colour, so the caller must
// initialise the rest.
bool ReadKeyRow(const nlohmann::json& row, std::size_t arity, bool colour, float& time,
                std::array<float, 4>& values, Curve& curve, ReadContext& ctx) {
    if (!row.is_array() || row.empty()) {
        ctx.Error("expected a key [time, value...]");
        return false;
    }
    if (!ReadFinite(row[0], time, ctx)) {
        return false;
    }
    if (time < 0.0f) {
        ctx.Error("key time is negative");
        return false;
    }
    // `next` is the index of the first cell not yet used. A hex colour takes one cell, plain
    // numbers take `arity`, and the curve name is looked for after them.
    std::size_t next = 1;
    if (colour && row.size() > 1 && row[1].is_string()) {
        Color parsed;
        if (!ReadColor(row[1], parsed, ctx)) {
            return false;
        }
        values = {parsed.r, parsed.g, parsed.b, parsed.a};
        next = 2;
    } else {
        if (row.size() < 1 + arity) {
            ctx.Error("expected " + std::to_string(arity) + " value(s) after the time");
            return false;
        }
        for (std::size_t v = 0; v < arity; ++v) {
            if (!ReadFinite(row[1 + v], values[v], ctx)) {
                return false;
            }
            if (colour) {
                values[v] = std::clamp(values[v], 0.0f, 1.0f);
            }
        }
        next = 1 + arity;
    }
    // Set before the optional name is read, so that a row without one does not keep the caller's
    // old curve.
    curve = Curve::Linear;
    if (next < row.size()) {
        if (!row[next].is_string() || !ReadCurve(row[next].get<std::string>(), curve)) {
            ctx.Error("expected \"linear\", \"stepped\" or \"smooth\" after the values, found " +
                      row[next].dump());
            return false;
        }
        ++next;
    }
    // With an arity of 2, [0, 1, 2, "smooth", 5] stops here with 4 of 5 cells used. [0, 1, 2, 3]
    // fails earlier, because 3 stands where a curve name belongs.
    if (next != row.size()) {
        ctx.Error("too many values in a key");
        return false;
    }
    return true;
}

}  // namespace engine
