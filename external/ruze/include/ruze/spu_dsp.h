#pragma once
// Signal-processing pieces of the SPU emulation, shared by the mixer and the unit's tests.
#include <cstdint>

#include "ruze/spu.h"

/// The console's Gaussian interpolation table as 256 groups of four taps, oldest sample first.
extern const std::int16_t spu_gauss_tbl[256][4];

/// Decodes one 16-byte ADPCM block into 28 samples, updating the history (most recent first).
void spu_adpcm_decode_block(const std::uint8_t block[16], std::int16_t& hist1, std::int16_t& hist2,
                            std::int16_t out[28]);
/// Pushes the voice's next ADPCM sample into its interpolation window.
void spu_voice_decode_one_sample(SpuEmulation& s, int voice);
/// Keys voice `voice` on.
void spu_voice_key_on(SpuEmulation& s, int voice);
/// Advances the voice's envelope by one output frame.
void spu_envelope_tick(SpuEmulation& s, int voice);
/// One output frame of reverb: `frame` is the SPU's frame counter, `in_*` the clamped send.
void reverb_tick(NativeReverb& state, std::uint8_t* ram, const SPU_RXX& regs, std::uint32_t frame,
                 std::int16_t in_left, std::int16_t in_right, std::int32_t out[2]);

/// Limits a value to signed 16 bits.
constexpr std::int32_t spu_clamp16(std::int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }

/// Interpolates the voice's window (oldest sample at `gpos`) at its current fraction.
inline std::int16_t spu_gauss_interpolate(const VoiceState& v) {
    const std::int16_t* taps = spu_gauss_tbl[(v.spos >> 8) & 0xFF];
    std::int32_t sum = 0;
    for (int k = 0; k < 4; ++k) sum += (taps[k] * v.gwin[(v.gpos + k) & 3]) >> 14;
    return static_cast<std::int16_t>(spu_clamp16(sum >> 1));
}
