// Start, reset and stop of the SDK's sound library, and its small register settings.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "libapi.h"
#include "libetc.h"
#include "libspu_wait.h"
#include "ruze/dma.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

namespace {
// Holds the sound library's one state object and brings the SPU and that state to a known start.
// SpuInit runs _SpuInit, which resets the registers in _spu_init, hooks up the DMA callback and
// event through SpuStart, then clears the reverb, allocation and key bookkeeping. _spu_isCalled
// pairs SpuStart with SpuQuit, so a repeated call of either does nothing. The other library files
// reach the same state through ruze_spu_library.
SpuLibrary g_spu_library;
const unsigned char kSilentBlock[16] = {};

// _spu_FiDMA delivers its event with these same two values written out, so both places must change
// together or the WaitEvent in SpuClearReverbWorkArea gets no event.
constexpr sdk_ulong32 SPU_EVENT_CLASS = 0xF0000009;
constexpr sdk_long SPU_EVENT_SPEC = 0x20;

void write16(std::uint32_t offset, std::uint16_t value) { Ruze_SpuWrite(offset, value); }

bool low_bits_clear(std::uint16_t status, std::uint16_t) { return (status & 0x7FF) == 0; }
}  // namespace

// Start of the reverb work area for each mode, in units of 8 bytes: mode 1 holds 0xFB28, which is
// byte address 0x7D940. The area runs from there to the end of sound RAM.
const unsigned short _spu_rev_startaddr[10] = {0xFFFE, 0xFB28, 0xFC18, 0xF6F8, 0xF204,
                                               0xEA44, 0xE128, 0xCFF8, 0xCFF8, 0xF880};

SpuLibrary& ruze_spu_library(void) { return g_spu_library; }

void Ruze_SpuLibraryClear(void) { g_spu_library = SpuLibrary{}; }

// With a nonzero hot the voice, noise, pitch modulation and CD volume registers keep their values;
// muting and keying off happen either way.
void _spu_init(int hot) {
    SpuLibrary& l = g_spu_library;
    Ruze_DmaWriteControl(Ruze_DmaReadControl() | 0xB0000);
    write16(SPU_REG_MAIN_VOL_L, 0);
    write16(SPU_REG_MAIN_VOL_R, 0);
    write16(SPU_REG_SPUCNT, 0);
    l._spu_transMode = 0;
    l._spu_addrMode = 0;
    l._spu_tsa = 0;
    write16(SPU_REG_MAIN_VOL_L, 0);
    write16(SPU_REG_MAIN_VOL_R, 0);
    spu_lib_wait_status(low_bits_clear, 0, 3841, "wait (reset)");

    l._spu_mem_mode = 2;
    l._spu_mem_mode_plus = 3;
    l._spu_mem_mode_unit = 8;
    l._spu_mem_mode_unitM = 7;
    write16(SPU_REG_DATA_TRANS, 4);
    write16(SPU_REG_REV_VOL_L, 0);
    write16(SPU_REG_REV_VOL_R, 0);
    write16(SPU_REG_KEY_OFF_LO, 0xFFFF);
    write16(SPU_REG_KEY_OFF_HI, 0xFFFF);
    write16(SPU_REG_REV_MODE_LO, 0);
    write16(SPU_REG_REV_MODE_HI, 0);
    std::memset(l._spu_RQ, 0, sizeof l._spu_RQ);

    if (!hot) {
        for (std::uint32_t off : {SPU_REG_CHAN_FM_LO, SPU_REG_CHAN_FM_HI, SPU_REG_NOISE_MODE_LO, SPU_REG_NOISE_MODE_HI,
                                  SPU_REG_CD_VOL_L, SPU_REG_CD_VOL_R, SPU_REG_EX_VOL_L, SPU_REG_EX_VOL_R})
            write16(off, 0);
        // Every voice starts on the silent block at 0x1000 and is released at once.
        l._spu_tsa = 0x200;
        // Goes through the data register and not _spu_Fw, which would end in _spu_FiDMA and
        // deliver an event that SpuStart has not opened yet on a first start.
        _spu_FwriteByIO(kSilentBlock, sizeof kSilentBlock);
        for (int v = 0; v < 24; ++v) {
            write16(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_L), 0);
            write16(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_R), 0);
            write16(spu_voice_reg(v, SPU_REG_VOICE_PITCH), 0x3FFF);
            write16(spu_voice_reg(v, SPU_REG_VOICE_ADDR), 0x200);
            write16(spu_voice_reg(v, SPU_REG_VOICE_ADSR_LO), 0);
            write16(spu_voice_reg(v, SPU_REG_VOICE_ADSR_HI), 0);
        }
        write16(SPU_REG_KEY_ON_LO, 0xFFFF);
        write16(SPU_REG_KEY_ON_HI, 0xFF);
        write16(SPU_REG_KEY_OFF_LO, 0xFFFF);
        write16(SPU_REG_KEY_OFF_HI, 0xFF);
    }

    // Written last: the control register was zeroed above, and while its bit 14 is clear the mixer
    // drops the voice output.
    write16(SPU_REG_SPUCNT, 0xC000);
    l._spu_inTransfer = 1;
    l._spu_transferCallback = nullptr;
    l._spu_IRQCallback = nullptr;
}

void _SpuInit(int hot) {
    SpuLibrary& l = g_spu_library;
    ResetCallback();
    _spu_init(hot);
    if (!hot)
        for (unsigned short& note : l._spu_voice_centerNote) note = 0xC000;
    SpuStart();
    l._spu_rev_flag = 0;
    l._spu_rev_reserve_wa = 0;
    l._spu_rev_attr = SpuReverbAttr{};
    l._spu_rev_offsetaddr = _spu_rev_startaddr[0];
    // The register index counts 16-bit words, hence the division by 2. Mode 0 stores the value as
    // it is, because the table is already in units of 8 bytes.
    _spu_FsetRXX(SPU_REG_REV_WORK_ADDR / 2, static_cast<sdk_ulong32>(l._spu_rev_offsetaddr), 0);
    // Init forgets the block list, so SpuInitMalloc has to be called after it.
    l._spu_memList = nullptr;
    l._spu_AllocBlockNum = 0;
    l._spu_AllocLastNum = 0;
    l._spu_trans_mode = 0;
    l._spu_transMode = 0;
    l._spu_keystat = 0;
    l._spu_RQmask = 0;
    l._spu_RQvoice = 0;
    l._spu_env = 0;
}

void SpuInit(void) { _SpuInit(0); }

void SpuStart(void) {
    SpuLibrary& l = g_spu_library;
    if (l._spu_isCalled) return;
    l._spu_isCalled = 1;
    const int entered = PS1_EnterCriticalSection();
    _SpuDataCallback(_spu_FiDMA);
    l._spu_EVdma = OpenEvent(SPU_EVENT_CLASS, SPU_EVENT_SPEC, 0x2000, nullptr);
    EnableEvent(l._spu_EVdma);
    if (entered) PS1_ExitCriticalSection();
}

void SpuQuit(void) {
    SpuLibrary& l = g_spu_library;
    if (!l._spu_isCalled) return;
    l._spu_isCalled = 0;
    const int entered = PS1_EnterCriticalSection();
    l._spu_transferCallback = nullptr;
    l._spu_IRQCallback = nullptr;
    _SpuDataCallback(nullptr);
    CloseEvent(l._spu_EVdma);
    DisableEvent(l._spu_EVdma);
    if (entered) PS1_ExitCriticalSection();
}

SpuTransferCallbackProc _SpuDataCallback(SpuTransferCallbackProc function) { return DMACallback(4, function); }

// Clamps to 0..63 and places the clock in bits 8 to 13. step_noise splits it again: 37 becomes
// 0x2500, read as a step of 4 + 1 = 5 and a shift of 9.
sdk_long SpuSetNoiseClock(sdk_long clock) {
    if (clock < 0) clock = 0;
    if (clock > 63) clock = 63;
    const std::uint16_t cnt = Ruze_SpuRead(SPU_REG_SPUCNT);
    write16(SPU_REG_SPUCNT, static_cast<std::uint16_t>((cnt & ~0x3F00u) | (static_cast<unsigned>(clock) << 8)));
    return clock;
}

SpuIRQCallbackProc SpuSetIRQCallback(SpuIRQCallbackProc function) {
    SpuLibrary& l = g_spu_library;
    SpuIRQCallbackProc previous = l._spu_IRQCallback;
    if (function != previous) {
        l._spu_IRQCallback = function;
        InterruptCallback(9, function);
    }
    return previous;
}

void SpuNGetVoiceAttr(int, SpuVoiceAttr*) {}

void _spu_FsetRXX(int index, sdk_ulong32 value, int mode) {
    write16(static_cast<std::uint32_t>(index) * 2u, static_cast<std::uint16_t>(mode ? value >> 3 : value));
}

// Rounds up to 8 bytes, so 0x1011 becomes 0x1018 and the register receives 0x203. Index -2 returns
// the rounded address and -1 its register value, both without a write.
sdk_long _spu_FsetRXXa(int index, sdk_ulong32 address) {
    const sdk_ulong32 aligned = (address + 7u) & ~7u;
    if (index == -2) return static_cast<sdk_long>(aligned);
    if (index == -1) return static_cast<sdk_long>(aligned >> 3);
    write16(static_cast<std::uint32_t>(index) * 2u, static_cast<std::uint16_t>(aligned >> 3));
    return static_cast<sdk_long>(aligned);
}

void _spu_Fw1ts(void) {}

bool spu_lib_wait_status(bool (*done)(std::uint16_t, std::uint16_t), std::uint16_t wanted, int reads,
                         const char* label) {
    for (int i = 0; i < reads; ++i)
        if (done(Ruze_SpuRead(SPU_REG_SPUSTAT), wanted)) return true;
    std::printf("SPU:T/O [%s]\n", label);
    return false;
}
