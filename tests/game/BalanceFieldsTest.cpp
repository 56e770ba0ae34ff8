// Reading the balance panel's texts: what counts as a tuning value, and which value each field
// edits.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "game/BalanceFields.h"

namespace {

using inkguard::BalanceRule;
using inkguard::ParseBalanceText;

// One text, the rule of its field, and the value read or the start of the refusal.
struct TextCase {
    // Also used as the suffix of the generated test name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* text;
    BalanceRule rule;
    // Compared only when the text is accepted. Refused rows carry 0 here without it being checked.
    float value;
    // Empty when the text is a good value.
    const char* reason;

    // GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const TextCase& row, std::ostream* out) { *out << row.name; }
};

class BalanceTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(BalanceTextTest, ReadsOnlyAWholeFiniteNumberWithinItsRule) {
    const TextCase& row = GetParam();
    const inkguard::BalanceValue read = ParseBalanceText(row.text, row.rule);
    // The reason is compared as a whole, so any change to its wording shows up here.
    EXPECT_EQ(read.reason, row.reason);
    if (std::string(row.reason).empty()) {
        EXPECT_FLOAT_EQ(read.value, row.value);
    }
}

// Short names for the rules keep this table and the panel's field table readable.
constexpr auto Any = BalanceRule::Finite;
constexpr auto Above = BalanceRule::AboveZero;
constexpr auto AtLeast = BalanceRule::AtLeastZero;

// The rows also fix which refusal wins. With nan under AtLeast the text is called not finite, not
// below 0, and -0 fails AboveZero because it equals 0. The value 1e39 is a proper number but lies
// beyond the largest float, about 3.4e38, so it is out of range and not infinite. The 40-digit
// text is about 1.2e39 and also out of range, and its quotation stops after 24 characters and
// three dots.
INSTANTIATE_TEST_SUITE_P(
    Texts, BalanceTextTest,
    ::testing::Values(
        TextCase{"Whole", "3", Any, 3.0f, ""}, TextCase{"Decimal", "0.05", Above, 0.05f, ""},
        TextCase{"Negative", "-2.5", Any, -2.5f, ""},
        TextCase{"Exponent", "1e3", Above, 1000.0f, ""},
        TextCase{"NoLeadingDigit", ".5", Above, 0.5f, ""},
        TextCase{"NoTrailingDigit", "5.", Above, 5.0f, ""},
        TextCase{"ZeroDrag", "0", AtLeast, 0.0f, ""}, TextCase{"ZeroGravity", "0", Any, 0.0f, ""},
        TextCase{"LargestFloat", "3.4e38", Above, 3.4e38f, ""},
        TextCase{"Empty", "", Any, 0.0f, "is empty"},
        TextCase{"Word", "abc", Any, 0.0f, "\"abc\" is not a number"},
        TextCase{"TrailingLetters", "4abc", Any, 0.0f, "\"4abc\" is not a number"},
        TextCase{"DecimalComma", "0,05", Above, 0.0f, "\"0,05\" is not a number"},
        TextCase{"LeadingBlank", " 4", Any, 0.0f, "\" 4\" is not a number"},
        TextCase{"TrailingBlank", "4 ", Any, 0.0f, "\"4 \" is not a number"},
        TextCase{"PlusSign", "+4", Any, 0.0f, "\"+4\" is not a number"},
        TextCase{"Hexadecimal", "0x10", Any, 0.0f, "\"0x10\" is not a number"},
        TextCase{"TwoNumbers", "1 2", Any, 0.0f, "\"1 2\" is not a number"},
        TextCase{"TooLarge", "1e39", Any, 0.0f, "\"1e39\" is out of range"},
        TextCase{"TooLargeNegative", "-1e39", Any, 0.0f, "\"-1e39\" is out of range"},
        TextCase{"Infinity", "inf", Any, 0.0f, "\"inf\" is not a finite number"},
        TextCase{"NegativeInfinity", "-infinity", Any, 0.0f,
                 "\"-infinity\" is not a finite number"},
        TextCase{"NotANumber", "nan", AtLeast, 0.0f, "\"nan\" is not a finite number"},
        TextCase{"ZeroMass", "0", Above, 0.0f, "\"0\" must be above 0"},
        TextCase{"NegativeZeroMass", "-0", Above, 0.0f, "\"-0\" must be above 0"},
        TextCase{"NegativeMass", "-1", Above, 0.0f, "\"-1\" must be above 0"},
        TextCase{"NegativeDrag", "-0.1", AtLeast, 0.0f, "\"-0.1\" must be at least 0"},
        TextCase{"LongTextIsCut", "1234567890123456789012345678901234567890", Any, 0.0f,
                 "\"123456789012345678901234...\" is out of range"}),
    [](const auto& param) { return std::string(param.param.name); });

// Each field's place, name, the GameControler property it edits and its rule.
struct FieldCase {
    const char* name;
    // The spelling on the controller, which is not always the panel's: BombMass edits BomMass, and
    // mass edits drawMass.
    const char* property;
    BalanceRule rule;
};

// The position is part of the expectation, because fields are addressed by index elsewhere: mass
// is 1, BombMass is 8 and WolfVelocity is 24. Gravity alone takes any finite number, so it may be
// zero or negative. The drag fields and massUP allow zero, and the others must be above it.
constexpr FieldCase kPanelFields[] = {
    {"gravity", "m_Gravity", Any},
    {"mass", "drawMass", Above},
    {"massUP", "drawSpeedUpMass", AtLeast},
    {"MCMass", "MCMass", Above},
    {"MCLinearDrap", "MCLinearDrap", AtLeast},
    {"CarMass", "CarMass", Above},
    {"CarLinearDrap", "CarLinearDrap", AtLeast},
    {"CarVelocity", "CarVelocity", Above},
    {"BombMass", "BomMass", Above},
    {"BombRotationDrap", "BOMRotationDrap", AtLeast},
    {"CanonMass", "CanonMass", Above},
    {"CanonRotationDrag", "CanonRotationDrag", AtLeast},
    {"SpeedShot", "SpeedShot", Above},
    {"HeliBulletMass", "HeliBulletMass", Above},
    {"KillerMass", "KillerMass", Above},
    {"KillerLinearDrap", "KillerLinearDrap", AtLeast},
    {"KillerVelocity", "KillerVelocity", Above},
    {"MafiaMass", "MafiaMass", Above},
    {"MafiaSpeed", "MafiaSpeed", Above},
    {"RainMass", "RainMass", Above},
    {"SpikeMass", "SpikeMass", Above},
    {"RockMass", "RockMass", Above},
    {"WolfMass", "WolfMass", Above},
    {"WolfLinearDrap", "WolfLinearDrap", AtLeast},
    {"WolfVelocity", "WolfVelocity", Above},
};

TEST(BalanceFieldsTest, TheFieldsComeInPanelOrderWithTheirRules) {
    const auto& fields = inkguard::BalanceFields();
    // The sizes must agree before the loop, which indexes the expected table with the real list's
    // length.
    ASSERT_EQ(std::size(kPanelFields), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, kPanelFields[i].name) << "field " << i;
        EXPECT_EQ(fields[i].propertyName, kPanelFields[i].property) << kPanelFields[i].name;
        EXPECT_EQ(fields[i].rule, kPanelFields[i].rule) << kPanelFields[i].name;
    }
}

TEST(BalanceFieldsTest, EveryBadFieldIsNamedAndTheRestAreRead) {
    std::array<std::string, inkguard::kBalanceFieldCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The value 2 satisfies all three rules, so only the two texts replaced below can cause
        // problems.
        texts[i] = "2";
    }
    // Field 1 is mass, which must be above 0, so a well-formed number is refused by its rule.
    // Field 24 is the last one and gets a text that is no number at all.
    texts[1] = "0";
    texts[24] = "x";
    const inkguard::BalanceParse parse = inkguard::ParseBalance(texts, {});
    // Exactly two problems also means that the other 23 texts were accepted. They are reported in
    // field order, and the first bad field does not stop the reading.
    ASSERT_EQ(parse.problems.size(), 2u);
    EXPECT_EQ(parse.problems[0].field, 1u);
    EXPECT_EQ(parse.problems[0].reason, "\"0\" must be above 0");
    EXPECT_EQ(parse.problems[1].field, 24u);
    EXPECT_EQ(parse.problems[1].reason, "\"x\" is not a number");
}

TEST(BalanceFieldsTest, TextsAreTheShortestThatReadBackExactly) {
    EXPECT_EQ(inkguard::BalanceText(3.0f), "3");
    // The float nearest to 0.05 is not exactly 0.05, yet the text has only the digits needed to
    // get the same float back.
    EXPECT_EQ(inkguard::BalanceText(0.05f), "0.05");
    EXPECT_EQ(inkguard::BalanceText(6.5f), "6.5");
    EXPECT_EQ(inkguard::BalanceText(0.0f), "0");
    // These include a value without a finite decimal form, a negative one, and the smallest normal
    // and the largest float, where lost digits or a wrong range check would show.
    for (const float value :
         {0.1f, 1.0f / 3.0f, 1e-7f, 3.4e38f, -2.75f, std::numeric_limits<float>::min(),
          std::numeric_limits<float>::max()}) {
        // The Finite rule is used because the list includes a negative value.
        const inkguard::BalanceValue read =
            ParseBalanceText(inkguard::BalanceText(value), BalanceRule::Finite);
        EXPECT_EQ(read.reason, "") << value;
        // An exact comparison, not one with a tolerance: the text must give back the very same
        // float.
        EXPECT_EQ(read.value, value) << inkguard::BalanceText(value);
    }
}

}  // namespace
