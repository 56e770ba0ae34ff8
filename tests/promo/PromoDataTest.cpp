// Reading promotion records from outside text, what makes two records the same promotion, and
// the sizes taken from them.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "framework/promo/PromoData.h"

namespace {

using engine_test::PrintTo;

using Tamsel::PromoData;

// Width and height are quoted, as every known field has to be text; a bare number is refused.
constexpr const char* kRecord = R"({"actionType": "open", "actionValue": "store",
    "width": "320", "height": "180", "videoUrl": "http://127.0.0.1/v/clip.mp4?x=1",
    "imageUrl": "http://127.0.0.1/i/still.png", "promoUrl": "https://example.invalid/app"})";

// For records that should be readable. A refusal is reported with its reason but does not stop the
// test, as a function returning a value cannot use the fatal checks; the caller then goes on with
// an empty record.
PromoData Read(const std::string& json) {
    Tamsel::PromoDataRead read = PromoData::FromJson(json);
    EXPECT_TRUE(read.data) << read.error;
    return read.data ? *read.data : PromoData{};
}

TEST(PromoDataTest, EveryFieldIsReadAsText) {
    const PromoData data = Read(kRecord);
    EXPECT_EQ(data.actionType, "open");
    EXPECT_EQ(data.actionValue, "store");
    EXPECT_EQ(data.width, "320");
    EXPECT_EQ(data.height, "180");
    EXPECT_EQ(data.videoUrl, "http://127.0.0.1/v/clip.mp4?x=1");
    EXPECT_EQ(data.imageUrl, "http://127.0.0.1/i/still.png");
    EXPECT_EQ(data.promoUrl, "https://example.invalid/app");
    EXPECT_TRUE(data.IsValid());
}

TEST(PromoDataTest, LocalPathsInTheRecordAreNeverTaken) {
    // These two fields hold places on the local disk, so outside text must not set them. The keys
    // are accepted without an error, and their values are dropped.
    const PromoData data = Read(R"({"promoUrl": "p", "VideoFileDownloaded": "/etc/passwd",
                                    "ImageFileDownloaded": "../../secret"})");
    EXPECT_EQ(data.VideoFileDownloaded, "");
    EXPECT_EQ(data.ImageFileDownloaded, "");
}

TEST(PromoDataTest, MissingFieldsAreEmptyAndWithoutPromoUrlItIsNotValid) {
    // The number under an unknown key does no harm, while a number under a known key such as width
    // refuses the whole record.
    const PromoData data = Read(R"({"videoUrl": "http://h/a.mp4", "unknown": 5})");
    EXPECT_EQ(data.videoUrl, "http://h/a.mp4");
    EXPECT_EQ(data.imageUrl, "");
    EXPECT_FALSE(data.IsValid());
}

struct Refused {
    std::string name;
    std::string json;
    // Part of the expected error text, not the whole of it.
    std::string reason;
};

// Lets GoogleTest show the case's name in failure output in place of the long record text.
void PrintTo(const Refused& refused, std::ostream* os) {
    *os << refused.name;
}

class PromoDataRefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(PromoDataRefusedTest, GivesNoRecordAndSaysWhy) {
    const Tamsel::PromoDataRead read = PromoData::FromJson(GetParam().json);
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

// The long record is 70 * 1024 spaces and an empty object, which is valid JSON, so only its size
// can be the reason for refusing it. The long field, at 5000 letters, stays below that size and
// meets the limit for a single field.
INSTANTIATE_TEST_SUITE_P(
    Records, PromoDataRefusedTest,
    ::testing::Values(Refused{"NotJson", "{\"videoUrl\": ", "not JSON"},
                      Refused{"Empty", "", "not JSON"},
                      Refused{"Array", "[1, 2]", "not a JSON object"},
                      Refused{"Text", "\"promo\"", "not a JSON object"},
                      Refused{"NumberField", R"({"width": 320})", "\"width\" is not text"},
                      Refused{"NullField", R"({"videoUrl": null})", "\"videoUrl\" is not text"},
                      Refused{"ObjectField", R"({"promoUrl": {}})", "\"promoUrl\" is not text"},
                      Refused{"LongField", "{\"videoUrl\": \"" + std::string(5000, 'a') + "\"}",
                              "\"videoUrl\" is longer"},
                      Refused{"LongRecord", std::string(70 * 1024, ' ') + "{}", "longer than"}),
    [](const auto& tested) { return tested.param.name; });

TEST(PromoDataTest, TheSameInEverythingButSizeAndPathsIsTheSamePromotion) {
    PromoData a = Read(kRecord);
    PromoData b = a;
    // Size and local paths play no part in equality, so even a height that is not a number leaves
    // the two records equal.
    b.width = "640";
    b.height = "nonsense";
    b.VideoFileDownloaded = "elsewhere";
    EXPECT_TRUE(a == b);
    // Walks the five fields that do count through pointers to members. Each round starts from a
    // fresh copy, so exactly one field differs.
    for (std::string PromoData::*field :
         {&PromoData::actionType, &PromoData::actionValue, &PromoData::videoUrl,
          &PromoData::imageUrl, &PromoData::promoUrl}) {
        PromoData c = a;
        c.*field += "x";
        EXPECT_FALSE(a == c);
    }
}

struct Side {
    std::string text;
    // Empty when the text has to be refused.
    std::optional<int> taken;
};

class PromoSideTest : public ::testing::TestWithParam<Side> {};

TEST_P(PromoSideTest, OnlyPlainDecimalsFromOneTo4096AreTaken) {
    EXPECT_EQ(Tamsel::ParsePromoSide(GetParam().text), GetParam().taken) << GetParam().text;
}

// Both ends of the range count as valid. A leading zero does not mean octal: 0320 gives 320, not
// 208. The twenty-digit number is too large even for 64 bits and must be refused, not wrapped into
// the range.
INSTANTIATE_TEST_SUITE_P(Sides, PromoSideTest,
                         ::testing::Values(Side{"1", 1}, Side{"320", 320}, Side{"4096", 4096},
                                           Side{"0", {}}, Side{"4097", {}}, Side{"-5", {}},
                                           Side{"", {}}, Side{" 32", {}}, Side{"32px", {}},
                                           Side{"1e3", {}}, Side{"99999999999999999999", {}},
                                           Side{"0x10", {}}, Side{"0320", 320}));

TEST(PromoDataTest, AVideoSizeNeedsBothSidesInRange) {
    PromoData data;
    data.width = "320";
    data.height = "180";
    EXPECT_EQ(data.VideoSize(), glm::ivec2(320, 180));
    // This side is above 4096, so there is no size at all, though the width is still fine.
    data.height = "5000";
    EXPECT_EQ(data.VideoSize(), std::nullopt);
}

}  // namespace
