/*
 * Turns the balance panel's texts into tuning values and a value back into text. A constant table
 * ties each field name to a member pointer and a rule; ParseBalance walks it in step with the
 * texts, has ParseBalanceText judge each one and writes accepted numbers through the pointer into
 * a copy of the current values. The functions share no mutable state, and a refusal travels back
 * as a reason string.
 */
#include "game/BalanceFields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace inkguard {

namespace {

using R = BalanceRule;
using T = TuningValues;

// Row order matters: ParseBalance matches texts to rows by index. A list shorter than
// kBalanceFieldCount would still compile, but its last entries would hold a null property.
constexpr std::array<BalanceField, kBalanceFieldCount> kFields = {{
    {"gravity", "m_Gravity", &T::m_Gravity, R::Finite},
    {"mass", "drawMass", &T::drawMass, R::AboveZero},
    {"massUP", "drawSpeedUpMass", &T::drawSpeedUpMass, R::AtLeastZero},
    {"MCMass", "MCMass", &T::MCMass, R::AboveZero},
    {"MCLinearDrap", "MCLinearDrap", &T::MCLinearDrap, R::AtLeastZero},
    {"CarMass", "CarMass", &T::CarMass, R::AboveZero},
    {"CarLinearDrap", "CarLinearDrap", &T::CarLinearDrap, R::AtLeastZero},
    {"CarVelocity", "CarVelocity", &T::CarVelocity, R::AboveZero},
    {"BombMass", "BomMass", &T::BomMass, R::AboveZero},
    {"BombRotationDrap", "BOMRotationDrap", &T::BOMRotationDrap, R::AtLeastZero},
    {"CanonMass", "CanonMass", &T::CanonMass, R::AboveZero},
    {"CanonRotationDrag", "CanonRotationDrag", &T::CanonRotationDrag, R::AtLeastZero},
    {"SpeedShot", "SpeedShot", &T::SpeedShot, R::AboveZero},
    {"HeliBulletMass", "HeliBulletMass", &T::HeliBulletMass, R::AboveZero},
    {"KillerMass", "KillerMass", &T::KillerMass, R::AboveZero},
    {"KillerLinearDrap", "KillerLinearDrap", &T::KillerLinearDrap, R::AtLeastZero},
    {"KillerVelocity", "KillerVelocity", &T::KillerVelocity, R::AboveZero},
    {"MafiaMass", "MafiaMass", &T::MafiaMass, R::AboveZero},
    {"MafiaSpeed", "MafiaSpeed", &T::MafiaSpeed, R::AboveZero},
    {"RainMass", "RainMass", &T::RainMass, R::AboveZero},
    {"SpikeMass", "SpikeMass", &T::SpikeMass, R::AboveZero},
    {"RockMass", "RockMass", &T::RockMass, R::AboveZero},
    {"WolfMass", "WolfMass", &T::WolfMass, R::AboveZero},
    {"WolfLinearDrap", "WolfLinearDrap", &T::WolfLinearDrap, R::AtLeastZero},
    {"WolfVelocity", "WolfVelocity", &T::WolfVelocity, R::AboveZero},
}};

// Quoted text in a reason stays short: a whole pasted page would fill the log line.
constexpr std::size_t kQuotedLength = 24;

std::string Quoted(std::string_view text) {
    if (text.size() <= kQuotedLength) {
        return "\"" + std::string(text) + "\"";
    }
    // A 30-byte text shows its first 24 bytes and then three dots.
    return "\"" + std::string(text.substr(0, kQuotedLength)) + "...\"";
}

// The 0 is only a filler; callers tell failure by the non-empty reason.
BalanceValue Refused(std::string reason) {
    return {0.0f, std::move(reason)};
}

}  // namespace

const std::array<BalanceField, kBalanceFieldCount>& BalanceFields() {
    return kFields;
}

BalanceValue ParseBalanceText(std::string_view text, BalanceRule rule) {
    if (text.empty()) {
        return Refused("is empty");
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // from_chars, unlike strtof and streams, ignores the locale and skips no blanks.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Tested before the general failure below, which would otherwise call "1e99" not a number.
    if (error == std::errc::result_out_of_range) {
        return Refused(Quoted(text) + " is out of range");
    }
    // A number followed by anything else is refused: "2kg" reads as 2, but stops at the "k", short
    // of the end.
    if (error != std::errc{} || stop != end) {
        return Refused(Quoted(text) + " is not a number");
    }
    // from_chars accepts "inf" and "nan" without an error, so they are caught here.
    if (!std::isfinite(value)) {
        return Refused(Quoted(text) + " is not a finite number");
    }
    if (rule == BalanceRule::AboveZero && !(value > 0.0f)) {
        return Refused(Quoted(text) + " must be above 0");
    }
    // "-0" passes, since negative zero compares equal to 0; the AboveZero rule refuses it.
    if (rule == BalanceRule::AtLeastZero && !(value >= 0.0f)) {
        return Refused(Quoted(text) + " must be at least 0");
    }
    return {value, {}};
}

BalanceParse ParseBalance(const std::array<std::string, kBalanceFieldCount>& texts,
                          const TuningValues& current) {
    // Starting from `current` means that a refused field keeps its present value.
    BalanceParse parse{current, {}};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        BalanceValue read = ParseBalanceText(texts[i], kFields[i].rule);
        if (read.reason.empty()) {
            parse.values.*kFields[i].property = read.value;
        } else {
            parse.problems.push_back({i, std::move(read.reason)});
        }
    }
    return parse;
}

std::string BalanceText(float value) {
    // Enough for any float in its shortest form ("-1.17549435e-38").
    std::array<char, 32> buffer{};
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the length comes from written.ptr.
    return std::string(buffer.data(), written.ptr);
}

}  // namespace inkguard
