// The SPU's reverb: runs at 22,050 Hz, the left channel on even frames and the right on odd ones,
// with its delay lines in a work area at the top of sound RAM and half-band resampling both ways.
#include "ruze/spu_dsp.h"

namespace {
// Half-band taps at distances 1, 3, ..., 19 from the centre: twice the console's documented values,
// the centre weighing 1.0, so each product is shifted by 15 and the sum halved.
constexpr std::int32_t kTaps[10] = {20492, -5920, 2664, -1232, 532, -206, 70, -20, 4, -2};
// The same filter over the 20 newest output entries, newest first.
constexpr std::int32_t kUpsample[20] = {-2,    4,    -20,   70,    -206, 532,  -1232, 2664, -5920, 20492,
                                        20492, -5920, 2664, -1232, 532,  -206, 70,    -20,  4,     -2};

struct WorkArea {
    std::uint8_t* ram;
    std::uint32_t cur;
    std::uint32_t base8;

    // Addresses that fall below the work area continue from its start.
    std::uint32_t addr(std::uint32_t x, std::int32_t bias = 0) const {
        const std::uint32_t raw = cur + 8u * x + static_cast<std::uint32_t>(bias);
        std::uint32_t a = raw & RUZE_SPU_RAM_MASK;
        if (a < base8) a = (raw + base8) & RUZE_SPU_RAM_MASK;
        return a;
    }
    std::int32_t load(std::uint32_t a) const {
        return static_cast<std::int16_t>(ram[a] | (ram[(a + 1) & RUZE_SPU_RAM_MASK] << 8));
    }
    void store(std::uint32_t a, std::int32_t v) const {
        ram[a] = static_cast<std::uint8_t>(v);
        ram[(a + 1) & RUZE_SPU_RAM_MASK] = static_cast<std::uint8_t>(v >> 8);
    }
};

std::int32_t s16(std::uint16_t v) { return static_cast<std::int16_t>(v); }

std::int32_t upsample(const NativeReverb& r, int ch) {
    std::int32_t sum = 0;
    for (int j = 0; j < 20; ++j) sum += (r.output[ch][(r.ticks[ch] - 1u - j) & 31] * kUpsample[j]) >> 14;
    return spu_clamp16(sum >> 1);
}
}  // namespace

void reverb_tick(NativeReverb& r, std::uint8_t* ram, const SPU_RXX& regs, std::uint32_t frame, std::int16_t in_left,
                 std::int16_t in_right, std::int32_t out[2]) {
    const std::uint16_t* p = regs.reverb;
    const int ch = static_cast<int>(frame & 1);
    const bool writes = regs.spucnt & 0x80;
    const WorkArea wa{ram, r.cur, regs.rev_work_addr * 8u};

    r.input[frame & 63][0] = in_left;
    r.input[frame & 63][1] = in_right;

    // Input down-sampled around the sample 19 frames back.
    const std::uint32_t centre = frame + 45;
    std::int32_t x = r.input[centre & 63][ch];
    for (int k = 0; k < 10; ++k) {
        const std::uint32_t d = 2u * k + 1;
        x += (r.input[(centre - d) & 63][ch] * kTaps[k]) >> 15;
        x += (r.input[(centre + d) & 63][ch] * kTaps[k]) >> 15;
    }
    x = spu_clamp16(x >> 1);
    x = (x * s16(ch ? p[(510 - 448) / 2] : p[(508 - 448) / 2])) >> 14;

    const std::int32_t v_iir = s16(p[(452 - 448) / 2]);
    const std::int32_t v_wall = s16(p[(462 - 448) / 2]);
    const std::int32_t v_apf1 = s16(p[(464 - 448) / 2]);
    const std::int32_t v_apf2 = s16(p[(466 - 448) / 2]);
    const std::int32_t w = static_cast<std::int16_t>((0x8000 - v_iir) & 0xFFFE);
    auto reg = [&](int offset, int side) { return p[(offset + 2 * side - 448) / 2]; };

    // Reflections: the same side, then across (the left channel reads the right's delay and back).
    auto reflect = [&](int m_off, std::uint16_t d_reg) {
        const std::int32_t d = wa.load(wa.addr(d_reg));
        const std::int32_t prev = wa.load(wa.addr(reg(m_off, ch), -2));
        if (!writes) return;
        std::int32_t v = spu_clamp16((((d * v_wall) >> 14) + x) >> 1);
        v = spu_clamp16((((prev * w) >> 14) + ((v * v_iir) >> 14)) >> 1);
        wa.store(wa.addr(reg(m_off, ch)), v);
    };
    reflect(468, reg(480, ch));
    reflect(484, reg(496, 1 - ch));

    // Combs and the first all-pass.
    const std::uint16_t apf1 = reg(500, ch);
    const std::uint16_t apf2 = reg(504, ch);
    const std::int32_t a1 = wa.load(wa.addr(static_cast<std::uint16_t>(apf1 - p[0])));
    std::int32_t comb = 0;
    comb += (s16(p[(454 - 448) / 2]) * wa.load(wa.addr(reg(472, ch)))) >> 14;
    comb += (s16(p[(456 - 448) / 2]) * wa.load(wa.addr(reg(476, ch)))) >> 14;
    comb += (s16(p[(458 - 448) / 2]) * wa.load(wa.addr(reg(488, ch)))) >> 14;
    comb += (s16(p[(460 - 448) / 2]) * wa.load(wa.addr(reg(492, ch)))) >> 14;
    const std::int32_t c = spu_clamp16((comb + ((-(v_apf1 * a1)) >> 14)) >> 1);
    if (writes) wa.store(wa.addr(apf1), c);

    // Second all-pass.
    const std::int32_t b = wa.load(wa.addr(static_cast<std::uint16_t>(apf2 - p[1])));
    const std::int32_t e = spu_clamp16((((-(v_apf2 * b)) >> 14) + ((c * v_apf1) >> 14) + 2 * a1) >> 1);
    if (writes) wa.store(wa.addr(apf2), e);
    const std::int32_t y = spu_clamp16((((e * v_apf2) >> 14) + 2 * b) >> 1);

    r.output[ch][r.ticks[ch] & 31] = static_cast<std::int16_t>(y);
    r.ticks[ch] += 1;

    if (ch == 1) {
        std::uint32_t next = (r.cur + 2) & RUZE_SPU_RAM_MASK;
        if (next < wa.base8) next = wa.base8;
        r.cur = next;
        out[0] = r.output[0][(r.ticks[0] - 10u) & 31];
        out[1] = upsample(r, 1);
    } else {
        out[0] = upsample(r, 0);
        out[1] = r.output[1][(r.ticks[1] - 10u) & 31];
    }
}
