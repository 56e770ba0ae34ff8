#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldTraits.h"

namespace engine {

// One described field of a component type: the same description loads data, copies for
// Instantiate, and writes reports.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const json&, ReadContext&)> read;
    std::function<json(const Component&)> write;
    std::function<void(const Component& src, Component& dst, const RemapTable&)> copy;
    // Whether the value is set; only for references and lists of them, else empty.
    std::function<bool(const Component&)> isSet;
    // A template that leaves it unset is an error (see TypeBuilder's Field(...).Required()).
    bool required = false;
};

// An operation reachable by name, for data (button bindings) and the probe; game code calls
// game code directly. Arguments come as a JSON array; errors go to the context.
struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    std::function<json(Component&, const json& args, ReadContext&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    // Null for abstract types.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Own fields first, then the base's.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // Every field of this type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;
template <class T, class V>
class FieldBuilder;

// Component types by name and by C++ type, and the tags objects may carry. Registration
// happens once at start-up (RegisterEngineComponents and the game's own lists); describing a
// type twice replaces it, registering a tag twice is harmless.
class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <class T>
    TypeBuilder<T> Describe(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Component& component) const { return Find(typeid(component)); }

    // Tags a template may give an object; any other is a load error. "" and "Untagged" (no
    // tag) are always known; the engine adds its own ("MainCamera"), the game those it compares.
    void RegisterTags(std::initializer_list<std::string_view> tags);
    bool IsKnownTag(std::string_view tag) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::set<std::string, std::less<>> tags_{"", "Untagged"};
};

// The registered name of T, or its C++ name when it was never described.
template <class T>
std::string TypeName() {
    const TypeInfo* info = ComponentRegistry::Get().Find(typeid(T));
    return info ? info->name : typeid(T).name();
}

namespace detail {
template <class V>
std::remove_cvref_t<V> ReadArgument(const json& args, std::size_t index, ReadContext& ctx) {
    std::remove_cvref_t<V> value{};
    ReadContext::Path at(ctx, index);
    FieldTraits<std::remove_cvref_t<V>>::Read(args[index], value, ctx);
    return value;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = ComponentRegistry::Get().Find(typeid(B));
        return *this;
    }

    // Describes a field; `.Required()` may follow for a reference the type cannot do without.
    template <class V, class C>
    requires std::is_base_of_v<C, T> FieldBuilder<T, V> Field(std::string name, V C::*member) {
        static_assert(DescribableField<V>, "no FieldTraits for this field type");
        FieldInfo field{std::move(name),
                        [member](Component& c, const json& j, ReadContext& ctx) {
                            FieldTraits<V>::Read(j, static_cast<T&>(c).*member, ctx);
                        },
                        [member](const Component& c) {
                            return FieldTraits<V>::Write(static_cast<const T&>(c).*member);
                        },
                        [member](const Component& src, Component& dst, const RemapTable& remap) {
                            FieldTraits<V>::Copy(static_cast<const T&>(src).*member,
                                                 static_cast<T&>(dst).*member, remap);
                        },
                        {}};
        if constexpr (RequirableField<V>) {
            field.isSet = [member](const Component& c) {
                return FieldTraits<V>::IsSet(static_cast<const T&>(c).*member);
            };
        }
        info_.fields.push_back(std::move(field));
        return FieldBuilder<T, V>(info_);
    }

    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        info_.methods.push_back(MethodInfo{
            std::move(name), sizeof...(A), [fn](Component& c, const json& args, ReadContext& ctx) {
                return Invoke(static_cast<T&>(c), fn, args, ctx, std::index_sequence_for<A...>{});
            }});
        return *this;
    }

private:
    template <class R, class C, class... A, std::size_t... I>
    static json Invoke(T& self, R (C::*fn)(A...), const json& args, ReadContext& ctx,
                       std::index_sequence<I...>) {
        if (!args.is_array() || args.size() != sizeof...(A)) {
            ctx.Error("expected " + std::to_string(sizeof...(A)) + " argument(s)");
            return nullptr;
        }
        std::tuple<std::remove_cvref_t<A>...> values{detail::ReadArgument<A>(args, I, ctx)...};
        if (!ctx.ok()) {
            return nullptr;
        }
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(std::get<I>(values)...);
            return nullptr;
        } else {
            return FieldTraits<std::remove_cvref_t<R>>::Write((self.*fn)(std::get<I>(values)...));
        }
    }

protected:
    TypeInfo& info_;
};

// The builder right after a Field: marks that field Required, or goes on describing.
template <class T, class V>
class FieldBuilder : public TypeBuilder<T> {
public:
    using TypeBuilder<T>::TypeBuilder;

    // A template whose component leaves this reference unset (null, "", or a list that is
    // empty or holds an unset one) is an error naming the file and the JSON path of the field.
    TypeBuilder<T>& Required() requires RequirableField<V> {
        this->info_.fields.back().required = true;
        return *this;
    }
};

template <class T>
TypeBuilder<T> ComponentRegistry::Describe(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::make_unique<T>(); };
    }
    return TypeBuilder<T>(info);
}

}  // namespace engine
