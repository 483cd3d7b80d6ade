/*
 * Decodes one block of 4-bit ADPCM codes into interleaved 16-bit samples. Each block stands alone:
 * its header gives every channel a coefficient pair, a step size and two starting samples, so
 * blocks can be decoded in any order. The block function silences the output, loads one predictor
 * per channel, then feeds the codes to them in turn.
 */
#include "remaster/remaster_adpcm.h"

#include <algorithm>
#include <cstring>

#include "remaster/remaster_bytes.h"

namespace {

// Indexed by the raw nibble, in 256ths: 230 shrinks the step size, 768 triples it. Codes of equal
// size and opposite sign share a factor.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
// Keeps delta x 768 inside 32 bits however long a block keeps raising it.
constexpr std::int64_t kDeltaMax = 0x7FFFFFFF / 768;

struct Predictor {
    std::int64_t c1, c2, delta, s1, s2;

    // With s1 100, c1 256, c2 0 and delta 16, nibble 15 means code -1 and gives 84; delta falls to
    // 14 and is raised to its floor of 16.
    std::int16_t step(int nibble) {
        const int code = nibble >= 8 ? nibble - 16 : nibble;
        // The predicted part is shifted (rounding down), not divided.
        std::int64_t value = ((s1 * c1 + s2 * c2) >> 8) + code * delta;
        value = std::clamp<std::int64_t>(value, -32768, 32767);
        s2 = s1;
        s1 = value;
        delta = std::clamp<std::int64_t>((delta * kAdaptation[nibble]) >> 8, 16, kDeltaMax);
        return static_cast<std::int16_t>(value);
    }
};

}  // namespace

int sov_remaster_adpcm_block(const SovAdpcmFormat& format, const std::uint8_t* data, std::size_t size,
                             std::int64_t block, std::int16_t* out, std::size_t capacity) {
    const int channels = format.channels;
    if (channels < 1 || channels > 2 || format.block_frames < 0 || format.align <= 0 || block < 0) return -1;
    const std::size_t samples = std::size_t(format.block_frames) * std::size_t(channels);
    if (samples > capacity) return -1;
    std::memset(out, 0, samples * sizeof *out);
    const std::size_t header = 7 * std::size_t(channels);
    const std::uint64_t start = std::uint64_t(block) * std::uint64_t(format.align);
    // The first test keeps the subtraction from wrapping. A block past the end, or without room
    // for both header frames, stays silent and still returns 0.
    if (start >= size || size - start < header || format.block_frames < 2) return 0;
    const std::uint8_t* p = data + start;
    const std::size_t length = std::min<std::size_t>(std::size_t(format.align), size - start);

    Predictor predictor[2] = {};
    for (int c = 0; c < channels; ++c) {
        int index = p[c];
        // Only seven coefficient pairs exist; a larger index falls back to pair 0.
        if (index >= 7) index = 0;
        Predictor& pr = predictor[c];
        pr.c1 = format.coefs[index][0];
        pr.c2 = format.coefs[index][1];
        pr.delta = sov_remaster_le16s(p + channels + 2 * c);
        pr.s1 = sov_remaster_le16s(p + 3 * channels + 2 * c);
        pr.s2 = sov_remaster_le16s(p + 5 * channels + 2 * c);
        // s2 is the older sample, so it comes out first.
        out[c] = static_cast<std::int16_t>(pr.s2);
        out[channels + c] = static_cast<std::int16_t>(pr.s1);
    }
    // Codes follow the header, high nibble first, alternating over the channels.
    const std::size_t code_samples = std::min((length - header) * 2, samples - 2 * std::size_t(channels));
    std::int16_t* dst = out + 2 * channels;
    for (std::size_t n = 0; n < code_samples; ++n) {
        const std::uint8_t byte = p[header + n / 2];
        // In stereo the high nibble belongs to channel 0 and the low one to channel 1; in mono
        // they are successive samples.
        const int nibble = n % 2 == 0 ? byte >> 4 : byte & 0x0F;
        dst[n] = predictor[n % std::size_t(channels)].step(nibble);
    }
    return 0;
}
