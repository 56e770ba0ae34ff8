/*
 * Converts an AnimatorState to and from JSON. Read fills a local state, with ReadCurve and
 * ReadCurveKeys handling its curves, and hands it over only if no error was added on the way.
 * Write produces the same members and key rows, and both directions size a row by ValueCount, so
 * that function and the two sides must change together.
 */
#include "engine/anim/AnimatorStateField.h"

#include "engine/anim/KeyJson.h"
#include "engine/anim/SkeletonJsonRead.h"

namespace engine {

namespace {

using skeleton_json::ForMembers;

void ReadCurveKeys(const json& j, StateProperty property, Keyframes<4>& out, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected an array of keys, found ") + j.type_name());
        return;
    }
    // Keys gather here and reach `out` only when all are good, so one bad key leaves the curve's
    // keys as they were.
    Keyframes<4> read;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Path at(ctx, i);
        Keyframes<4>::Key key;
        // For colours the flag lets a row hold a single hex string in place of four numbers.
        if (!ReadKeyRow(j[i], ValueCount(property), property == StateProperty::Color, key.time,
                        key.value, key.curve, ctx)) {
            return;
        }
        // Equal times are accepted; only a step backwards is refused.
        if (!read.keys.empty() && key.time < read.keys.back().time) {
            ctx.Error("key time goes back in time");
            return;
        }
        read.keys.push_back(key);
    }
    out = std::move(read);
}

void ReadCurve(const json& j, StateCurve& curve, ReadContext& ctx) {
    // The property says how many values a key holds, so it is read before the keys.
    if (j.is_object()) {
        // Looked up directly because the order of members must not matter: "keys" may be visited
        // before "property", and would then be read with the wrong number of values.
        if (auto it = j.find("property"); it != j.end()) {
            ReadContext::Path at(ctx, "property");
            FieldTraits<StateProperty>::Read(*it, curve.property, ctx);
        } else {
            ctx.Error("a curve needs a \"property\"");
        }
    }
    // "property" is listed but has no branch below, as it has already been read.
    ForMembers(j, {"target", "property", "keys"}, ctx,
               [&](const std::string& key, const json& value) {
                   if (key == "target") {
                       FieldTraits<std::string>::Read(value, curve.target, ctx);
                   } else if (key == "keys") {
                       ReadCurveKeys(value, curve.property, curve.keys, ctx);
                   }
               });
}

json WriteKeys(const StateCurve& curve) {
    json rows = json::array();
    for (const auto& key : curve.keys.keys) {
        json row = json::array({key.time});
        // Only the values the property uses are written. A position key at 0.05 with x 0.15, y 0
        // and a smooth curve becomes [0.05, 0.15, 0, "smooth"]. Colours go out as four numbers,
        // which the reader takes as well as hex.
        for (std::size_t v = 0; v < ValueCount(curve.property); ++v) {
            row.push_back(key.value[v]);
        }
        // A linear key gets no curve name, since ReadKeyRow assumes linear when none is given.
        if (key.curve == Curve::Stepped) {
            row.push_back("stepped");
        } else if (key.curve == Curve::Smooth) {
            row.push_back("smooth");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

void FieldTraits<AnimatorState>::Read(const json& j, AnimatorState& out, ReadContext& ctx) {
    AnimatorState state;
    // The context may already hold errors from elsewhere, so success is judged by whether the
    // count grows, not by whether it is zero.
    const std::size_t errorsBefore = ctx.errors().size();
    ForMembers(
        j, {"name", "animation", "track", "loop", "curves"}, ctx,
        [&](const std::string& key, const json& value) {
            if (key == "name") {
                FieldTraits<std::string>::Read(value, state.name, ctx);
            } else if (key == "animation") {
                FieldTraits<std::string>::Read(value, state.animation, ctx);
            } else if (key == "track") {
                FieldTraits<int>::Read(value, state.track, ctx);
            } else if (key == "loop") {
                FieldTraits<bool>::Read(value, state.loop, ctx);
            } else if (!value.is_array()) {
                ctx.Error(std::string("expected an array of curves, found ") + value.type_name());
            } else {
                // Sized first, so each curve is read in place and keeps its position in the array.
                state.curves.resize(value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ReadContext::Path at(ctx, i);
                    ReadCurve(value[i], state.curves[i], ctx);
                }
            }
        });
    // Reported only when nothing else went wrong, so a name that failed to read does not cause a
    // second error.
    if (state.name.empty() && ctx.errors().size() == errorsBefore) {
        ctx.Error("a state needs a \"name\"");
    }
    if (ctx.errors().size() == errorsBefore) {
        out = std::move(state);
    }
}

json FieldTraits<AnimatorState>::Write(const AnimatorState& state) {
    json curves = json::array();
    for (const StateCurve& curve : state.curves) {
        curves.push_back({{"target", curve.target},
                          {"property", std::string(EnumName(curve.property))},
                          {"keys", WriteKeys(curve)}});
    }
    return {{"name", state.name},
            {"animation", state.animation},
            {"track", state.track},
            {"loop", state.loop},
            {"curves", std::move(curves)}};
}

}  // namespace engine
