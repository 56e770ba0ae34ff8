// Numbers as text the way the game writes and reads them (std::to_chars and std::from_chars),
// pinned to the standard's words, so every standard library the game is built with (the
// browser build brings its own floating-point versions) gives the same texts and values.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Pins down how std::to_chars and std::from_chars treat floating-point numbers. Writing is checked
// in the shortest form for float and double, and with one fixed decimal. Reading is checked for
// the value, the error and the number of characters used. The Shortest overloads turn the
// character range from to_chars into a string, because to_chars writes no terminating zero, and
// give "(error)" if the conversion fails.
std::string Shortest(float value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : "(error)";
}

// A separate overload is needed because the fewest digits depend on the type: 0.05f gives "0.05"
// as a float but "0.05000000074505806" once widened to double.
std::string Shortest(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : "(error)";
}

struct FloatText {
    float value;
    const char* text;
};

// Without a format, to_chars takes the shorter of the plain and the exponent form, and the plain
// one when they tie. So 0.001 stays "0.001", as long as "1e-03", while 0.0001 becomes "1e-04", one
// character shorter. The sign of negative zero is kept.
TEST(NumberTextTest, AFloatIsWrittenInTheFewestDigitsThatReadBackAsIt) {
    for (const FloatText& c :
         {FloatText{0.05f, "0.05"}, FloatText{1.0f, "1"}, FloatText{-2.5f, "-2.5"},
          FloatText{100.0f, "100"}, FloatText{1e20f, "1e+20"}, FloatText{1234567.0f, "1234567"},
          FloatText{0.0001f, "1e-04"}, FloatText{0.001f, "0.001"}, FloatText{1e-5f, "1e-05"},
          FloatText{0.1f + 0.2f, "0.3"}, FloatText{3.4028235e38f, "3.4028235e+38"},
          FloatText{1.17549435e-38f, "1.1754944e-38"}, FloatText{0.0f, "0"}, FloatText{-0.0f, "-0"},
          FloatText{9.81f, "9.81"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shortest(c.value), c.text);
    }
}

TEST(NumberTextTest, ADoubleIsWrittenInTheFewestDigitsThatReadBackAsIt) {
    EXPECT_EQ(Shortest(0.1), "0.1");
    // As doubles, 0.1 + 0.2 is not the double nearest to 0.3, so all 17 digits are needed to read
    // back the same value. The float sum above does give "0.3".
    EXPECT_EQ(Shortest(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Shortest(static_cast<double>(0.05f)), "0.05000000074505806");
    EXPECT_EQ(Shortest(123456789012.0), "123456789012");
    EXPECT_EQ(Shortest(std::numeric_limits<double>::infinity()), "inf");
}

TEST(NumberTextTest, AFixedTextHasItsDecimalsRounded) {
    // Large enough for these small values only: the largest float has 39 digits before the point
    // in fixed form and would not fit.
    std::array<char, 32> buffer{};
    // 3.25 is exact in binary and lies halfway between 3.2 and 3.3, so it goes to the even digit
    // and gives "3.2". 2.96 carries into the whole part and still keeps its decimal, as "3.0".
    for (const auto& [value, text] : {std::pair{3.25f, "3.2"}, std::pair{0.0f, "0.0"},
                                      std::pair{2.96f, "3.0"}, std::pair{3.5f, "3.5"}}) {
        const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                std::chars_format::fixed, 1);
        ASSERT_EQ(error, std::errc{});
        // The buffer is reused without being cleared, so only the characters up to end belong to
        // this value.
        EXPECT_EQ(std::string(buffer.data(), end), text) << value;
    }
}

struct ReadCase {
    const char* text;
    std::errc error;
    // Characters read, and the value when read.
    std::size_t read;
    float value;
};

// Reading stops at the first character that does not fit: "-0.25x" uses 5 characters, and "0x1p3"
// reads only the 0 before the x. "1e999" uses all 5 characters yet is out of range.
TEST(NumberTextTest, ReadingTakesNoBlanksNoPlusAndNoHexadecimalAndSaysWhatItRead) {
    for (const ReadCase& c :
         {ReadCase{"2.5", std::errc{}, 3, 2.5f}, ReadCase{"-0.25x", std::errc{}, 5, -0.25f},
          ReadCase{"1e3", std::errc{}, 3, 1000.0f}, ReadCase{"0x1p3", std::errc{}, 1, 0.0f},
          ReadCase{"+1", std::errc::invalid_argument, 0, 0.0f},
          ReadCase{" 1", std::errc::invalid_argument, 0, 0.0f},
          ReadCase{"", std::errc::invalid_argument, 0, 0.0f},
          ReadCase{"abc", std::errc::invalid_argument, 0, 0.0f},
          ReadCase{"1e999", std::errc::result_out_of_range, 5, 0.0f}}) {
        SCOPED_TRACE(c.text);
        const std::string_view text(c.text);
        // Starts at 0 because from_chars does not touch the value on failure; the failing rows
        // therefore expect 0.
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(static_cast<std::size_t>(end - text.data()), c.read);
        EXPECT_EQ(value, c.value) << "a value out of range or unread is left as it was";
    }
}

TEST(NumberTextTest, InfinityAndNotANumberAreRead) {
    float value = 0.0f;
    const std::string_view inf = "inf";
    EXPECT_EQ(std::from_chars(inf.data(), inf.data() + inf.size(), value).ec, std::errc{});
    EXPECT_TRUE(std::isinf(value));
    const std::string_view nan = "nan";
    EXPECT_EQ(std::from_chars(nan.data(), nan.data() + nan.size(), value).ec, std::errc{});
    // NaN is unequal even to itself, so a comparison with an expected value could not pass here.
    EXPECT_TRUE(std::isnan(value));
}

}  // namespace
