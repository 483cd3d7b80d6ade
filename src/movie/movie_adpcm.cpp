// The SPU's ADPCM block format, as the movies' sound sectors carry it.
#include <algorithm>

#include "movie/movie_source.h"

namespace {

constexpr std::size_t kBlockBytes = 16;
constexpr std::size_t kBlockSamples = 28;

}  // namespace

std::size_t decode_spu_adpcm(const uint8_t* input, std::size_t input_bytes, SovSpuAdpcmState* state, int16_t* output) {
    int32_t s1 = state->previous_sample;
    int32_t s2 = state->previous_previous_sample;
    std::size_t written = 0;
    for (std::size_t at = 0; at + kBlockBytes <= input_bytes && written + kBlockSamples <= SOV_MOVIE_AUDIO_HALF_SAMPLES;
         at += kBlockBytes) {
        const uint8_t* block = input + at;
        const int shift = block[0] & 0x0F;
        // The reserved filters 5 to 7 are taken as filter 4.
        const int filter = std::min((block[0] >> 4) & 0x07, 4);
        // The reserved shifts 13 to 15 scale like shift 3 (x512) rather than emptying the nibble.
        const int scale = shift > 12 ? 9 : 12 - shift;
        for (std::size_t i = 0; i < kBlockSamples; ++i) {
            const int nibble = (block[2 + i / 2] >> ((i & 1) * 4)) & 0x0F;
            const int32_t value = (nibble >= 8 ? nibble - 16 : nibble) * (int32_t(1) << scale);
            // Each product is shifted on its own, without rounding, as the SPU does.
            int32_t sample = ((s1 * SOV_SPU_ADPCM_POSITIVE[filter]) >> 6) + ((s2 * SOV_SPU_ADPCM_NEGATIVE[filter]) >> 6) + value;
            sample = std::clamp(sample, int32_t(-32768), int32_t(32767));
            output[written++] = int16_t(sample);
            s2 = s1;
            s1 = sample;
        }
    }
    state->previous_sample = s1;
    state->previous_previous_sample = s2;
    return written;
}
