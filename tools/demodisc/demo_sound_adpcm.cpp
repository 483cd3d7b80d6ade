/*
 * Encodes 16-bit samples by exhaustive search: encode_adpcm cuts them into blocks, try_block
 * encodes and decodes a block under one filter and shift, and the trial with the least squared
 * error is packed. The winner's decoded history feeds the next block, so blocks must be encoded in
 * order. Flag bytes are left 0.
 */
#include "demo_sound_adpcm.h"

#include <algorithm>
#include <cstdint>

namespace demo_sound {

namespace {

constexpr int kFilters = 5;
constexpr int kShifts = 13;

struct Trial {
    std::uint8_t nibbles[kAdpcmBlockSamples] = {};
    SovSpuAdpcmState history{};
    std::int64_t error = 0;
};

// Encodes one block with one filter and shift, decoding as it goes so that each nibble corrects
// the error of the samples before it.
Trial try_block(const std::int16_t* in, SovSpuAdpcmState history, int filter, int shift) {
    Trial t;
    // Shift 0 gives steps of 4096, the full 16-bit range; shift 12 gives steps of 1.
    const std::int32_t step = std::int32_t(1) << (12 - shift);
    std::int32_t s1 = history.previous_sample, s2 = history.previous_previous_sample;
    for (std::size_t i = 0; i < kAdpcmBlockSamples; ++i) {
        // Each product shifted on its own, as the decoder does.
        const std::int32_t predicted =
            ((s1 * SOV_SPU_ADPCM_POSITIVE[filter]) >> 6) + ((s2 * SOV_SPU_ADPCM_NEGATIVE[filter]) >> 6);
        const std::int32_t wanted = in[i] - predicted;
        // Nearest step, rounded half away from zero.
        std::int32_t nibble = (wanted >= 0 ? wanted + step / 2 : wanted - step / 2) / step;
        nibble = std::clamp(nibble, std::int32_t(-8), std::int32_t(7));
        const std::int32_t sample = std::clamp(predicted + nibble * step, std::int32_t(-32768), std::int32_t(32767));
        // Measured after clamping, so saturation counts as error; a miss can reach 65535, whose
        // square needs 64 bits.
        const std::int64_t miss = std::int64_t(sample) - in[i];
        t.error += miss * miss;
        t.nibbles[i] = std::uint8_t(nibble & 0x0F);
        s2 = s1;
        s1 = sample;
    }
    t.history = {s1, s2};
    return t;
}

}  // namespace

std::vector<std::uint8_t> encode_adpcm(const std::int16_t* samples, std::size_t count, SovSpuAdpcmState& history,
                                       bool restart_filter) {
    // Rounds up: 30 samples make 2 blocks; none make no blocks and leave the history alone.
    const std::size_t blocks = (count + kAdpcmBlockSamples - 1) / kAdpcmBlockSamples;
    std::vector<std::uint8_t> out(blocks * kAdpcmBlockBytes, 0);
    for (std::size_t b = 0; b < blocks; ++b) {
        std::int16_t in[kAdpcmBlockSamples] = {};
        const std::size_t first = b * kAdpcmBlockSamples;
        std::copy_n(samples + first, std::min(kAdpcmBlockSamples, count - first), in);
        const int filters = restart_filter && b == 0 ? 1 : kFilters;
        Trial best;
        best.error = INT64_MAX;
        int best_filter = 0, best_shift = 0;
        for (int filter = 0; filter < filters; ++filter)
            for (int shift = 0; shift < kShifts; ++shift) {
                Trial t = try_block(in, history, filter, shift);
                // Strictly less, so a tie keeps the lower filter, then the lower shift.
                if (t.error < best.error) {
                    best = t;
                    best_filter = filter;
                    best_shift = shift;
                }
            }
        std::uint8_t* block = out.data() + b * kAdpcmBlockBytes;
        block[0] = std::uint8_t(best_filter << 4 | best_shift);
        // The even sample takes the low half of its byte, the odd one the high half; the OR relies
        // on the buffer starting zeroed.
        for (std::size_t i = 0; i < kAdpcmBlockSamples; ++i)
            block[2 + i / 2] = std::uint8_t(block[2 + i / 2] | best.nibbles[i] << ((i & 1) * 4));
        history = best.history;
    }
    return out;
}

}  // namespace demo_sound
