#pragma once
// The console's 16-bit pixel (red bits 0-4, green 5-9, blue 10-14, mask bit 15) and the RGBA8 the
// VRAM image holds. The two conversions give back every 16-bit value exactly.
#include <cstdint>

/// A 5-bit channel as 8 bits: 0 -> 0, 1 -> 8, 16 -> 132, 31 -> 255.
constexpr std::uint8_t sov_gpu_expand5(std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + 15) / 31); }
/// An 8-bit channel as 5 bits, rounding to nearest.
constexpr std::uint32_t sov_gpu_reduce8(std::uint32_t c) { return (c * 31 + 127) / 255; }

/// One 16-bit pixel as RGBA8 bytes (red first); the mask bit is alpha 255.
inline void sov_gpu_pixel_to_rgba(std::uint16_t p, std::uint8_t* out) {
    out[0] = sov_gpu_expand5(p & 31);
    out[1] = sov_gpu_expand5((p >> 5) & 31);
    out[2] = sov_gpu_expand5((p >> 10) & 31);
    out[3] = (p & 0x8000) ? 255 : 0;
}

/// RGBA8 bytes as one 16-bit pixel; bit 7 of alpha is the mask bit.
inline std::uint16_t sov_gpu_rgba_to_pixel(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(sov_gpu_reduce8(in[0]) | (sov_gpu_reduce8(in[1]) << 5) |
                                      (sov_gpu_reduce8(in[2]) << 10) | ((in[3] & 0x80) << 8));
}
