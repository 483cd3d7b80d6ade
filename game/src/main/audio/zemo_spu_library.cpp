// The sound-library entries the driver uses, as this host provides them.
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_host.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

sdk_long SpuSetIRQ(sdk_long) { return 0; }

u_long SpuSetIRQAddr(u_long addr) {
    zemo_spu_register(ZEMO_SPU_IRQ_ADDR) = static_cast<std::uint16_t>(addr / 8);
    return addr;
}

SpuTransferCallbackProc SpuSetTransferCallback(SpuTransferCallbackProc callback) {
    // The library's transfer end calls it, so SpuWrite and SpuRead report completion through it.
    SpuLibrary& library = ruze_spu_library();
    const SpuTransferCallbackProc previous = library._spu_transferCallback;
    library._spu_transferCallback = callback;
    return previous;
}

sdk_long SpuSetReverbModeType(sdk_long type) {
    g_zemo_host.reverb_mode_type = static_cast<std::uint32_t>(type);
    return 0;
}

void SpuGetReverbModeType(sdk_long* out) {
    if (out) *out = static_cast<sdk_long>(g_zemo_host.reverb_mode_type & ~ZEMO_REVERB_CLEAR_WORK_AREA);
}

void zemo_switch_reverb_mode_type(std::uint32_t type) {
    SpuSetReverb(SPU_OFF);
    SpuSetReverbModeType(static_cast<sdk_long>(type | ZEMO_REVERB_CLEAR_WORK_AREA));
    SpuSetReverb(SPU_ON);
    // The library switches reverb in the emulated control register itself; a control-word commit
    // of the same batch (noise clock, interrupt enable) would otherwise write the old bit back.
    constexpr std::uint16_t k_reverb_on = 1 << 7;
    ZemoSpuWord& control = zemo_spu_register(ZEMO_SPU_CONTROL);
    control = static_cast<std::uint16_t>((control & ~k_reverb_on) | (Ruze_SpuRead(SPU_REG_SPUCNT) & k_reverb_on));
}
