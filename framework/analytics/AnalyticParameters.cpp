/*
 * Turns variant values into text and keeps parameters in a flat vector that is searched from the
 * front. The list constructor goes through Set like later calls, so keys stay unique and Find can
 * stop at its first hit.
 */
#include "framework/analytics/AnalyticParameters.h"

#include <array>
#include <charconv>
#include <type_traits>

namespace Tamsel {

namespace {

template <class N>
std::string Shortest(N number) {
    // The longest result is a double such as -2.2250738585072014e-308, 24 characters, so 64 are
    // enough and the error code needs no check.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string ToText(const AnalyticValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else {
                return Shortest(v);
            }
        },
        value);
}

AnalyticParameters::AnalyticParameters(std::initializer_list<Entry> entries) {
    // A repeated key keeps its first place with its last value: a=1, b=2, a=3 gives a=3, b=2.
    for (const Entry& entry : entries) {
        Set(entry.first, entry.second);
    }
}

void AnalyticParameters::Set(std::string key, AnalyticValue value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector; a later Set may move or change what it points to.
const AnalyticValue* AnalyticParameters::Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

}  // namespace Tamsel
