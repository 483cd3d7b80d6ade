#pragma once
// The sound processor's 4-bit ADPCM, encoded: 16-byte blocks of 28 samples (a shift and filter
// byte, a flag byte, then 14 bytes of nibbles), as the movies' sound sectors and the sample banks
// hold them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "movie/movie_source.h"

namespace demo_sound {

inline constexpr std::size_t kAdpcmBlockBytes = 16;
inline constexpr std::size_t kAdpcmBlockSamples = 28;

/// Block flags (the second byte): the loop start, the end of the sample, and "repeat from the loop
/// start" at that end.
inline constexpr std::uint8_t kAdpcmLoopStart = 0x04;
inline constexpr std::uint8_t kAdpcmEnd = 0x01;
inline constexpr std::uint8_t kAdpcmRepeat = 0x02;

/// Encodes `count` samples (a multiple of 28; a short tail is padded with silence) into blocks,
/// choosing for each block the filter and shift whose decoding is closest to the input. The
/// decoder's history carries on from `history` and is left as the decoder will leave it. With
/// `restart_filter` the first block predicts nothing from before it (filter 0), so that it decodes
/// the same after any history: a loop can jump back to it.
std::vector<std::uint8_t> encode_adpcm(const std::int16_t* samples, std::size_t count, SovSpuAdpcmState& history,
                                       bool restart_filter = false);

}  // namespace demo_sound
