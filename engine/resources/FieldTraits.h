/*
 * Converts field values between JSON and C++ and copies them between objects, choosing the code by
 * field type at compile time. Lists and arrays hand each element to the traits of its own type and
 * push its index on the context's path, so an error names the exact element. A reference does not
 * finish inside Read: it leaves a lookup with the context, which fills the field when
 * ResolveDeferred runs, so the field must keep its address until then. The concepts at the end
 * test whether a type has the functions that a description needs.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/EnumNames.h"
#include "engine/resources/FieldContext.h"
#include "engine/resources/Traced.h"

namespace engine {

// How one field type is read from data, written for reports, and copied by Instantiate.
// Read reports a wrong type through the context and leaves the value unchanged. Reference
// types also say whether a value is set (IsSet), so a description can mark them Required.
template <class V>
struct FieldTraits;

using json = nlohmann::json;

std::string DescribeReference(const Object* target);

namespace detail {
inline const char* JsonTypeName(const json& j) {
    return j.type_name();
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    // Nothing is converted: 0, 1 and "true" are errors here, not booleans.
    static void Read(const json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error(std::string("expected true or false, found ") + j.type_name());
            return;
        }
        out = j.get<bool>();
    }
    static json Write(bool v) { return v; }
    static void Copy(const bool& src, bool& dst, const RemapTable&) { dst = src; }
};

template <class V>
requires(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) struct FieldTraits<V> {
    static void Read(const json& j, V& out, ReadContext& ctx) {
        if constexpr (std::is_integral_v<V>) {
            // The test is on how the number is written: 3 passes, while 3.0 is stored by the JSON
            // library as a floating-point number and is refused.
            if (!j.is_number_integer()) {
                ctx.Error(std::string("expected an integer, found ") + j.type_name());
                return;
            }
            // The range is checked on the wide value before narrowing. For an 8-bit unsigned field
            // 300 is reported as out of range; a plain cast would have turned it into 44.
            const auto wide = j.get<long long>();
            if (wide < static_cast<long long>(std::numeric_limits<V>::min()) ||
                wide > static_cast<long long>(std::numeric_limits<V>::max())) {
                ctx.Error("integer " + std::to_string(wide) + " is out of range");
                return;
            }
            out = static_cast<V>(wide);
        } else {
            // Whole numbers are accepted too, so 2 is as good as 2.0 for a float field.
            if (!j.is_number()) {
                ctx.Error(std::string("expected a number, found ") + j.type_name());
                return;
            }
            out = j.get<V>();
        }
    }
    static json Write(V v) { return v; }
    static void Copy(const V& src, V& dst, const RemapTable&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error(std::string("expected a string, found ") + j.type_name());
            return;
        }
        out = j.get<std::string>();
    }
    static json Write(const std::string& v) { return v; }
    static void Copy(const std::string& src, std::string& dst, const RemapTable&) { dst = src; }
};

template <NamedEnum E>
struct FieldTraits<E> {
    // With the names {"NONE", "READY"}, both "READY" and 1 give the second value, while 2 and -1
    // are out of range. The name must match exactly, including case. The number is used directly
    // as the enum value, which works because the values run from 0 without gaps.
    static void Read(const json& j, E& out, ReadContext& ctx) {
        if (j.is_string()) {
            if (auto value = EnumFromName<E>(j.get<std::string>())) {
                out = *value;
                return;
            }
            ctx.Error("unknown value \"" + j.get<std::string>() + "\"");
            return;
        }
        if (j.is_number_integer()) {
            const auto index = j.get<long long>();
            if (index >= 0 && static_cast<std::size_t>(index) < EnumNames<E>::names.size()) {
                out = static_cast<E>(index);
                return;
            }
            ctx.Error("value " + std::to_string(index) + " is out of range");
            return;
        }
        ctx.Error(std::string("expected a name or a number, found ") + j.type_name());
    }
    // A value beyond the names table is written as an empty string, because EnumName returns an
    // empty view for it.
    static json Write(E v) { return std::string(EnumName(v)); }
    static void Copy(const E& src, E& dst, const RemapTable&) { dst = src; }
};

template <NamedEnum E>
struct FieldTraits<Traced<E>> {
    static void Read(const json& j, Traced<E>& out, ReadContext& ctx) {
        // The enum reader needs a plain E to write to, so the value goes through a local one.
        // After an error the local still holds the old value, and that is what gets assigned back.
        E value = out;
        FieldTraits<E>::Read(j, value, ctx);
        out = value;
    }
    static json Write(const Traced<E>& v) { return FieldTraits<E>::Write(v); }
    static void Copy(const Traced<E>& src, Traced<E>& dst, const RemapTable&) { dst = src.get(); }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static void Read(const json& j, Vec& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
            ctx.Error("expected an array of " + std::to_string(N) + " numbers");
            return;
        }
        // The numbers are gathered in a local vector, so a bad last element cannot leave the field
        // half changed: [1, 2, "x"] reports an error and keeps all the old components.
        Vec v;
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number()) {
                ctx.Error("expected an array of " + std::to_string(N) + " numbers");
                return;
            }
            v[i] = j[static_cast<std::size_t>(i)].get<float>();
        }
        out = v;
    }
    static json Write(const Vec& v) {
        json a = json::array();
        for (glm::length_t i = 0; i < N; ++i) {
            a.push_back(v[i]);
        }
        return a;
    }
    static void Copy(const Vec& src, Vec& dst, const RemapTable&) { dst = src; }
};

// A rotation, written in degrees as an object's "rotation" is: [x, y, z] Euler angles, or one
// number for the turn about z. Written back as [x, y, z] degrees.
template <>
struct FieldTraits<glm::quat> {
    // The number 90 is read as [0, 0, 90], a quarter turn about z. The size is tested before the
    // elements, so an array of two or four numbers ends in the error branch without being indexed.
    static void Read(const json& j, glm::quat& out, ReadContext& ctx) {
        glm::vec3 degrees(0.0f);
        if (j.is_number()) {
            degrees.z = j.get<float>();
        } else if (j.is_array() && j.size() == 3 &&
                   std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); })) {
            degrees = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        } else {
            ctx.Error(std::string("expected degrees [x, y, z] or a number, found ") +
                      j.type_name());
            return;
        }
        // glm builds a quaternion from Euler angles in radians, hence the conversion from degrees.
        out = glm::quat(glm::radians(degrees));
    }
    // The angles are worked out from the quaternion, so they may differ from the ones in the data
    // while standing for the same rotation.
    static json Write(const glm::quat& v) {
        return FieldTraits<glm::vec3>::Write(glm::degrees(glm::eulerAngles(v)));
    }
    static void Copy(const glm::quat& src, glm::quat& dst, const RemapTable&) { dst = src; }
};

// A reference: a path inside the same template ("Canvas/MainMenu"; "." is the root) or a
// resource path of another template after "@" ("@Prefabs/Character"). For a component type
// the first such component on that object is taken. null or "" is no reference.
template <class T>
struct FieldTraits<Ref<T>> {
    // Clearing happens at once, but a path is only recorded here. The field keeps its old value
    // until ResolveDeferred runs, and also afterwards if the lookup fails.
    static void Read(const json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Error(std::string("expected a reference path, found ") + j.type_name());
            return;
        }
        std::string path = j.get<std::string>();
        // The pointer is copied now because the context will have moved to other values, or back
        // to the root, by the time the lookup reports an error.
        std::string pointer = ctx.pointer();
        // Holds references to the field and to the context, so both must still exist at the same
        // addresses when the lookup runs. Resizing a list that contains the field, or destroying
        // its owner, before then would leave the lookup writing to freed memory.
        ctx.Defer([&out, &ctx, path = std::move(path), pointer = std::move(pointer)] {
            SceneObject* object = ctx.FindObject(path);
            if (!object) {
                ctx.ErrorAt(pointer, "no object at \"" + path + "\"");
                return;
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = object;
            } else {
                T* component = object->GetComponent<T>();
                if (!component) {
                    ctx.ErrorAt(pointer, "the object at \"" + path + "\" has no such component");
                    return;
                }
                out = component;
            }
        });
    }
    static json Write(const Ref<T>& v) {
        return v ? json(DescribeReference(v.Get())) : json(nullptr);
    }
    static bool IsSet(const Ref<T>& v) { return static_cast<bool>(v); }
    // A target inside the copied tree is replaced by its copy, and any other target is kept. This
    // relies on the remap table being complete: a target copied later would not be found, and the
    // new field would point into the original tree.
    static void Copy(const Ref<T>& src, Ref<T>& dst, const RemapTable& remap) {
        if (!src) {
            dst = nullptr;
            return;
        }
        // The table holds plain Object pointers. The cast back to T is valid because a component's
        // copy is created from the same type description as its original.
        dst = static_cast<T*>(remap.Map(src.Get()));
    }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    // A value that is not an array leaves the old list alone. Once it is an array the old elements
    // are gone, so an element that fails to read holds the default of V, not its former value.
    static void Read(const json& j, std::vector<V>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error(std::string("expected an array, found ") + j.type_name());
            return;
        }
        // Sized first: deferred references hold the addresses of the elements.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Path at(ctx, i);
            FieldTraits<V>::Read(j[i], out[i], ctx);
        }
    }
    static json Write(const std::vector<V>& v) {
        json a = json::array();
        for (const auto& item : v) {
            a.push_back(FieldTraits<V>::Write(item));
        }
        return a;
    }
    // The source and destination must be different lists, since the destination is emptied before
    // the source is read.
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, const RemapTable& remap) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            FieldTraits<V>::Copy(src[i], dst[i], remap);
        }
    }
    // A list of references is set when it holds at least one and every one is set.
    static bool IsSet(const std::vector<V>& v) requires requires(const V& e) {
        FieldTraits<V>::IsSet(e);
    }
    {
        // The test for empty is needed because all_of is true for an empty range, which would make
        // a required list with no entries count as set.
        return !v.empty() &&
               std::all_of(v.begin(), v.end(), [](const V& e) { return FieldTraits<V>::IsSet(e); });
    }
};

// A fixed-length list: data must give exactly N elements.
template <class V, std::size_t N>
struct FieldTraits<std::array<V, N>> {
    // A wrong length changes nothing: three elements for an array of four are reported as
    // "expected an array of 4 elements, found 3 elements". With the right length each element is
    // read by itself, so one bad element keeps its old value while the others are updated.
    static void Read(const json& j, std::array<V, N>& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N) {
            ctx.Error("expected an array of " + std::to_string(N) + " elements, found " +
                      (j.is_array() ? std::to_string(j.size()) + " elements"
                                    : std::string(j.type_name())));
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            ReadContext::Path at(ctx, i);
            FieldTraits<V>::Read(j[i], out[i], ctx);
        }
    }
    static json Write(const std::array<V, N>& v) {
        json a = json::array();
        for (const auto& item : v) {
            a.push_back(FieldTraits<V>::Write(item));
        }
        return a;
    }
    static void Copy(const std::array<V, N>& src, std::array<V, N>& dst, const RemapTable& remap) {
        for (std::size_t i = 0; i < N; ++i) {
            FieldTraits<V>::Copy(src[i], dst[i], remap);
        }
    }
};

// FieldTraits has no general definition, so a type without a specialisation fails this test. IsSet
// is not asked for here, because plain values have no unset state.
template <class V>
concept DescribableField = requires(const json& j, V& v, ReadContext& ctx, const RemapTable& r) {
    FieldTraits<V>::Read(j, v, ctx);
    FieldTraits<V>::Write(v);
    FieldTraits<V>::Copy(v, v, r);
};

// A field a description may mark Required: a reference, or a list of them.
template <class V>
concept RequirableField = requires(const V& v) {
    { FieldTraits<V>::IsSet(v) } -> std::same_as<bool>;
};

}  // namespace engine
