/*
 * Turns a SaveConfig into a .NET binary serialization stream and back. Both directions are driven
 * by kMembers, which ties each written name to a pointer to its field, so names, types and values
 * stay in step. Encoding appends the records to one vector in a fixed order. Decoding runs a chain
 * of steps over one shared reader, where each step starts at the byte the previous one stopped at.
 * The order of the member names in the file decides how the types and values after them are read.
 * The first step that fails ends the chain, and the caller gets defaults and a message.
 */
#include "profile/SaveFileFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

#include "profile/ByteReader.h"

namespace inkguard {
namespace {

// Record and type codes of the .NET binary serialization format.
constexpr std::uint8_t kRecordSerializationHeader = 0x00;
constexpr std::uint8_t kRecordClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kRecordMessageEnd = 0x0B;
constexpr std::uint8_t kRecordBinaryLibrary = 0x0C;

// A member's type takes two codes: the binary type, then, for Primitive, which primitive it is.
// The stream holds all the binary types first and all the primitive types after them, not pairs.
constexpr std::uint8_t kBinaryTypePrimitive = 0x00;
constexpr std::uint8_t kPrimitiveBoolean = 0x01;
constexpr std::uint8_t kPrimitiveInt32 = 0x08;

constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// The encoder writes these three ids. The decoder accepts other ids and checks only that the root
// and library ids agree within the file.
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kRootObjectId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "SaveConfig";

// Far above the class's own count: refuses absurd counts before any member is read.
constexpr std::int32_t kMaxMemberCount = 64;
// A 32-bit length takes at most five 7-bit groups.
constexpr int kMaxLengthBytes = 5;

// One field of SaveConfig: exactly one of the two member pointers is set.
struct Member {
    std::string_view name;
    bool SaveConfig::*flag;
    std::int32_t SaveConfig::*number;
};

// In the order the writer lays them out.
constexpr std::array<Member, 11> kMembers{{
    {"m_SoundEnable", &SaveConfig::m_SoundEnable, nullptr},
    {"m_SFXEnable", &SaveConfig::m_SFXEnable, nullptr},
    {"m_HapticEnable", &SaveConfig::m_HapticEnable, nullptr},
    {"m_Stage", nullptr, &SaveConfig::m_Stage},
    {"m_CharactorSelected", nullptr, &SaveConfig::m_CharactorSelected},
    {"m_coin", nullptr, &SaveConfig::m_coin},
    {"m_SkinHairSelected", nullptr, &SaveConfig::m_SkinHairSelected},
    {"m_SkinBodySelected", nullptr, &SaveConfig::m_SkinBodySelected},
    {"m_SkinHairUnlocked", nullptr, &SaveConfig::m_SkinHairUnlocked},
    {"m_SkinBodyUnlocked", nullptr, &SaveConfig::m_SkinBodyUnlocked},
    {"m_LevelShowRate", nullptr, &SaveConfig::m_LevelShowRate},
}};

// Relies on exactly one pointer being set: a null flag means that number is set, so the member is
// an Int32.
std::uint8_t PrimitiveTypeOf(const Member& member) {
    return member.flag != nullptr ? kPrimitiveBoolean : kPrimitiveInt32;
}

// Writes the lowest byte first. Working on the unsigned bits keeps negative values well defined:
// 300 becomes 2C 01 00 00 and -1 becomes FF FF FF FF.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        bits >>= 8;
    }
}

// Writes the length in 7-bit groups, lowest first, with the high bit set on each byte that has
// another after it, then the text. A length of 300 gives AC 02. The loop tests at its end, so an
// empty text still gets its one zero length byte.
void PutString(std::vector<std::uint8_t>& out, std::string_view text) {
    std::size_t length = text.size();
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        out.push_back(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
}

std::string Hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
    return text;
}

// Names come from the file: keep them printable and short inside error texts.
std::string Printable(std::span<const std::uint8_t> name) {
    constexpr std::size_t kMaxShown = 40;
    std::string text = "'";
    for (std::size_t i = 0; i < name.size() && i < kMaxShown; ++i) {
        const std::uint8_t c = name[i];
        // The quote and the backslash are escaped as well, so a name from the file cannot seem to
        // end early or imitate an escape: a quote shows as \x27.
        if (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            text += escaped;
        }
    }
    // The limit counts bytes of the name, not characters shown. An escaped byte takes four
    // characters, so 40 of them give 160 plus the quotes and dots.
    if (name.size() > kMaxShown) {
        text += "...";
    }
    return text + "'";
}

// The sizes are compared first because std::equal is given no end for text and would read past it
// if bytes were longer. The cast matters where char is signed.
bool SameText(std::span<const std::uint8_t> bytes, std::string_view text) {
    return bytes.size() == text.size() &&
           std::equal(bytes.begin(), bytes.end(), text.begin(),
                      [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}

// Returns the position in kMembers, which the decoder uses as the member's identity in seen and
// m_order. The match is exact, including case.
std::optional<std::size_t> FindMember(std::span<const std::uint8_t> name) {
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (SameText(name, kMembers[i].name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string At(std::size_t offset) {
    return " at offset " + std::to_string(offset);
}

// Walks the stream record by record. Each step returns false once it has recorded why the
// stream is refused.
class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> bytes) : m_reader(bytes) {}

    // The || chain stops at the first step that fails, so no step runs on a stream position or id
    // that an earlier one did not establish. The reader never moves back, so a Decoder serves for
    // one call.
    SaveDecodeResult Decode() {
        SaveConfig config;
        if (!Header() || !LibrariesUpToClass() || !ClassName() || !MemberNames() ||
            !MemberTypes() || !ClassLibrary() || !Values(config) || !MessageEnd()) {
            // When Values or MessageEnd fails, config may already be partly filled, so a fresh
            // SaveConfig is returned in its place.
            return {m_status, SaveConfig{}, std::move(m_error)};
        }
        return {SaveDecodeStatus::Ok, config, {}};
    }

private:
    // Returns false so that a step can record the reason and leave in one statement.
    bool Fail(std::string message, SaveDecodeStatus status = SaveDecodeStatus::Malformed) {
        m_status = status;
        m_error = std::move(message);
        return false;
    }

    // The text starts with what, which may be empty when the caller has already written the
    // beginning of the sentence.
    std::string PastEnd(std::string_view what, std::size_t offset) const {
        return std::string(what) + At(offset) + " runs past the end of the file (" +
               std::to_string(m_reader.Size()) + " bytes)";
    }

    // Records the failure itself, so a caller that gets nothing just returns. The offset is taken
    // before the read to name the place where the value should have started.
    std::optional<std::uint8_t> Byte(std::string_view what) {
        const std::size_t offset = m_reader.Offset();
        const std::optional<std::uint8_t> value = m_reader.ReadUInt8();
        if (!value) {
            Fail(PastEnd(what, offset));
        }
        return value;
    }

    std::optional<std::int32_t> Int32(std::string_view what) {
        const std::size_t offset = m_reader.Offset();
        const std::optional<std::int32_t> value = m_reader.ReadInt32();
        if (!value) {
            Fail(PastEnd(what, offset));
        }
        return value;
    }

    // A string prefixed by its byte length in 7-bit groups, lowest group first.
    std::optional<std::span<const std::uint8_t>> String(std::string_view what) {
        const std::size_t offset = m_reader.Offset();
        const std::string lengthName = std::string(what) + " length";
        // Five groups carry up to 35 bits, which is why the sum is kept in 64 bits. The bytes AC
        // 02 give 0x2C + (2 << 7) = 300.
        std::uint64_t length = 0;
        for (int group = 0;; ++group) {
            // Tested before the read, so a fifth byte that still has its high bit set is refused
            // without consuming a sixth.
            if (group == kMaxLengthBytes) {
                Fail(lengthName + At(offset) + " has more than 5 bytes");
                return std::nullopt;
            }
            const std::optional<std::uint8_t> byte = Byte(lengthName);
            if (!byte) {
                return std::nullopt;
            }
            length |= static_cast<std::uint64_t>(*byte & 0x7F) << (7 * group);
            if ((*byte & 0x80) == 0) {
                break;
            }
        }
        // Compared while still 64 bits wide: the cast below could cut the length short where
        // size_t has 32 bits. Once this passes, ReadBytes has enough bytes, and a length of 0
        // gives an empty view.
        if (length > m_reader.Remaining()) {
            Fail(lengthName + " " + std::to_string(length) + PastEnd("", offset));
            return std::nullopt;
        }
        // The view points into the input and copies nothing, so it is valid only as long as the
        // caller's bytes are.
        return m_reader.ReadBytes(static_cast<std::size_t>(length));
    }

    bool Header() {
        // With at least one byte present, the read below cannot fail, which is why type is used
        // there without a test.
        if (m_reader.Size() == 0) {
            return Fail("empty file");
        }
        const std::optional<std::uint8_t> type = Byte("record type");
        if (*type != kRecordSerializationHeader) {
            return Fail("unexpected record type " + Hex(*type) + At(0) +
                        ", expected the serialization header (0x00)");
        }
        const std::optional<std::int32_t> rootId = Int32("root id");
        // The header id names a header object that plain object graphs do not have: unused.
        if (!rootId || !Int32("header id")) {
            return false;
        }
        const std::size_t versionOffset = m_reader.Offset();
        const std::optional<std::int32_t> major = Int32("major version");
        if (!major) {
            return false;
        }
        const std::optional<std::int32_t> minor = Int32("minor version");
        if (!minor) {
            return false;
        }
        // Judged only after both numbers are read, so the message can show the whole version.
        if (*major != kMajorVersion || *minor != kMinorVersion) {
            return Fail("unsupported format version " + std::to_string(*major) + "." +
                        std::to_string(*minor) + At(versionOffset) + ", expected 1.0");
        }
        m_rootId = *rootId;
        return true;
    }

    // Consumes BinaryLibrary records and the record type of the class record after them.
    bool LibrariesUpToClass() {
        for (;;) {
            const std::size_t offset = m_reader.Offset();
            const std::optional<std::uint8_t> type = Byte("record type");
            if (!type) {
                return false;
            }
            // The type byte is already consumed here, so ClassName continues directly with the
            // object id.
            if (*type == kRecordClassWithMembersAndTypes) {
                return true;
            }
            if (*type != kRecordBinaryLibrary) {
                return Fail("unexpected record type " + Hex(*type) + At(offset) +
                            ", expected BinaryLibrary (0x0C) or ClassWithMembersAndTypes (0x05)");
            }
            const std::size_t idOffset = m_reader.Offset();
            const std::optional<std::int32_t> id = Int32("library id");
            if (!id || !String("library name")) {
                return false;
            }
            // insert reports false in second when the id is already in the set. A stream with no
            // library record passes this loop but fails in ClassLibrary, where the set is empty.
            if (!m_libraries.insert(*id).second) {
                return Fail("library id " + std::to_string(*id) + At(idOffset) +
                            " is declared twice");
            }
        }
    }

    bool ClassName() {
        const std::size_t idOffset = m_reader.Offset();
        const std::optional<std::int32_t> objectId = Int32("object id");
        if (!objectId) {
            return false;
        }
        if (*objectId != m_rootId) {
            return Fail("object id " + std::to_string(*objectId) + At(idOffset) +
                        " does not match the header's root id " + std::to_string(m_rootId));
        }
        const auto name = String("class name");
        if (!name) {
            return false;
        }
        // The one failure that is not Malformed: the header, libraries and root id have been
        // accepted by now, and only the class differs. SaveSystem::LoadPlayer logs this case as
        // information instead of a warning.
        if (!SameText(*name, kClassName)) {
            return Fail("root class is " + Printable(*name) + ", not SaveConfig",
                        SaveDecodeStatus::NotSaveConfig);
        }
        return true;
    }

    bool MemberNames() {
        const std::size_t countOffset = m_reader.Offset();
        const std::optional<std::int32_t> count = Int32("member count");
        if (!count) {
            return false;
        }
        // Negative counts must be refused before the cast below, which would turn -1 into a huge
        // number. A count of 11 then needs at least 22 more bytes.
        if (*count < 0 || *count > kMaxMemberCount) {
            return Fail("member count " + std::to_string(*count) + At(countOffset) +
                        " is outside 0.." + std::to_string(kMaxMemberCount));
        }
        // Each member takes at least a name length byte and a binary type byte.
        if (static_cast<std::size_t>(*count) * 2 > m_reader.Remaining()) {
            return Fail("member count " + std::to_string(*count) + PastEnd("", countOffset));
        }
        std::array<bool, kMembers.size()> seen{};
        for (std::int32_t i = 0; i < *count; ++i) {
            const std::size_t offset = m_reader.Offset();
            const auto name = String("member name");
            if (!name) {
                return false;
            }
            const std::optional<std::size_t> index = FindMember(*name);
            if (!index) {
                return Fail("unknown member " + Printable(*name) + At(offset));
            }
            // This also stops counts above 11: with eleven known names, a twelfth is either
            // unknown or a repeat, so the write to m_order stays in range.
            if (seen[*index]) {
                return Fail("member " + std::string(kMembers[*index].name) + At(offset) +
                            " appears twice");
            }
            seen[*index] = true;
            // Names are known and distinct, so at most kMembers.size() of them get here.
            m_order[static_cast<std::size_t>(i)] = *index;
        }
        // Catches counts below 11, since distinct names then leave at least one unseen. After this
        // loop m_order holds each index of kMembers exactly once, which the later steps rely on.
        for (std::size_t i = 0; i < kMembers.size(); ++i) {
            if (!seen[i]) {
                return Fail("member " + std::string(kMembers[i].name) + " missing");
            }
        }
        return true;
    }

    // Walks m_order twice, because the file stores the two kinds of type code as separate blocks.
    // The second block has one byte per member only because the first pass has refused everything
    // but Primitive.
    bool MemberTypes() {
        for (const std::size_t index : m_order) {
            const std::string name(kMembers[index].name);
            const std::size_t offset = m_reader.Offset();
            const std::optional<std::uint8_t> type = Byte("binary type of " + name);
            if (!type) {
                return false;
            }
            if (*type != kBinaryTypePrimitive) {
                return Fail("member " + name + " has binary type " + std::to_string(*type) +
                            At(offset) + ", expected Primitive (0)");
            }
        }
        for (const std::size_t index : m_order) {
            const std::string name(kMembers[index].name);
            const std::size_t offset = m_reader.Offset();
            const std::optional<std::uint8_t> type = Byte("primitive type of " + name);
            if (!type) {
                return false;
            }
            const std::uint8_t expected = PrimitiveTypeOf(kMembers[index]);
            // This match lets Values choose the width from kMembers alone: one byte for a flag,
            // four for a number.
            if (*type != expected) {
                return Fail("member " + name + " has primitive type " + std::to_string(*type) +
                            At(offset) + ", expected " +
                            (expected == kPrimitiveBoolean ? "Boolean (1)" : "Int32 (8)"));
            }
        }
        return true;
    }

    // Any declared library will do; its name is read earlier but not compared, so a profile from a
    // differently named assembly still loads.
    bool ClassLibrary() {
        const std::size_t offset = m_reader.Offset();
        const std::optional<std::int32_t> id = Int32("library id of the class");
        if (!id) {
            return false;
        }
        if (!m_libraries.contains(*id)) {
            return Fail("library id " + std::to_string(*id) + At(offset) +
                        " is not declared by a BinaryLibrary record before it");
        }
        return true;
    }

    // Reads 3 flags and 8 numbers, 35 bytes in all, in the file's own order. Numbers are taken as
    // stored; VesperSave::UpdateAll limits m_Stage to the game's levels afterwards.
    bool Values(SaveConfig& config) {
        for (const std::size_t index : m_order) {
            const Member& member = kMembers[index];
            const std::string what = "value of " + std::string(member.name);
            if (member.flag != nullptr) {
                const std::optional<std::uint8_t> value = Byte(what);
                if (!value) {
                    return false;
                }
                // As .NET reads it: any byte but zero is true.
                config.*member.flag = *value != 0;
            } else {
                const std::optional<std::int32_t> value = Int32(what);
                if (!value) {
                    return false;
                }
                config.*member.number = *value;
            }
        }
        return true;
    }

    // Requires the end record, so a file cut off just after its last value is refused. Remaining()
    // is not looked at afterwards, which is how trailing bytes get through.
    bool MessageEnd() {
        const std::size_t offset = m_reader.Offset();
        const std::optional<std::uint8_t> type = Byte("record type");
        if (!type) {
            return false;
        }
        if (*type != kRecordMessageEnd) {
            return Fail("unexpected record type " + Hex(*type) + At(offset) +
                        ", expected MessageEnd (0x0B)");
        }
        return true;
    }

    ByteReader m_reader;
    // Read only when a step has failed, and Fail has set it by then.
    SaveDecodeStatus m_status = SaveDecodeStatus::Malformed;
    std::string m_error;
    // Set by Header and compared in ClassName.
    std::int32_t m_rootId = 0;
    std::set<std::int32_t> m_libraries;
    // Maps a member's place in the file to its index in kMembers: a file that lists m_coin first
    // has 5 in m_order[0]. Meaningful only once MemberNames has succeeded.
    std::array<std::size_t, kMembers.size()> m_order{};
};

}  // namespace

// Strings and counts are constant and each value has a fixed width, so the length does not depend
// on the profile: 343 bytes, 35 of them values.
std::vector<std::uint8_t> EncodeSaveConfig(const SaveConfig& config) {
    std::vector<std::uint8_t> out;

    out.push_back(kRecordSerializationHeader);
    PutInt32(out, kRootObjectId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);

    // The library comes before the class that refers to it; the decoder refuses a library id it
    // has not met yet.
    out.push_back(kRecordBinaryLibrary);
    PutInt32(out, kLibraryId);
    PutString(out, kSaveLibraryName);

    out.push_back(kRecordClassWithMembersAndTypes);
    // Must repeat the root id from the header, which ClassName compares with it.
    PutInt32(out, kRootObjectId);
    PutString(out, kClassName);
    PutInt32(out, static_cast<std::int32_t>(kMembers.size()));
    for (const Member& member : kMembers) {
        PutString(out, member.name);
    }
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        out.push_back(kBinaryTypePrimitive);
    }
    for (const Member& member : kMembers) {
        out.push_back(PrimitiveTypeOf(member));
    }
    PutInt32(out, kLibraryId);

    for (const Member& member : kMembers) {
        if (member.flag != nullptr) {
            out.push_back(config.*member.flag ? 1 : 0);
        } else {
            PutInt32(out, config.*member.number);
        }
    }

    out.push_back(kRecordMessageEnd);
    return out;
}

// A new Decoder for each call, so no ids or member order carry over from an earlier stream.
SaveDecodeResult DecodeSaveConfig(std::span<const std::uint8_t> bytes) {
    return Decoder(bytes).Decode();
}

}  // namespace inkguard
