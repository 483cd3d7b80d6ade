#pragma once
// The movie decoder chip's picture format, encoded: an RGB picture turned into YCbCr 4:2:0
// macroblocks (column by column), each 8x8 block transformed, quantised and written as the
// run-level codes the decoder reads (version 2 frames: plain 10-bit DC terms).
#include <cstdint>
#include <vector>

namespace demo_movie {

/// The header's version and the usual quantiser scale of the demo's frames.
inline constexpr std::uint16_t kMdecVersion = 2;

/// One frame of `width` x `height` RGB24 pixels (rows top down; both sizes multiples of 16) at
/// quantiser scale `scale` (1 finest, 63 coarsest); the bytes end on a 4-byte boundary.
std::vector<std::uint8_t> encode_mdec_frame(const std::uint8_t* rgb, int width, int height, int scale);

}  // namespace demo_movie
