// Placeholder of the MDEC emulation until movie playback is built: it never takes or gives words.
#include "ruze/mdec.h"
#include "ruze/pending.h"

int Ruze_MdecDmaIn(u_long, std::uint32_t) {
    Ruze_NotBuilt("MDEC emulation");
    return -1;
}
int Ruze_MdecDmaOut(u_long, std::uint32_t) {
    Ruze_NotBuilt("MDEC emulation");
    return -1;
}
