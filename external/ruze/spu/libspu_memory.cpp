// The sound-RAM block list, reverb on/off and clearing of the reverb work area.
#include "libapi.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

namespace {
// Keeps the list of sound-RAM blocks in memory the caller supplies and uses it to guard the reverb
// work area. SpuInitMalloc lays down the first entry; SpuSetReverb and SpuClearReverbWorkArea then
// ask _SpuIsInAllocateArea whether a block in use reaches into the area. With no list set, nothing
// counts as in use.
constexpr sdk_ulong32 kEndEntry = 0x40000000;
constexpr sdk_ulong32 kFreeEntry = 0x80000000;
constexpr sdk_ulong32 kFirstAddress = 0x1010;
constexpr sdk_ulong32 kClearPiece = 1024;
const unsigned char kZeroBuffer[kClearPiece] = {};
}  // namespace

sdk_long SpuInitMalloc(sdk_long count, char* list) {
    if (count <= 0 || !list) return 0;
    SpuLibrary& l = ruze_spu_library();
    l._spu_memList = reinterpret_cast<SPU_MALLOC*>(list);
    l._spu_memList[0].addr = kEndEntry | kFirstAddress;
    l._spu_memList[0].size = RUZE_SPU_RAM_SIZE - kFirstAddress;
    l._spu_AllocBlockNum = count;
    l._spu_AllocLastNum = 0;
    return count;
}

// Gives 1 when a block in use ends above the address, even one that starts above it, since a work
// area runs from its start to the end of RAM. A block at 0x1010 of size 0x2000 gives 1 for 0x3000
// and 0 for 0x3010.
sdk_long _SpuIsInAllocateArea(sdk_ulong32 address) {
    const SpuLibrary& l = ruze_spu_library();
    if (!l._spu_memList) return 0;
    // The list holds at most count + 1 entries; a list without its end entry stops there.
    for (sdk_long i = 0; i <= l._spu_AllocBlockNum; ++i) {
        const SPU_MALLOC& e = l._spu_memList[i];
        if (e.addr & kFreeEntry) continue;
        if (e.addr & kEndEntry) return 0;
        const sdk_ulong32 start = e.addr & 0x0FFFFFFF;
        if (address <= start || address < start + e.size) return 1;
    }
    return 0;
}

sdk_long _SpuIsInAllocateArea_(sdk_ulong32 address) { return _SpuIsInAllocateArea(address << 3); }

// SPU_ON clears the flag and the control bit when a block is in the way and no area is reserved,
// so callers must look at the returned state.
sdk_long SpuSetReverb(sdk_long on_off) {
    SpuLibrary& l = ruze_spu_library();
    const std::uint16_t cnt = Ruze_SpuRead(SPU_REG_SPUCNT);
    bool on;
    if (on_off == SPU_ON)
        on = l._spu_rev_reserve_wa || !_SpuIsInAllocateArea_(static_cast<sdk_ulong32>(l._spu_rev_offsetaddr));
    else if (on_off == SPU_OFF)
        on = false;
    else
        return l._spu_rev_flag;
    l._spu_rev_flag = on ? 1 : 0;
    Ruze_SpuWrite(SPU_REG_SPUCNT, static_cast<std::uint16_t>(on ? (cnt | 0x80) : (cnt & ~0x80u)));
    return l._spu_rev_flag;
}

sdk_long SpuClearReverbWorkArea(sdk_long mode) {
    if (mode < 0 || mode > 9) return -1;
    SpuLibrary& l = ruze_spu_library();
    const sdk_ulong32 start = _spu_rev_startaddr[mode];
    if (_SpuIsInAllocateArea_(start)) return -1;
    // With 512 KB of sound RAM, mode 1 starts at 0x7D940 and clears 9,920 bytes: nine pieces of
    // 1,024 and one of 704.
    sdk_ulong32 address = mode == 0 ? 0x7FF80 : start * 8u;
    sdk_ulong32 left = RUZE_SPU_RAM_SIZE - address;

    const sdk_long saved_mode = l._spu_transMode;
    const SpuTransferCallbackProc saved_callback = l._spu_transferCallback;
    l._spu_transMode = 0;
    // With a callback set, _spu_FiDMA would call it and deliver no event, and the WaitEvent below
    // depends on that event.
    l._spu_transferCallback = nullptr;
    while (left > 0) {
        const sdk_ulong32 piece = left < kClearPiece ? left : kClearPiece;
        Ruze_SpuWrite(SPU_REG_TRANS_ADDR, static_cast<std::uint16_t>(address >> 3));
        Ruze_SpuMemWrite(address, kZeroBuffer, piece);
        _spu_FiDMA();
        WaitEvent(l._spu_EVdma);
        address += piece;
        left -= piece;
    }
    l._spu_transMode = saved_mode;
    l._spu_transferCallback = saved_callback;
    return 0;
}
