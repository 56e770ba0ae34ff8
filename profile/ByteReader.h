#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace inkguard {

// Reads values in order from untrusted bytes. Every read checks the bytes that remain first; a
// read that does not fit returns nothing and leaves the position unchanged.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Offset of the next unread byte.
    std::size_t Offset() const { return m_offset; }
    // Size of the whole input.
    std::size_t Size() const { return m_bytes.size(); }
    // Number of bytes not read yet.
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

    // The next byte.
    std::optional<std::uint8_t> ReadUInt8() {
        if (Remaining() < 1) {
            return std::nullopt;
        }
        return m_bytes[m_offset++];
    }

    // The next four bytes as a two's-complement integer, least significant byte first.
    std::optional<std::int32_t> ReadInt32() {
        if (Remaining() < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(m_bytes[m_offset++]) << shift;
        }
        return static_cast<std::int32_t>(value);
    }

    // A view of the next count bytes.
    std::optional<std::span<const std::uint8_t>> ReadBytes(std::size_t count) {
        if (Remaining() < count) {
            return std::nullopt;
        }
        const std::span<const std::uint8_t> bytes = m_bytes.subspan(m_offset, count);
        m_offset += count;
        return bytes;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

}  // namespace inkguard
