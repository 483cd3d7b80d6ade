#pragma once
// Scene files for the revised scene-string tests and fuzz seeds: a 40-byte header of ten section
// offsets, a strings section of u16 offsets and game-encoded strings, and bytes of the other
// sections around it.
#include <cstdint>
#include <string>
#include <vector>

namespace remaster_test {

using Bytes = std::vector<std::uint8_t>;

/// A game string: the bytes of `s` and a 0x00.
inline Bytes game_string(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

/// A strings section: the offset list, then the strings one after another.
inline Bytes strings_section(const std::vector<Bytes>& strings) {
    Bytes section(2 * strings.size());
    for (const Bytes& s : strings) {
        const std::size_t offset = section.size();
        section[2 * (&s - strings.data())] = std::uint8_t(offset);
        section[2 * (&s - strings.data()) + 1] = std::uint8_t(offset >> 8);
        section.insert(section.end(), s.begin(), s.end());
    }
    return section;
}

inline std::uint32_t u32_at(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

inline void set_u32(Bytes& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

/// Bytes that stand for the sections after the strings (3 empty, 4 to 9 four bytes each).
constexpr std::size_t kSceneTailBytes = 24;

/// A scene file: sections 0 and 1 of four bytes at 40 and 44, the strings at 48, then the tail.
inline Bytes scene_file(const Bytes& section) {
    Bytes file(40);
    const std::uint32_t end = 48 + std::uint32_t(section.size());
    const std::uint32_t offsets[10] = {40, 44, 48, end, end, end + 4, end + 8, end + 12, end + 16, end + 20};
    for (int i = 0; i < 10; ++i) set_u32(file, 4 * std::size_t(i), offsets[i]);
    for (const char* s : {"LAYO", "EVNT"}) file.insert(file.end(), s, s + 4);
    file.insert(file.end(), section.begin(), section.end());
    for (std::size_t i = 0; i < kSceneTailBytes; ++i) file.push_back(std::uint8_t(0xA0 + i));
    return file;
}

}  // namespace remaster_test
