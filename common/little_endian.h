#pragma once
// Little-endian 16- and 32-bit numbers in byte buffers: the byte order of every binary format the
// programs read and write (the bookmark data file, the installer's archive and trailer, PE
// images). Built byte by byte, so neither the host's byte order nor alignment matters.
#include <cstdint>

namespace common {

[[nodiscard]] constexpr std::uint16_t LittleEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

[[nodiscard]] constexpr std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

[[nodiscard]] inline std::uint32_t LittleEndian32(const char* bytes) {
    return LittleEndian32(reinterpret_cast<const unsigned char*>(bytes));
}

constexpr void PutLittleEndian32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace common
