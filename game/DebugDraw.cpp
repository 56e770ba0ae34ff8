/*
 * Moves the tuning values between GameControler and editable text. ShowValues writes the numbers
 * out as text when the panel wakes; UpdateNewBalance copies the texts out, has ParseBalance check
 * them as one set, and either keeps the problems it found or stores the result, shows it again,
 * traces it and restarts. Texts, values and problems share one index, the position in
 * BalanceFields().
 */
#include "game/DebugDraw.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

constexpr int kCoinGift = 10;

using D = DebugDraw;

// Entry i must be the text of BalanceFields()[i], since both are read with the same index:
// swapping two entries would show one value in another's field. Leaving one out still compiles,
// but puts a null member pointer at the end.
constexpr std::array<std::string D::*, kBalanceFieldCount> kTextFields = {
    &D::gravity,          &D::mass,           &D::massUP,
    &D::MCMass,           &D::MCLinearDrap,   &D::CarMass,
    &D::CarLinearDrap,    &D::CarVelocity,    &D::BombMass,
    &D::BombRotationDrap, &D::CanonMass,      &D::CanonRotationDrag,
    &D::SpeedShot,        &D::HeliBulletMass, &D::KillerMass,
    &D::KillerLinearDrap, &D::KillerVelocity, &D::MafiaMass,
    &D::MafiaSpeed,       &D::RainMass,       &D::SpikeMass,
    &D::RockMass,         &D::WolfMass,       &D::WolfLinearDrap,
    &D::WolfVelocity,
};

// By property name, each as the number its shortest text says (0.05, not the float's
// 0.0500000007...).
nlohmann::json ValuesJson(const TuningValues& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const BalanceField& field : BalanceFields()) {
        const std::string text = BalanceText(values.*field.property);
        double number = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), number);
        json[std::string(field.propertyName)] = number;
    }
    return json;
}

}  // namespace

const std::array<std::string DebugDraw::*, kBalanceFieldCount>& DebugDraw::TextFields() {
    return kTextFields;
}

void DebugDraw::Awake() {
    ShowValues(GameControler::Instance());
}

void DebugDraw::ShowValues(const TuningValues& values) {
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        Text(i) = BalanceText(values.*BalanceFields()[i].property);
    }
}

void DebugDraw::UpdateNewBalance() {
    std::array<std::string, kBalanceFieldCount> texts;
    for (std::size_t i = 0; i < kBalanceFieldCount; ++i) {
        texts[i] = Text(i);
    }
    GameControler& game = GameControler::Instance();
    const BalanceParse parse = ParseBalance(texts, game);
    // Marks of an earlier Apply go first, so a field corrected since then no longer shows its old
    // reason.
    problems_ = {};
    if (!parse.problems.empty()) {
        std::string named;
        for (const BalanceProblem& problem : parse.problems) {
            problems_[problem.field] = problem.reason;
            named += (named.empty() ? "" : "; ") +
                     std::string(BalanceFields()[problem.field].name) + " " + problem.reason;
        }
        engine::Log::Warning("DebugDraw: the balance is not applied and the level goes on: {}",
                             named);
        return;
    }
    // The cast limits the assignment to the TuningValues part, so the controller's level, state
    // and menus stay as they are. It comes before Restart, so that a stage loaded there finds the
    // new values in place.
    static_cast<TuningValues&>(game) = parse.values;
    ShowValues(parse.values);
    engine::Trace::Emit("balance", {{"values", ValuesJson(parse.values)}});
    game.Restart();
}

void DebugDraw::Add10Coin() {
    VesperSave::Instance().ChangeCoins(kCoinGift, "balance panel");
}

void DebugDraw::UnlockAllLevel() {
    VesperSave::Instance().m_Stage = GameControler::Instance().maxLevel;
}

}  // namespace inkguard
