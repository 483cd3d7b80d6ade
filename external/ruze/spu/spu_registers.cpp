// Register reads and writes of the SPU, with the side effects of key-on, key-off and the transfer port.
#include "ruze/log.h"
#include "ruze/spu.h"
#include "ruze/spu_dsp.h"
#include "spu_ram.h"

namespace {
std::uint16_t* reg_words(SpuEmulation& s) { return reinterpret_cast<std::uint16_t*>(&s.regs); }

void key_on_bits(SpuEmulation& s, unsigned bits, int first_voice, int voice_count) {
    for (int i = 0; i < voice_count; ++i)
        if (bits & (1u << i)) spu_voice_key_on(s, first_voice + i);
}

void key_off_bits(SpuEmulation& s, unsigned bits, int first_voice, int voice_count) {
    // A release starts on the next frame, or one later when the write lands on an odd frame.
    for (int i = 0; i < voice_count; ++i)
        if (bits & (1u << i)) s.spu.voice[first_voice + i].key_off_wait = static_cast<std::uint8_t>(1 + (s.spu.ticks & 1));
}
}  // namespace

void Ruze_SpuWrite(std::uint32_t offset, std::uint16_t value) {
    if (offset & ~0x1FEu) {
        RUZE_LOG(RUZE_LOG_WARN, "Ruze_SpuWrite: bad offset 0x%X", offset);
        return;
    }
    if (offset == SPU_REG_SPUSTAT) return;
    SpuEmulation& s = ruze_spu();
    reg_words(s)[offset / 2] = value;
    switch (offset) {
    case SPU_REG_KEY_ON_LO: key_on_bits(s, value, 0, 16); break;
    case SPU_REG_KEY_ON_HI: key_on_bits(s, value, 16, 8); break;
    case SPU_REG_KEY_OFF_LO: key_off_bits(s, value, 0, 16); break;
    case SPU_REG_KEY_OFF_HI: key_off_bits(s, value, 16, 8); break;
    case SPU_REG_REV_WORK_ADDR:
        s.spu.reverb.cur = value * 8u;
        s.category[0].reverb.cur = value * 8u;
        s.category[1].reverb.cur = value * 8u;
        break;
    case SPU_REG_TRANS_FIFO:
        spu_ram_write16_all(s, s.spu.transfer_addr, value);
        s.spu.transfer_addr = (s.spu.transfer_addr + 2) & RUZE_SPU_RAM_MASK;
        break;
    case SPU_REG_TRANS_ADDR: s.spu.transfer_addr = value * 8u; break;
    default:
        // The repeat address is live: a voice that reaches its next end block jumps to what was
        // written last (streamed samples move it while their voices play).
        if (offset < SPU_REG_MAIN_VOL_L && offset % 16 == SPU_REG_VOICE_LOOP_ADDR)
            s.spu.voice[offset / 16].repeat_addr = (value * 8u) & RUZE_SPU_RAM_MASK;
        break;
    }
}

std::uint16_t Ruze_SpuRead(std::uint32_t offset) {
    if (offset & ~0x1FEu) {
        RUZE_LOG(RUZE_LOG_WARN, "Ruze_SpuRead: bad offset 0x%X", offset);
        return 0;
    }
    SpuEmulation& s = ruze_spu();
    if (offset == SPU_REG_SPUSTAT) return static_cast<std::uint16_t>((s.regs.spustat & 0x800) | (s.regs.spucnt & 0x3F));
    if (offset == SPU_REG_TRANS_ADDR) return static_cast<std::uint16_t>(s.spu.transfer_addr / 8);
    return reg_words(s)[offset / 2];
}
