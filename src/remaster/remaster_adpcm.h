#pragma once
// Microsoft ADPCM (wave format tag 2) block decoding for the edition's sound effects. The block
// never reads past itself or the data, and never writes past the caller's buffer.
#include <cstddef>
#include <cstdint>

/// The layout of one recording's blocks, from its wave format header.
struct SovAdpcmFormat {
    int channels;      ///< 1 or 2
    int align;         ///< block size in bytes
    int block_frames;  ///< sample frames per block
    std::int16_t coefs[7][2];
};

/// Decodes block `block` of `data` into `out` (interleaved, block_frames x channels samples);
/// frames the data does not reach are silent. 0, or -1 when the block does not fit `capacity`
/// samples (nothing written).
int sov_remaster_adpcm_block(const SovAdpcmFormat& format, const std::uint8_t* data, std::size_t size,
                             std::int64_t block, std::int16_t* out, std::size_t capacity);
