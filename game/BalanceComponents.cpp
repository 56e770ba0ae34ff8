/*
 * Registers DebugDraw with its base type, fields and methods, pairing the name in row i of
 * BalanceFields() with text member i of DebugDraw::TextFields(), so both arrays must keep the same
 * order.
 */
#include "game/BalanceComponents.h"

#include "game/DebugDraw.h"

namespace inkguard {

void RegisterBalanceComponents(engine::ComponentRegistry& registry) {
    auto type = registry.Describe<DebugDraw>("DebugDraw");
    type.Base<engine::Behaviour>();
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        type.Field(std::string(BalanceFields()[i].name), DebugDraw::TextFields()[i]);
    }
    type.Method("UpdateNewBalance", &DebugDraw::UpdateNewBalance)
        .Method("Add10Coin", &DebugDraw::Add10Coin)
        .Method("UnlockAllLevel", &DebugDraw::UnlockAllLevel);
}

}  // namespace inkguard
