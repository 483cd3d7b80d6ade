// Key-on of one voice.
#include "ruze/spu_dsp.h"

void spu_voice_key_on(SpuEmulation& s, int voice) {
    VoiceState& v = s.spu.voice[voice];
    const SPU_RXX::Voice& r = s.regs.voice[voice];
    v.cur_addr = (r.addr * 8u) & RUZE_SPU_RAM_MASK;
    v.repeat_addr = (r.loop_addr * 8u) & RUZE_SPU_RAM_MASK;
    v.hist1 = 0;
    v.hist2 = 0;
    v.block_flags = 0;
    v.sample_idx = 28;
    v.needs_decode = 1;
    v.spos = 0;
    v.gpos = 0;
    v.active = 1;
    v.hold_ticks = 3;
    for (int i = 0; i < 4; ++i) spu_voice_decode_one_sample(s, voice);
    v.adsr_lo = r.adsr[0];
    v.adsr_hi = r.adsr[1];
    v.env_vol = 0;
    v.env_counter = 0;
    v.env_state = ADSR_ATTACK;
    v.key_off = 0;
    v.key_off_wait = 0;
    v.delay_ticks = 5;
    s.regs.voice[voice].volumex = 0;
    const std::uint32_t bit = 1u << voice;
    s.regs.chan_on[0] &= static_cast<std::uint16_t>(~bit);
    s.regs.chan_on[1] &= static_cast<std::uint16_t>(~(bit >> 16));
    // A voice's category is fixed when it starts.
    s.sounding_sfx_mask = (s.sounding_sfx_mask & ~bit) | (s.pending_sfx_mask & bit);
    // Key-on lands between two frames of the console's 2-frame command cycle: odd frames wait one more.
    const std::uint8_t odd = static_cast<std::uint8_t>(s.spu.ticks & 1);
    v.hold_ticks = static_cast<std::uint8_t>(v.hold_ticks + odd);
    v.delay_ticks = static_cast<std::uint8_t>(v.delay_ticks + odd);
    v.env_counter = s.spu.ticks + 41;
}
