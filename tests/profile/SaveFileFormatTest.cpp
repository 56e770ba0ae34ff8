/*
 * Checks EncodeSaveConfig and DecodeSaveConfig against two separate descriptions of the save
 * stream: a byte list spelled out by hand, and a small builder that writes a layout whether or not
 * it makes sense. One test ties the encoder to the byte list and another ties the builder to it,
 * so the decoder tests can draw their streams from either. Cases come from patching or cutting the
 * byte list at fixed offsets, or from changing a layout before it is built. The decoder tests look
 * at the status, the returned config and the error text, so wording and offsets in messages are
 * checked too.
 */
#include "profile/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkguard {
namespace {

using Bytes = std::vector<std::uint8_t>;

// kMin has just its top bit set, so it is stored as 00 00 00 80 and shows whether the sign
// survives in the last byte.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

void Put(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes);
}

void PutText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Writes four bytes, lowest first, whatever the machine's own byte order. The cast to unsigned
// keeps the bit pattern and makes the shifts bring in zeros, so -1 becomes FF FF FF FF and 345
// (0x159) becomes 59 01 00 00.
void PutInt32(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    Put(out, {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
              static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
}

// Length in 7-bit groups, lowest first, then the text.
void PutString(Bytes& out, std::string_view text) {
    std::size_t length = text.size();
    // A set top bit says that another group follows. For 200 bytes the first group is 200 & 0x7F =
    // 72 (0x48), stored as 0xC8, and 200 >> 7 = 1 is left for the byte after the loop.
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    // The last group has a clear top bit, which ends the length. Text shorter than 128 bytes,
    // empty text included, takes this one byte alone.
    out.push_back(static_cast<std::uint8_t>(length));
    PutText(out, text);
}

// The eight numbers all differ, so two swapped or misread fields show up in a comparison.
// GoldenStream() holds these same values as bytes; a change here needs the matching change there.
SaveConfig DistinctiveProfile() {
    SaveConfig config;
    config.m_SoundEnable = true;
    config.m_SFXEnable = false;
    config.m_HapticEnable = true;
    config.m_Stage = 12;
    config.m_CharactorSelected = 3;
    config.m_coin = 345;
    config.m_SkinHairSelected = 2;
    config.m_SkinBodySelected = 5;
    config.m_SkinHairUnlocked = 9;
    config.m_SkinBodyUnlocked = 7;
    config.m_LevelShowRate = -1;
    return config;
}

// Gives the three flags one value and the eight numbers another, to push every field to the same
// end of its range at once.
SaveConfig ExtremeProfile(bool flags, std::int32_t number) {
    SaveConfig config;
    config.m_SoundEnable = config.m_SFXEnable = config.m_HapticEnable = flags;
    config.m_Stage = config.m_CharactorSelected = config.m_coin = number;
    config.m_SkinHairSelected = config.m_SkinBodySelected = number;
    config.m_SkinHairUnlocked = config.m_SkinBodyUnlocked = config.m_LevelShowRate = number;
    return config;
}

// The stream of DistinctiveProfile(), spelled out byte by byte.
Bytes GoldenStream() {
    // Lengths and integers are typed in as bytes here rather than made with PutInt32 or PutString,
    // so an error in those helpers makes the comparison with Build() fail instead of cancelling
    // out.
    Bytes s;
    // Serialization header: record 0x00, root id 1, header id -1, version 1.0.
    Put(s, {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    Put(s, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // BinaryLibrary: record 0x0C, library id 2, name of 70 bytes.
    Put(s, {0x0C, 0x02, 0x00, 0x00, 0x00, 0x46});
    // The 0x46 written just before is this text's length; the two have to change together, and so
    // do all offsets from kClassRecordOffset on.
    PutText(s, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // ClassWithMembersAndTypes: record 0x05, object id 1, class name, 11 members.
    Put(s, {0x05, 0x01, 0x00, 0x00, 0x00, 0x0A});
    PutText(s, "SaveConfig");
    // The count 11 governs four later runs: that many names, binary types, primitive types and
    // values must follow.
    Put(s, {0x0B, 0x00, 0x00, 0x00});
    // Member names, each after its length.
    Put(s, {0x0D});
    PutText(s, "m_SoundEnable");
    Put(s, {0x0B});
    PutText(s, "m_SFXEnable");
    Put(s, {0x0E});
    PutText(s, "m_HapticEnable");
    Put(s, {0x07});
    PutText(s, "m_Stage");
    Put(s, {0x13});
    PutText(s, "m_CharactorSelected");
    Put(s, {0x06});
    PutText(s, "m_coin");
    Put(s, {0x12});
    PutText(s, "m_SkinHairSelected");
    Put(s, {0x12});
    PutText(s, "m_SkinBodySelected");
    Put(s, {0x12});
    PutText(s, "m_SkinHairUnlocked");
    Put(s, {0x12});
    PutText(s, "m_SkinBodyUnlocked");
    Put(s, {0x0F});
    PutText(s, "m_LevelShowRate");
    // Binary types: all Primitive.
    Put(s, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // Primitive types: three Booleans, then eight Int32s.
    Put(s, {0x01, 0x01, 0x01, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08});
    // Library id of the class.
    Put(s, {0x02, 0x00, 0x00, 0x00});
    // Values: sound on, sfx off, haptic on.
    Put(s, {0x01, 0x00, 0x01});
    // stage 12, character 3, coin 345.
    Put(s, {0x0C, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x59, 0x01, 0x00, 0x00});
    // hair selected 2, body selected 5, hair unlocked 9, body unlocked 7.
    Put(s, {0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00});
    Put(s, {0x09, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00});
    // show rate -1.
    Put(s, {0xFF, 0xFF, 0xFF, 0xFF});
    // MessageEnd.
    Put(s, {0x0B});
    // The stream is 343 bytes long, with the end record as its last byte at offset 342.
    return s;
}

// Offsets inside GoldenStream() that the malformed cases patch.
constexpr std::size_t kMajorVersionOffset = 9;
// The major version starts after one record byte and two four-byte ids, at 1 + 4 + 4 = 9; it takes
// four bytes, so the minor version is at 13.
constexpr std::size_t kMinorVersionOffset = 13;
constexpr std::size_t kLibraryRecordOffset = 17;
// One record byte and a four-byte id come before the length: 17 + 1 + 4 = 22.
constexpr std::size_t kLibraryNameLengthOffset = 22;
// The length byte and the 70 bytes of the name lie in between: 22 + 1 + 70 = 93.
constexpr std::size_t kClassRecordOffset = 93;
// Past the record byte, the object id, the name length and the ten letters of SaveConfig: 93 + 1 +
// 4 + 1 + 10 = 109.
constexpr std::size_t kMemberCountOffset = 109;
// Points at the length byte of the first name, not at its first letter.
constexpr std::size_t kFirstMemberNameOffset = 113;
// From 113, the names with their lengths take 168 bytes, the two type lists 22, the library id 4,
// and the values 3 + 32, which gives 342.
constexpr std::size_t kMessageEndOffset = 342;

// The parts of a hand-built stream, each of which a test may change.
struct MemberLayout {
    std::string name;
    std::uint8_t binaryType;
    std::uint8_t primitiveType;
    // Copied into the stream as it stands. Nothing ties its size to primitiveType, so a test can
    // make the declared type and the stored bytes disagree.
    Bytes value;
};

// The defaults agree with each other: rootId equals objectId, and classLibraryId names the one
// declared library. A test that changes one side alone breaks the reference on purpose.
struct StreamLayout {
    std::int32_t rootId = 1;
    // A list of pairs rather than a map, so that the order is kept and the same id can be declared
    // twice.
    std::vector<std::pair<std::int32_t, std::string>> libraries{{2, std::string(kSaveLibraryName)}};
    std::int32_t objectId = 1;
    std::string className = "SaveConfig";
    std::vector<MemberLayout> members;
    std::int32_t classLibraryId = 2;
};

MemberLayout Flag(std::string name, bool value) {
    return {std::move(name), 0x00, 0x01, {static_cast<std::uint8_t>(value ? 1 : 0)}};
}

MemberLayout Number(std::string name, std::int32_t value) {
    Bytes bytes;
    PutInt32(bytes, value);
    return {std::move(name), 0x00, 0x08, bytes};
}

StreamLayout LayoutOf(const SaveConfig& c) {
    StreamLayout layout;
    // The order is the one GoldenStream() uses; the comparison of the two streams fails if it
    // changes.
    layout.members = {Flag("m_SoundEnable", c.m_SoundEnable),
                      Flag("m_SFXEnable", c.m_SFXEnable),
                      Flag("m_HapticEnable", c.m_HapticEnable),
                      Number("m_Stage", c.m_Stage),
                      Number("m_CharactorSelected", c.m_CharactorSelected),
                      Number("m_coin", c.m_coin),
                      Number("m_SkinHairSelected", c.m_SkinHairSelected),
                      Number("m_SkinBodySelected", c.m_SkinBodySelected),
                      Number("m_SkinHairUnlocked", c.m_SkinHairUnlocked),
                      Number("m_SkinBodyUnlocked", c.m_SkinBodyUnlocked),
                      Number("m_LevelShowRate", c.m_LevelShowRate)};
    return layout;
}

// Writes the layout record by record, without checking that it makes sense.
Bytes Build(const StreamLayout& layout) {
    Bytes s;
    s.push_back(0x00);
    PutInt32(s, layout.rootId);
    // The header id is fixed at -1 and the version at 1.0, since no layout field covers them;
    // tests of other versions patch GoldenStream() instead.
    PutInt32(s, -1);
    PutInt32(s, 1);
    PutInt32(s, 0);
    for (const auto& [id, name] : layout.libraries) {
        s.push_back(0x0C);
        PutInt32(s, id);
        PutString(s, name);
    }
    s.push_back(0x05);
    PutInt32(s, layout.objectId);
    PutString(s, layout.className);
    // Taken from the list itself, so a built stream cannot carry a wrong count. The member count
    // cases patch the four count bytes of GoldenStream() for that reason.
    PutInt32(s, static_cast<std::int32_t>(layout.members.size()));
    for (const MemberLayout& member : layout.members) {
        PutString(s, member.name);
    }
    // The format groups by kind, not by member: all names, then all binary types, then all
    // primitive types. The class's library id stands between the types and the values, so these
    // loops cannot be merged.
    for (const MemberLayout& member : layout.members) {
        s.push_back(member.binaryType);
    }
    for (const MemberLayout& member : layout.members) {
        s.push_back(member.primitiveType);
    }
    PutInt32(s, layout.classLibraryId);
    for (const MemberLayout& member : layout.members) {
        s.insert(s.end(), member.value.begin(), member.value.end());
    }
    s.push_back(0x0B);
    return s;
}

// GoldenStream() with the bytes at offset overwritten.
Bytes Patched(std::size_t offset, std::initializer_list<std::uint8_t> replacement) {
    Bytes bytes = GoldenStream();
    // Overwrites in place and keeps the length, so later offsets still hold. The replacement must
    // end within the 343 bytes, because copy does not grow the vector.
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + offset);
    return bytes;
}

// GoldenStream() with the library name's one-byte length replaced by another encoding.
Bytes WithLibraryNameLength(std::initializer_list<std::uint8_t> length) {
    Bytes bytes = GoldenStream();
    const auto at = bytes.begin() + kLibraryNameLengthOffset;
    // Erasing returns the position of the first letter of the name, and the new length goes in
    // before it. Everything behind moves by the size of the new length less one: four bytes turn
    // 343 into 346, the file size the error has to quote.
    bytes.insert(bytes.erase(at), length);
    return bytes;
}

// Works on its own copy. Callers pass a size below the current one; a larger size would pad with
// zeros.
Bytes Prefix(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The stream of DistinctiveProfile() as the test builder writes it, after change.
Bytes Changed(const std::function<void(StreamLayout&)>& change) {
    StreamLayout layout = LayoutOf(DistinctiveProfile());
    change(layout);
    return Build(layout);
}

// Returns a reference into the layout, so the caller's edit changes the stream built from it. If a
// test renames a member, later lookups must use the new name.
MemberLayout& MemberNamed(StreamLayout& layout, std::string_view name) {
    for (MemberLayout& member : layout.members) {
        if (member.name == name) {
            return member;
        }
    }
    // A non-fatal failure is used because the fatal macros need a function returning void. Some
    // member must still be returned, so the list must not be empty.
    ADD_FAILURE() << "no member " << name;
    return layout.members.front();
}

TEST(SaveFileFormat, EncodesTheHandWrittenLayout) {
    EXPECT_EQ(EncodeSaveConfig(DistinctiveProfile()), GoldenStream());
}

// Justifies the use of Changed() elsewhere: with no change applied, the builder gives the
// hand-written bytes, so a decoder's different answer comes from the change alone.
TEST(SaveFileFormat, TestStreamBuilderMatchesTheHandWrittenLayout) {
    EXPECT_EQ(Build(LayoutOf(DistinctiveProfile())), GoldenStream());
}

// Every Int32 takes four bytes and every Boolean one, whatever its value, so only the contents may
// differ between two saves.
TEST(SaveFileFormat, StreamLengthDoesNotDependOnTheProfile) {
    const std::size_t small = EncodeSaveConfig(ExtremeProfile(false, 0)).size();
    const std::size_t large = EncodeSaveConfig(ExtremeProfile(true, kMin)).size();
    EXPECT_EQ(small, large);
    EXPECT_EQ(small, GoldenStream().size());
}

TEST(SaveFileFormat, RoundTripsProfiles) {
    const std::vector<std::pair<const char*, SaveConfig>> cases = {
        {"defaults", SaveConfig{}},
        {"distinctive", DistinctiveProfile()},
        {"all off and zero", ExtremeProfile(false, 0)},
        {"all on and largest", ExtremeProfile(true, kMax)},
        {"all on and smallest", ExtremeProfile(true, kMin)},
        {"negative", ExtremeProfile(false, -123456)},
    };
    for (const auto& [name, config] : cases) {
        SCOPED_TRACE(name);
        const SaveDecodeResult result = DecodeSaveConfig(EncodeSaveConfig(config));
        // Ends the whole test at the first profile that fails, since comparing the config after a
        // failed decode would say nothing more.
        ASSERT_EQ(result.status, SaveDecodeStatus::Ok) << result.error;
        EXPECT_EQ(result.config, config);
        EXPECT_EQ(result.error, "");
    }
}

// The decoder has to go by names and ids, not by fixed positions. These streams differ from what
// the encoder writes in member order, library, ids, flag byte or trailing bytes, and must still
// give the expected profile.
TEST(SaveFileFormat, DecodesStreamsOtherWritersProduce) {
    SaveConfig nonZeroFlag = DistinctiveProfile();
    // The distinctive profile has this flag off. The stream stores 0x7F for it, and a non-zero
    // byte has to read as true.
    nonZeroFlag.m_SFXEnable = true;
    Bytes trailing = GoldenStream();
    Put(trailing, {0xDE, 0xAD, 0x00, 0x05});
    const std::string longName(200, 'L');  // needs a two-byte length

    const struct {
        const char* name;
        Bytes bytes;
        SaveConfig expected;
    } cases[] = {
        {"hand-written layout", GoldenStream(), DistinctiveProfile()},
        {"members in another order, other library and ids", Changed([](StreamLayout& layout) {
             std::reverse(layout.members.begin(), layout.members.end());
             // Makes the order more than a plain reversal by exchanging m_SkinHairUnlocked and
             // m_Stage, both Int32s.
             std::swap(layout.members[2], layout.members[7]);
             layout.libraries = {{42, "Inkguard.Game, Version=2.1.0.0"}};
             layout.classLibraryId = 42;
             // Both ids move together, because a root id that names another object is refused as
             // malformed.
             layout.rootId = layout.objectId = 7;
         }),
         DistinctiveProfile()},
        {"several libraries, class in the last", Changed([](StreamLayout& layout) {
             layout.libraries = {{3, "mscorlib"}, {9, "Other"}, {-4, "Assembly-CSharp"}};
             layout.classLibraryId = -4;
         }),
         DistinctiveProfile()},
        {"library name with a two-byte length", Changed([&](StreamLayout& layout) {
             // The length is stored as C8 01. A reader that took one byte only would go wrong from
             // here on.
             layout.libraries = {{2, longName}};
         }),
         DistinctiveProfile()},
        {"boolean byte other than 0 or 1",
         Changed([](StreamLayout& layout) { MemberNamed(layout, "m_SFXEnable").value = {0x7F}; }),
         nonZeroFlag},
        {"bytes after the end record", trailing, DistinctiveProfile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveDecodeResult result = DecodeSaveConfig(c.bytes);
        ASSERT_EQ(result.status, SaveDecodeStatus::Ok) << result.error;
        EXPECT_EQ(result.config, c.expected);
    }
}

// A well-formed stream of another class gets its own status, apart from Malformed. The error must
// name the class found, and the config stays at its defaults.
TEST(SaveFileFormat, ForeignRootClassIsNotASaveConfig) {
    const SaveDecodeResult result = DecodeSaveConfig(Changed([](StreamLayout& layout) {
        layout.className = "PlayerStats";
        layout.members = {Number("m_Kills", 4)};
    }));
    EXPECT_EQ(result.status, SaveDecodeStatus::NotSaveConfig);
    EXPECT_NE(result.error.find("PlayerStats"), std::string::npos) << result.error;
    EXPECT_EQ(result.config, SaveConfig{});
}

// Each case breaks one thing. Length bytes 80 92 F4 01 decode to 18 * 128 + 116 * 16384 + 2097152
// = 4000000, far past the end, and E8 07 to 104 + 7 * 128 = 1000. The offsets expected are those
// where the broken item starts, not where the reading stopped: a file cut at 320 leaves two of the
// four bytes of m_coin, and the error names offset 318.
TEST(SaveFileFormat, RefusesMalformedStreams) {
    const struct {
        const char* name;
        Bytes bytes;
        // Every one of these fragments must occur in the error, in any order; the wording around
        // them is free.
        std::vector<std::string> mentions;
    } cases[] = {
        {"empty", {}, {"empty file"}},
        {"no serialization header", Patched(0, {0x0C}), {"record type 0x0C", "offset 0"}},
        {"unknown format version",
         Patched(kMajorVersionOffset, {0x02}),
         {"version 2.0", "offset 9"}},
        {"unknown minor format version",
         Patched(kMinorVersionOffset, {0x01}),
         {"version 1.1", "offset 9"}},
        {"system class in place of the class",
         Patched(kClassRecordOffset, {0x04}),
         {"record type 0x04", "offset 93"}},
        {"class without types in place of the class",
         Patched(kClassRecordOffset, {0x03}),
         {"record type 0x03", "offset 93"}},
        {"string record after the header",
         Patched(kLibraryRecordOffset, {0x06}),
         {"record type 0x06", "offset 17"}},
        {"no end record",
         Patched(kMessageEndOffset, {0x0C}),
         {"record type 0x0C", "offset 342", "MessageEnd"}},
        {"library name length beyond the file",
         WithLibraryNameLength({0x80, 0x92, 0xF4, 0x01}),
         {"library name length 4000000", "offset 22", "346 bytes"}},
        {"five-byte library name length",
         WithLibraryNameLength({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         {"library name length 4294967295", "offset 22"}},
        {"library name length of six bytes",
         WithLibraryNameLength({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),
         {"library name length", "offset 22", "more than 5 bytes"}},
        {"member name length beyond the file",
         Patched(kFirstMemberNameOffset, {0xE8, 0x07}),
         {"member name length 1000", "offset 113"}},
        // 60 bytes remain after the count: more than one per member, fewer than the two each needs.
        {"member count beyond the file",
         Prefix(Patched(kMemberCountOffset, {40, 0, 0, 0}), kMemberCountOffset + 4 + 60),
         {"member count 40", "offset 109", "runs past the end"}},
        {"member count above the limit",
         Patched(kMemberCountOffset, {65, 0, 0, 0}),
         {"member count 65", "offset 109"}},
        {"negative member count",
         Patched(kMemberCountOffset, {0xFF, 0xFF, 0xFF, 0xFF}),
         {"member count -1", "offset 109"}},
        {"missing member",
         Changed([](StreamLayout& s) {
             // Removes the name, types and value together and lowers the count to ten, so the
             // stream is well formed and only the check for a complete profile can refuse it.
             std::erase_if(s.members, [](const MemberLayout& m) { return m.name == "m_coin"; });
         }),
         {"member m_coin missing"}},
        {"duplicate member",
         Changed([](StreamLayout& s) { MemberNamed(s, "m_SkinBodySelected").name = "m_Stage"; }),
         {"member m_Stage", "twice"}},
        {"unknown member",
         Changed([](StreamLayout& s) { MemberNamed(s, "m_coin").name = "m_Gems\n"; }),
         {"unknown member 'm_Gems\\x0A'"}},
        {"too many members",
         Changed([](StreamLayout& s) { s.members.push_back(Flag("m_Extra", true)); }),
         {"unknown member 'm_Extra'"}},
        {"boolean stored as Int32",
         Changed([](StreamLayout& s) { MemberNamed(s, "m_Stage").primitiveType = 0x01; }),
         {"member m_Stage has primitive type 1", "expected Int32"}},
        {"Int32 stored as Boolean",
         Changed([](StreamLayout& s) { MemberNamed(s, "m_HapticEnable").primitiveType = 0x08; }),
         {"member m_HapticEnable has primitive type 8", "expected Boolean"}},
        {"member that is not a primitive",
         Changed([](StreamLayout& s) { MemberNamed(s, "m_coin").binaryType = 0x01; }),
         {"member m_coin has binary type 1"}},
        {"undeclared library id",
         Changed([](StreamLayout& s) { s.classLibraryId = 7; }),
         {"library id 7", "offset 303"}},
        {"no library at all",
         Changed([](StreamLayout& s) { s.libraries.clear(); }),
         {"library id 2", "not declared"}},
        {"library declared twice",
         Changed([](StreamLayout& s) {
             // Id 2 is already declared by the default layout, so this second entry clashes with
             // it even though the name differs.
             s.libraries.push_back({2, "Again"});
         }),
         {"library id 2", "declared twice"}},
        {"root id naming another object",
         Changed([](StreamLayout& s) { s.rootId = 5; }),
         {"object id 1", "root id 5"}},
        {"truncated in the header", Prefix(GoldenStream(), 10), {"major version", "offset 9"}},
        {"truncated in the library id", Prefix(GoldenStream(), 20), {"library id", "offset 18"}},
        {"truncated in the library name",
         Prefix(GoldenStream(), 50),
         {"library name length 70", "offset 22"}},
        {"truncated in the member names", Prefix(GoldenStream(), 200), {"member name"}},
        {"truncated in the primitive types",
         Prefix(GoldenStream(), 300),
         {"primitive type of m_SkinHairUnlocked", "offset 300"}},
        {"truncated in the values", Prefix(GoldenStream(), 320), {"value of m_coin", "offset 318"}},
        {"truncated before the end record", Prefix(GoldenStream(), 342), {"offset 342"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveDecodeResult result = DecodeSaveConfig(c.bytes);
        EXPECT_EQ(result.status, SaveDecodeStatus::Malformed);
        // A refused stream must not hand back the members read before the error.
        EXPECT_EQ(result.config, SaveConfig{});
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(result.error.find(mention), std::string::npos)
                << "'" << result.error << "' does not mention '" << mention << "'";
        }
    }
}

TEST(SaveFileFormat, EveryTruncationIsMalformed) {
    const Bytes golden = GoldenStream();
    // Starts with no bytes at all and stops one short of the full stream, so each cut position is
    // tried once. The span shares the full buffer: a decoder that reads past the given size finds
    // the real bytes there and reports Ok, which the status check catches.
    for (std::size_t size = 0; size < golden.size(); ++size) {
        const SaveDecodeResult result =
            DecodeSaveConfig(std::span<const std::uint8_t>(golden.data(), size));
        EXPECT_EQ(result.status, SaveDecodeStatus::Malformed) << "prefix of " << size << " bytes";
        EXPECT_FALSE(result.error.empty()) << "prefix of " << size << " bytes";
    }
}

}  // namespace
}  // namespace inkguard
