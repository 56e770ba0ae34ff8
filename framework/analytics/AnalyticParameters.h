#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tamsel {

// One event parameter's value. The game sends text, 32-bit integers, floats and doubles; the
// bindings also take 64-bit integers and booleans. A string literal is text, never a bool.
using AnalyticValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;

// The standard string form of a value: text as it is, integers in decimal, floats and doubles
// in their shortest form that reads back the same ("6", "2.5"), booleans "true" and "false".
std::string ToText(const AnalyticValue& value);

// An event's parameters: text keys to values, kept in the order they were first set. Setting a
// key again replaces its value in place.
class AnalyticParameters {
public:
    using Entry = std::pair<std::string, AnalyticValue>;

    AnalyticParameters() = default;
    AnalyticParameters(std::initializer_list<Entry> entries);

    void Set(std::string key, AnalyticValue value);
    // Null when the key is absent.
    const AnalyticValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    bool operator==(const AnalyticParameters&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Tamsel
