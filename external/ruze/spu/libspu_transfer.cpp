// Transfers of the SDK's sound library between main memory and sound RAM. The emulated SPU moves
// the data at once, so every wait for a status bit ends at its first test.
#include "libapi.h"
#include "libspu_wait.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

namespace {
// Carries out the library's reads and writes. SpuWrite and SpuRead go through transfer, which caps
// the size and runs _spu_Fw or _spu_Fr at the address kept in _spu_tsa; both end in _spu_FiDMA,
// which signals completion. SpuSetTransferStartAddr sets _spu_tsa, and no transfer moves it on, so
// the next piece needs a new start address.
constexpr sdk_ulong32 kMaxTransfer = 0x7EFF0;
constexpr std::uint16_t kTransferModeBits = 0x30;

void set_transfer_mode_bits(std::uint16_t bits) {
    const std::uint16_t cnt = Ruze_SpuRead(SPU_REG_SPUCNT);
    Ruze_SpuWrite(SPU_REG_SPUCNT, static_cast<std::uint16_t>((cnt & ~kTransferModeBits) | bits));
}

bool mode_bits_clear(std::uint16_t status, std::uint16_t) { return (status & kTransferModeBits) == 0; }
bool write_ready_low(std::uint16_t status, std::uint16_t) { return (status & 0x400) == 0; }
bool low_bits_equal(std::uint16_t status, std::uint16_t wanted) { return (status & 0x7FF) == (wanted & 0x7FF); }

// Moves at most 0x7EFF0 bytes; without a transfer callback the transfer is over when it returns.
template <typename Bytes>
u_long transfer(void (*move)(Bytes*, sdk_ulong32), unsigned char* bytes, u_long size) {
    const sdk_ulong32 n = size > kMaxTransfer ? kMaxTransfer : static_cast<sdk_ulong32>(size);
    move(bytes, n);
    SpuLibrary& l = ruze_spu_library();
    // By now a callback has already run, inside move. With one still set, the flag is left as it
    // was.
    if (!l._spu_transferCallback) l._spu_inTransfer = 0;
    return n;
}
}  // namespace

// Ends a transfer with one signal: the callback if there is one, else the event. SpuStart also
// registers this function as the DMA callback.
void _spu_FiDMA(void) {
    SpuLibrary& l = ruze_spu_library();
    set_transfer_mode_bits(0);
    spu_lib_wait_status(mode_bits_clear, 0, 3840, "wait (dmaf clear)");
    if (l._spu_transferCallback)
        l._spu_transferCallback();
    else
        DeliverEvent(0xF0000009, 0x20);
}

void _spu_FwriteByIO(const unsigned char* bytes, sdk_ulong32 size) {
    const SpuLibrary& l = ruze_spu_library();
    // Taken before the mode bits change, so the last wait can check that the low 11 bits have
    // returned to this state.
    const std::uint16_t status = Ruze_SpuRead(SPU_REG_SPUSTAT);
    Ruze_SpuWrite(SPU_REG_TRANS_ADDR, static_cast<std::uint16_t>(l._spu_tsa));
    while (size > 0) {
        const sdk_ulong32 piece = size < 64 ? size : 64;
        for (sdk_ulong32 i = 0; i < piece; i += 2) {
            // An odd last byte goes out as a word with a zero high byte.
            const std::uint16_t hi = i + 1 < piece ? bytes[i + 1] : 0;
            Ruze_SpuWrite(SPU_REG_TRANS_FIFO, static_cast<std::uint16_t>(bytes[i] | (hi << 8)));
        }
        bytes += piece;
        size -= piece;
        set_transfer_mode_bits(0x10);
        spu_lib_wait_status(write_ready_low, 0, 3841, "wait (wrdy H -> L)");
    }
    set_transfer_mode_bits(0);
    spu_lib_wait_status(low_bits_equal, status, 3840, "wait (dmaf clear/W)");
}

void _spu_Fw(const unsigned char* bytes, sdk_ulong32 size) {
    const SpuLibrary& l = ruze_spu_library();
    if (l._spu_transMode) {
        _spu_FwriteByIO(bytes, size);
    } else {
        Ruze_SpuWrite(SPU_REG_TRANS_ADDR, static_cast<std::uint16_t>(l._spu_tsa));
        // _spu_tsa counts units of 8 bytes: 0x202 is byte address 0x1010.
        Ruze_SpuMemWrite(l._spu_tsa * 8u, bytes, size);
    }
    _spu_FiDMA();
}

// Reads ignore _spu_transMode; that setting only chooses the path for writes.
void _spu_Fr(unsigned char* bytes, sdk_ulong32 size) {
    const SpuLibrary& l = ruze_spu_library();
    Ruze_SpuWrite(SPU_REG_TRANS_ADDR, static_cast<std::uint16_t>(l._spu_tsa));
    Ruze_SpuMemRead(l._spu_tsa * 8u, bytes, size);
    _spu_FiDMA();
}

sdk_long SpuSetTransferMode(sdk_long mode) {
    SpuLibrary& l = ruze_spu_library();
    l._spu_trans_mode = mode;
    // A mode other than SPU_TRANSFER_BY_IO counts as DMA, while _spu_trans_mode keeps the value as
    // given.
    l._spu_transMode = mode == SPU_TRANSFER_BY_IO ? 1 : 0;
    return l._spu_transMode;
}

// Rounds up, so 0x1011 becomes 0x1018 and _spu_tsa 0x203. The upper limit is itself a multiple of
// 8, so rounding cannot pass it. An address out of range returns 0 and leaves the old start in
// place.
u_long SpuSetTransferStartAddr(u_long address) {
    if (address < 0x1010 || address > 0x7FFF8) return 0;
    const u_long aligned = (address + 7) & ~static_cast<u_long>(7);
    ruze_spu_library()._spu_tsa = static_cast<sdk_ulong32>(aligned >> 3);
    return aligned;
}

u_long SpuWrite(unsigned char* bytes, u_long size) { return transfer(_spu_Fw, bytes, size); }

u_long SpuRead(unsigned char* bytes, u_long size) { return transfer(_spu_Fr, bytes, size); }
