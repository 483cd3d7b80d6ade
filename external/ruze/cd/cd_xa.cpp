// CD-ROM XA ADPCM: 18 sound groups of 128 bytes after the 24-byte sector header; each group holds
// 16 parameter bytes and 28 rows of 4 data bytes, eight 4-bit sound units of 28 samples each.
#include <algorithm>

#include "cd/cd_state.h"

namespace {
constexpr int kGroups = 18;
constexpr int kGroupSize = 128;
constexpr int kDataStart = 24;
constexpr int kUnits = 8;
constexpr int kSamplesPerUnit = 28;
// Predictor weights in 64ths, picked by filter number: filter 2 adds 115/64 of the last sample and
// takes off 52/64 of the one before.
constexpr int kFilterPos[4] = {0, 60, 115, 98};
constexpr int kFilterNeg[4] = {0, 0, -52, -55};

std::int16_t clamp16(std::int32_t v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }
}  // namespace

// The history is updated in place, so successive sectors of one stream must pass the same array;
// mono uses history[0] alone. The output needs room for 18 * 8 * 28 = 4,032 frames in mono, half
// that in stereo.
int cd_xa_decode_sector(const std::uint8_t* raw, std::int32_t history[2][2], std::int16_t out[][2]) {
    const std::uint8_t coding = raw[19];
    const bool stereo = (coding & 3) == 1;
    int produced = 0;
    for (int g = 0; g < kGroups; ++g) {
        const std::uint8_t* group = raw + kDataStart + g * kGroupSize;
        for (int unit = 0; unit < kUnits; ++unit) {
            // Parameters of units 0-3 are at bytes 4-7 and repeated at 0-3; units 4-7 at 8-11.
            std::uint8_t parameter = group[4 + unit];
            int shift = parameter & 0x0F;
            // Shifts 13 to 15 are decoded as 9; used as they are, they would make 12 - shift
            // negative below.
            if (shift > 12) shift = 9;
            int filter = (parameter >> 4) & 3;
            int side = stereo ? (unit & 1) : 0;
            std::int32_t* h = history[side];
            for (int n = 0; n < kSamplesPerUnit; ++n) {
                std::uint8_t byte = group[16 + n * 4 + unit / 2];
                int nibble = (unit & 1) ? (byte >> 4) : (byte & 0x0F);
                // Spreads the nibble's sign by way of a signed byte: 0xF becomes 0xF0, which is
                // -16, and then -1.
                std::int32_t value = static_cast<std::int32_t>(static_cast<std::int8_t>(nibble << 4) >> 4);
                std::int32_t sample =
                    value * (1 << (12 - shift)) + (kFilterPos[filter] * h[0] + kFilterNeg[filter] * h[1] + 32) / 64;
                sample = clamp16(sample);
                h[1] = h[0];
                h[0] = sample;
                if (stereo) {
                    // Units 0 and 1 fill the two sides of the same 28 frames, units 2 and 3 those
                    // of the next 28.
                    out[g * (kUnits / 2) * kSamplesPerUnit + (unit / 2) * kSamplesPerUnit + n][side] =
                        static_cast<std::int16_t>(sample);
                } else {
                    int index = g * kUnits * kSamplesPerUnit + unit * kSamplesPerUnit + n;
                    out[index][0] = out[index][1] = static_cast<std::int16_t>(sample);
                }
            }
        }
        produced += stereo ? (kUnits / 2) * kSamplesPerUnit : kUnits * kSamplesPerUnit;
    }
    return produced;
}
