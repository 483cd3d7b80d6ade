#pragma once
// The shadow copy of VRAM that the face matcher and the VRAM queries read.
#include <cstdint>

constexpr int kSovVramWidth = 1024;
constexpr int kSovVramHeight = 512;

/// The shadow's 1024 x 512 words, or null before the first upload after the edition was found.
const std::uint16_t* sov_remaster_vram(void);
/// The shadow word at (x, y), both wrapped; the shadow must exist.
inline std::uint16_t sov_remaster_vram_at(const std::uint16_t* vram, int x, int y) {
    return vram[(y & (kSovVramHeight - 1)) * kSovVramWidth + (x & (kSovVramWidth - 1))];
}
