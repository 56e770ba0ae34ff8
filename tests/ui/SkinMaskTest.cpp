// The owned-skin sets: one bit per skin index, 0 to 31.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "profile/GameConfig.h"
#include "ui/SkinMask.h"

namespace {

using engine_test::PrintTo;

// An empty bit means the index has none, and then an error must be logged too.
struct BitCase {
    int index;
    std::optional<int> bit;
};

class SkinMaskTest : public testing::TestWithParam<BitCase> {};

TEST_P(SkinMaskTest, EachIndexHasItsOwnBitAndOnlyZeroToThirtyOneHaveOne) {
    const BitCase& c = GetParam();
    // In place before the call, so that it catches what the call logs.
    engine::LogCapture log;
    EXPECT_EQ(inkguard::SkinBit(c.index, "HairSkin"), c.bit);
    // The space after the number stops a shorter index from matching a longer one, such as 3
    // within 30.
    const bool named = log.Contains("HairSkin skin index " + std::to_string(c.index) + " ",
                                    engine::LogLevel::Error);
    EXPECT_EQ(named, !c.bit.has_value());
}

// Index 31 is the sign bit, so its value as an int is INT_MIN. Indices 32 and -1 lie just outside
// the range, and the two int limits far outside.
INSTANTIATE_TEST_SUITE_P(Indices, SkinMaskTest,
                         testing::Values(BitCase{0, inkguard::GameConfig::Skin_0},
                                         BitCase{1, inkguard::GameConfig::Skin_1},
                                         BitCase{3, inkguard::GameConfig::Skin_3},
                                         BitCase{5, inkguard::GameConfig::Skin_5},
                                         BitCase{30, 1 << 30}, BitCase{31, INT_MIN},
                                         BitCase{32, std::nullopt}, BitCase{-1, std::nullopt},
                                         BitCase{INT_MAX, std::nullopt},
                                         BitCase{INT_MIN, std::nullopt}));

TEST(SkinMask, OwnershipReadsOnlyTheSkinsOwnBit) {
    // Bits 0, 3 and 31 are set, which makes the mask a negative number; ownership must still be
    // read correctly from it.
    const int mask = inkguard::GameConfig::Skin_0 | inkguard::GameConfig::Skin_3 | INT_MIN;
    EXPECT_TRUE(inkguard::SkinOwned(mask, 0, "BodySkin"));
    EXPECT_FALSE(inkguard::SkinOwned(mask, 1, "BodySkin"));
    EXPECT_TRUE(inkguard::SkinOwned(mask, 3, "BodySkin"));
    EXPECT_TRUE(inkguard::SkinOwned(mask, 31, "BodySkin"));
    // The mask -1 has all 32 bits set, so the refusal can only come from the index.
    EXPECT_FALSE(inkguard::SkinOwned(-1, 32, "BodySkin"));
}

}  // namespace
