// ADSR envelope of one voice, one step per output frame.
#include "ruze/spu_dsp.h"

namespace {
// A rate below 48 steps every frame with a step shifted left by 11 - rate / 4; higher rates step
// once every 2^(rate / 4 - 11) frames, half-way through the period.
bool steps_now(std::uint32_t counter, int rate) {
    if (rate < 48) return true;
    // Rate 52 gives n = 4, so the envelope moves on counts 2, 6, 10 and so on.
    const std::uint32_t n = 1u << (rate / 4 - 11);
    return (counter & (n - 1)) == n / 2;
}

int step_shift(int rate) { return rate < 48 ? 11 - rate / 4 : 0; }

void stop(VoiceState& v) {
    v.env_vol = 0;
    v.env_state = ADSR_OFF;
    v.active = 0;
}
}  // namespace

void spu_envelope_tick(SpuEmulation& s, int voice) {
    VoiceState& v = s.spu.voice[voice];
    // Copied each frame, so a change to the registers acts on a note already sounding.
    v.adsr_lo = s.regs.voice[voice].adsr[0];
    v.adsr_hi = s.regs.voice[voice].adsr[1];
    const std::uint32_t c = v.env_counter++;
    if (v.delay_ticks) {
        --v.delay_ticks;
        return;
    }
    // Release overrides every stage but off; a key-off during the delay ticks waits until they run
    // out.
    if (v.key_off && v.env_state != ADSR_OFF) v.env_state = ADSR_RELEASE;
    switch (v.env_state) {
    case ADSR_ATTACK: {
        int rate = (v.adsr_lo >> 8) & 0x7F;
        // From 0x6000 up an exponential attack runs at a quarter of the speed: rate 40 adds 14 a
        // frame, rate 48 adds 7 every second frame.
        if ((v.adsr_lo & 0x8000) && v.env_vol >= 0x6000) rate += 8;
        if (!steps_now(c, rate)) return;
        v.env_vol += (7 - (rate & 3)) << step_shift(rate);
        if (v.env_vol >= 0x7FFF) {
            v.env_vol = 0x7FFF;
            v.env_state = ADSR_DECAY;
        }
        break;
    }
    case ADSR_DECAY: {
        const int d = (v.adsr_lo >> 4) & 0x0F;
        const int rate = 4 * d;
        if (!steps_now(c, rate)) return;
        // A fraction of the level in 32768ths: d = 2 gives -0x1000, an eighth less per frame. From
        // d = 12 on the factor stays at -8 and the step period grows instead.
        const int factor = rate < 48 ? (-0x4000 >> d) : -8;
        v.env_vol += (factor * v.env_vol) >> 15;
        if (v.env_vol < 0) v.env_vol = 0;
        // Compares the top four bits of the level, so a setting of 7 ends the decay once the level
        // is below 0x4000.
        if (((v.env_vol >> 11) & 15) <= (v.adsr_lo & 0x0F)) v.env_state = ADSR_SUSTAIN;
        break;
    }
    case ADSR_SUSTAIN: {
        int rate = (v.adsr_hi >> 6) & 0x7F;
        const bool exponential = v.adsr_hi & 0x8000;
        if (!(v.adsr_hi & 0x4000)) {
            if (exponential && v.env_vol >= 0x6000) rate += 8;
            if (!steps_now(c, rate)) return;
            v.env_vol += (7 - (rate & 3)) << step_shift(rate);
            if (v.env_vol > 0x7FFF) v.env_vol = 0x7FFF;
        } else {
            if (!steps_now(c, rate)) return;
            const int step = ((rate & 3) - 8) * (1 << step_shift(rate));
            if (exponential)
                v.env_vol += (v.env_vol * step) >> 15;
            else
                v.env_vol += step;
            if (v.env_vol < 0) v.env_vol = 0;
        }
        break;
    }
    case ADSR_RELEASE: {
        const int r = v.adsr_hi & 0x1F;
        const int rate = 4 * r;
        if (!steps_now(c, rate)) return;
        const int factor = rate < 48 ? (-0x4000 >> r) : -8;
        // The shift rounds down, so even a level of 1 loses 1 (-8 >> 15 is -1) and an exponential
        // release does reach 0.
        if (v.adsr_hi & 0x20)
            v.env_vol += (v.env_vol * factor) >> 15;
        else
            v.env_vol += factor;
        if (v.env_vol <= 0) stop(v);
        break;
    }
    case ADSR_OFF: break;
    }
}
