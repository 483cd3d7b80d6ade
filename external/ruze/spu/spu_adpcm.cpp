// ADPCM decoding of sample blocks in sound RAM.
#include "ruze/spu_dsp.h"

namespace {
// The console's prediction filters; 5 to 7 predict nothing.
constexpr int kPositive[8] = {0, 60, 115, 98, 122, 0, 0, 0};
constexpr int kNegative[8] = {0, 0, -52, -55, -60, 0, 0, 0};
}  // namespace

// Byte 0 holds shift and filter, byte 1 the flags, and the other 14 bytes two samples each, low
// half first. hist1 is the newest sample and hist2 the one before; they carry over to the next
// block.
void spu_adpcm_decode_block(const std::uint8_t block[16], std::int16_t& hist1, std::int16_t& hist2, std::int16_t out[28]) {
    const int shift = block[0] & 0x0F;
    const int filter = (block[0] >> 4) & 0x07;
    const int pos = kPositive[filter];
    const int neg = kNegative[filter];
    for (int i = 0; i < 28; ++i) {
        const int nibble = (block[2 + i / 2] >> ((i & 1) * 4)) & 0x0F;
        int base;
        // Flipping bit 3 and subtracting 8 extends the sign: nibble 15 is -1, and shift 4 then
        // gives -4096 >> 4 = -256.
        if (shift <= 12)
            base = static_cast<int>(static_cast<unsigned>((nibble ^ 8) - 8) << 12) >> shift;
        else
            base = (nibble & 8) ? -128 : 0;
        // The weights are in 64ths, applied as shifts by 5 and then 1. The clamped value is what
        // enters the history.
        const int sample = spu_clamp16(base + ((((hist1 * pos) >> 5) + ((hist2 * neg) >> 5)) >> 1));
        hist2 = hist1;
        hist1 = static_cast<std::int16_t>(sample);
        out[i] = static_cast<std::int16_t>(sample);
    }
}

void spu_voice_decode_one_sample(SpuEmulation& s, int voice) {
    VoiceState& v = s.spu.voice[voice];
    if (v.sample_idx >= 28) {
        // Bit 0 of the flags marks the last block; the jump to the repeat address waits until its
        // 28 samples are used up.
        if (!v.needs_decode && (v.block_flags & 1)) {
            const std::uint32_t bit = 1u << voice;
            s.regs.chan_on[0] |= static_cast<std::uint16_t>(bit);
            s.regs.chan_on[1] |= static_cast<std::uint16_t>(bit >> 16);
            v.cur_addr = v.repeat_addr;
        }
        v.needs_decode = 1;
        v.sample_idx = 0;
    }
    if (v.needs_decode) {
        std::uint8_t block[16];
        for (std::uint32_t i = 0; i < 16; ++i) block[i] = s.spu.ram[(v.cur_addr + i) & RUZE_SPU_RAM_MASK];
        v.block_flags = block[1];
        // The address interrupt (control bit 6): a voice reading the block that holds the address.
        const std::uint32_t irq = s.regs.irq_addr * 8u;
        // Unsigned subtraction tests both ends at once: with the block at 0x1000, address 0x1008
        // gives 8 and hits, while 0xFF8 wraps to a huge number.
        if ((s.regs.spucnt & 0x40) && irq - v.cur_addr < 16) s.spu.irq_raised = 1;
        spu_adpcm_decode_block(block, v.hist1, v.hist2, v.samples);
        if (v.block_flags & 4) v.repeat_addr = v.cur_addr;
        v.cur_addr = (v.cur_addr + 16) & RUZE_SPU_RAM_MASK;
        v.needs_decode = 0;
    }
    v.gwin[v.gpos] = v.samples[v.sample_idx];
    v.sample_idx = static_cast<std::uint8_t>(v.sample_idx + 1);
    v.gpos = static_cast<std::uint8_t>((v.gpos + 1) & 3);
}
