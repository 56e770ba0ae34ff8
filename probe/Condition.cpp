#include "probe/Condition.h"

#include <array>
#include <nlohmann/json.hpp>

#include "game/GameControler.h"
#include "probe/Probe.h"
#include "probe/Targets.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

json ReadField(const std::string& lhs) {
    std::string member = lhs;
    if (lhs == "state") {
        member = "GameControler.m_state";
    } else if (lhs == "level") {
        member = "GameControler.currentLevel";
    }
    auto [typeName, fieldName] = SplitMember(member);
    engine::Component& target = FindTarget(typeName, "");
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(target);
    const engine::FieldInfo* field = type ? type->FindField(fieldName) : nullptr;
    if (!field) {
        throw ProbeError("\"" + typeName + "\" has no field \"" + fieldName + "\"");
    }
    return field->write(target);
}

// The right-hand side as JSON when it reads as JSON (numbers, true, false), else as a name.
json ReadValue(const std::string& rhs) {
    json value = json::parse(rhs, nullptr, false);
    return value.is_discarded() ? json(rhs) : value;
}

bool Compare(const json& left, const std::string& op, const json& right) {
    if (op == "==") {
        return left == right;
    }
    if (op == "!=") {
        return left != right;
    }
    if (!left.is_number() || !right.is_number()) {
        throw ProbeError("\"" + op + "\" compares numbers only");
    }
    const double l = left.get<double>();
    const double r = right.get<double>();
    if (op == "<") {
        return l < r;
    }
    if (op == "<=") {
        return l <= r;
    }
    if (op == ">") {
        return l > r;
    }
    return l >= r;
}

}  // namespace

bool EvaluateCondition(const std::string& condition) {
    if (Trim(condition) == "result shown") {
        auto& controller = static_cast<GameControler&>(FindTarget("GameControler", ""));
        const auto& finish = controller.FinishObject;
        return finish && finish->activeInHierarchy();
    }
    // Two-character operators first, so "<=" is not read as "<".
    static constexpr std::array<std::string_view, 6> kOperators{"==", "!=", "<=", ">=", "<", ">"};
    for (std::string_view op : kOperators) {
        const std::size_t at = condition.find(op);
        if (at == std::string::npos) {
            continue;
        }
        const std::string lhs = Trim(std::string_view(condition).substr(0, at));
        const std::string rhs = Trim(std::string_view(condition).substr(at + op.size()));
        if (lhs.empty() || rhs.empty()) {
            break;
        }
        return Compare(ReadField(lhs), std::string(op), ReadValue(rhs));
    }
    throw ProbeError("cannot read the condition \"" + condition + "\"");
}

}  // namespace inkguard
