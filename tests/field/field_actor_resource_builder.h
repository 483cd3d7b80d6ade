#pragma once
// Synthetic packed actor resources: a header, the body with its parts and definitions, sound
// blocks, meshes with texture parts, a TIM texture and track data, laid out in that order.
#include <array>
#include <cstdint>
#include <vector>

namespace resource_fixture {

struct Mesh {
    std::uint16_t faces = 1;
    std::vector<std::array<std::uint8_t, 4>> rects;  ///< x, y, width, height of each texture part
};

struct Spec {
    bool texture = false;
    std::uint32_t tim_flags = 0x09;  ///< 8-bit pixels with a palette
    std::uint16_t palette_entries = 256;
    std::uint16_t picture_width = 64, picture_height = 8;
    std::vector<std::uint8_t> tracks;  ///< non-empty: has_tracks set
    std::vector<Mesh> meshes;
    std::uint16_t skipped_word = 0xBEEF;  ///< word 4 without tracks
    std::uint16_t duration = 40;
    std::vector<std::array<std::uint8_t, 6>> curves;
    std::vector<std::uint16_t> segments;
    std::uint8_t parts = 1;
    std::uint8_t sound_bits = 0;     ///< bits 6-7 of the part byte
    std::uint8_t orientation = 32;   ///< first part's orientation byte
    std::uint16_t flags = 0;         ///< the first definition's flags
    std::uint16_t extension_duration = 77;
    std::vector<std::int32_t> sounds;  ///< each block's count; its bytes follow unless 4096 or more
    std::int32_t mesh_count = -1;      ///< stored mesh count, -1: the meshes' number
};

std::vector<std::uint8_t> build(const Spec& spec);
/// Offsets the last `build` placed things at.
struct Placement {
    std::uint32_t texture = 0, palette_entries = 0, picture_pixels = 0, body = 0, parts = 0, curves = 0, base = 0;
    std::uint32_t alternates = 0;
    std::vector<std::uint32_t> sounds, meshes;
};
const Placement& placement(void);

}  // namespace resource_fixture
