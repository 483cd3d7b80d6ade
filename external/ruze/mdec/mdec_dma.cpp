// The MDEC's side of DMA channels 0 (in) and 1 (out): transfers start only when the control
// register requests them, as the console's MDEC raises its DMA requests.
#include "mdec_internal.h"

namespace {
constexpr std::uint32_t kControlDataOut = 1u << 29;
constexpr std::uint32_t kControlDataIn = 1u << 30;
}  // namespace

int Ruze_MdecDmaIn(u_long address, std::uint32_t words) {
    RuzeMdecState& m = g_ruze_mdec;
    if (!m.io_pending || !(m.io_control & kControlDataIn)) return -1;
    if (Ruze_MdecCommand(m.io_command, reinterpret_cast<const std::uint32_t*>(address), words) != 0) return -1;
    m.io_pending = false;
    return 0;
}

int Ruze_MdecDmaOut(u_long address, std::uint32_t words) {
    RuzeMdecState& m = g_ruze_mdec;
    if (!(m.io_control & kControlDataOut) || m.io_pending) return -1;
    if (m.pixel_pos == m.pixel_size && !mdec::input_has_data()) return -1;
    return Ruze_MdecRead(reinterpret_cast<std::uint32_t*>(address), words);
}
