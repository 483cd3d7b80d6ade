#pragma once
// Synthetic song files as the disc delivers them: the section table, the sequence section and the
// sample-bank section.
#include <cstdint>
#include <vector>

namespace song_test {

/// A song file: the 12-byte section table, `sequence` from byte 16, then `bank`.
std::vector<std::uint8_t> make_song_file(const std::vector<std::uint8_t>& sequence,
                                         const std::vector<std::uint8_t>& bank);
/// Song `id` whose channel 0 runs `prefix` (e.g. articulation and octave opcodes), plays one note of
/// pitch class 9 for `ticks` ticks and ends.
std::vector<std::uint8_t> one_note_sequence(std::uint16_t id, std::uint8_t ticks,
                                            const std::vector<std::uint8_t>& prefix = {});
/// A bank of one articulation (root key 57, fast attack) over `blocks` ADPCM blocks of a looping
/// square wave with a period of 28 samples, to sit at sound-RAM address `spu_addr`.
std::vector<std::uint8_t> square_wave_bank(std::uint32_t key, std::uint32_t spu_addr, int blocks = 4);

}  // namespace song_test
