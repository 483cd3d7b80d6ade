// Placeholder of the SPU emulation until it is built: a plain register block.
#include "ruze/pending.h"
#include "ruze/sound_link.h"

namespace {
std::uint16_t s_registers[256] = {};
}

void Ruze_SpuWrite(std::uint32_t offset, std::uint16_t value) {
    Ruze_NotBuilt("SPU emulation");
    if ((offset & ~0x1FEu) == 0) s_registers[offset / 2] = value;
}
std::uint16_t Ruze_SpuRead(std::uint32_t offset) {
    if ((offset & ~0x1FEu) != 0) return 0;
    return s_registers[offset / 2];
}
