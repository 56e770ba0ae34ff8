#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// Names of an enumeration whose values run 0, 1, 2...; specialise with
//   template <> struct EnumNames<STATE> { static constexpr std::array<std::string_view, 5>
//       names{"NONE", "READY", ...}; };
// Data may then give the value by name ("END") or by number.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <NamedEnum E>
std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
