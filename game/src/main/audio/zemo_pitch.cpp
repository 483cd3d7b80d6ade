// Sound-processor pitch of a note on an articulation, with fine tune and detune.
#include "main/audio/zemo_sequencer.h"

std::uint16_t zemo_compute_pitch(const ZemoArticulation* articulation, int note, std::int32_t detune, std::int32_t* delta) {
    const int root = articulation->root_key;
    const int semitone = ((note - root) % 12 + 12) % 12;
    const std::uint32_t base = g_zemo_pitch_table[semitone];
    const std::uint32_t fine_tune = articulation->fine_tune;
    // 24.8 fixed point; bit 15 of the fine tune multiplies by t/256, below it raises by t/128.
    std::uint32_t pitch = base << 8;
    if ((fine_tune & 0x8000) != 0)
        pitch = (fine_tune * base) >> 8;
    else if (fine_tune != 0)
        pitch += (fine_tune * base) >> 7;

    const std::int32_t factor = detune & 0xFF;
    std::int32_t offset = 0;
    if (factor != 0) {
        const auto p = static_cast<std::int32_t>(pitch);
        offset = factor >= 128 ? ((factor * p) >> 8) - p : (factor * p) >> 7;
    }

    if (note < root) {
        while (note < root) {
            pitch >>= 1;
            offset >>= 1;
            note += 12;
        }
    } else if (note - root > 11) {
        // The console's shift takes the low five bits of its amount: a key far above the root
        // (an octave or root key no song sets) wraps the same way.
        const int octaves = ((note - root) / 12) & 31;
        pitch <<= octaves;
        offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) << octaves);
    }
    if (delta) *delta = offset >> 8;
    return static_cast<std::uint16_t>(pitch >> 8);
}
