// Gaussian interpolation of a voice's four-sample window.
#include "ruze/spu_dsp.h"

const std::int16_t spu_gauss_tbl[256][4] = {
#include "spu_gauss_table.inc"
};

std::int16_t spu_gauss_interpolate(const VoiceState& v) {
    const std::int16_t* taps = spu_gauss_tbl[(v.spos >> 8) & 0xFF];
    std::int32_t sum = 0;
    for (int k = 0; k < 4; ++k) sum += (taps[k] * v.gwin[(v.gpos + k) & 3]) >> 14;
    return static_cast<std::int16_t>(spu_clamp16(sum >> 1));
}
