/*
 * Turns the text of a condition into a type, a field, an operator and a JSON value, then checks it
 * against the live component as often as asked. ParseCondition does the part that needs no game,
 * so malformed text fails before anything waits on it. EvaluateCondition finds the component and
 * the field afresh each time and keeps no reference between checks. Both sides of a comparison are
 * JSON, which lets one Compare serve numbers, booleans and names.
 */
#include "probe/Condition.h"

#include <array>
#include <utility>

#include "game/GameControler.h"
#include "probe/ProbeError.h"
#include "probe/Targets.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// Only spaces are cut; a tab stays and becomes part of the name or value.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Quoted(std::string_view text) {
    return "\"" + Excerpt(text) + "\"";
}

// The right-hand side as JSON when it reads as a JSON scalar (numbers, true, false, null),
// else as a name.
json ReadValue(std::string_view rhs) {
    // front() needs a non-empty rhs; ParseCondition turns an empty side away before it calls this.
    if (rhs.front() == '[' || rhs.front() == '{') {
        throw ProbeError("a condition compares with a number, true, false, null or a name, not " +
                         Quoted(rhs));
    }
    // With exceptions off, text that is not JSON gives a discarded value: 4 becomes a number, END
    // a string.
    json value = json::parse(rhs, nullptr, false);
    return value.is_discarded() ? json(std::string(rhs)) : value;
}

bool IsOrdering(Comparison comparison) {
    return comparison != Comparison::Equal && comparison != Comparison::NotEqual;
}

bool Compare(const json& left, Comparison comparison, const json& right) {
    if (comparison == Comparison::Equal) {
        return left == right;
    }
    if (comparison == Comparison::NotEqual) {
        return left != right;
    }
    // Only the left side is tested, as ParseCondition has already refused an ordering against
    // anything but a number.
    if (!left.is_number()) {
        throw ProbeError("an ordering compares numbers only, and the field is not one");
    }
    const double l = left.get<double>();
    const double r = right.get<double>();
    switch (comparison) {
        case Comparison::Less:
            return l < r;
        case Comparison::LessOrEqual:
            return l <= r;
        case Comparison::Greater:
            return l > r;
        default:
            return l >= r;
    }
}

}  // namespace

Condition ParseCondition(std::string_view text) {
    Condition condition;
    condition.text = std::string(text);
    if (Trim(text) == "result shown") {
        condition.resultShown = true;
        return condition;
    }
    // Two-character operators first, so "<=" is not read as "<".
    static constexpr std::array<std::pair<std::string_view, Comparison>, 6> kOperators{{
        {"==", Comparison::Equal},
        {"!=", Comparison::NotEqual},
        {"<=", Comparison::LessOrEqual},
        {">=", Comparison::GreaterOrEqual},
        {"<", Comparison::Less},
        {">", Comparison::Greater},
    }};
    for (const auto& [op, comparison] : kOperators) {
        // Operators are tried in the table's order, each over the whole text. "level >= 4" holds
        // no ==, != or <=, so >= is found and splits it into "level" and "4".
        const std::size_t at = text.find(op);
        if (at == std::string_view::npos) {
            continue;
        }
        const std::string_view lhs = Trim(text.substr(0, at));
        const std::string_view rhs = Trim(text.substr(at + op.size()));
        if (lhs.empty() || rhs.empty()) {
            // Going on to the next operator would misread the text: "level <=" would match < with
            // = as its value.
            break;
        }
        const std::string_view member = lhs == "state"
                                            ? "GameControler.m_state"
                                            : (lhs == "level" ? "GameControler.currentLevel" : lhs);
        std::tie(condition.type, condition.field) = SplitMember(member);
        condition.comparison = comparison;
        condition.value = ReadValue(rhs);
        if (IsOrdering(comparison) && !condition.value.is_number()) {
            throw ProbeError("\"" + std::string(op) + "\" compares numbers only, not " +
                             Quoted(rhs));
        }
        return condition;
    }
    throw ProbeError("cannot read the condition " + Quoted(text));
}

bool EvaluateCondition(const Condition& condition) {
    if (condition.resultShown) {
        auto& controller = static_cast<GameControler&>(FindTarget("GameControler", ""));
        const auto& finish = controller.FinishObject;
        // A null FinishObject counts as not shown, so the condition is false and no error is
        // thrown.
        return finish && finish->activeInHierarchy();
    }
    engine::Component& target = FindTarget(condition.type, "");
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(target);
    const engine::FieldInfo* field = type ? type->FindField(condition.field) : nullptr;
    if (!field) {
        throw ProbeError(Quoted(condition.type) + " has no field " + Quoted(condition.field));
    }
    return Compare(field->write(target), condition.comparison, condition.value);
}

}  // namespace inkguard
