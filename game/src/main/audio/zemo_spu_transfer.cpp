// Transfers between main memory and sound RAM. The emulated transfers complete at once, so the
// transfer word falls back to 0 before the write returns.
#include <cstring>

#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_host.h"

// Marks a sound-RAM transfer as pending and installs the callback that clears the mark, then
// starts the transfer. Arming must come first: completion happens inside the starting call, so a
// later arm would leave the word at 1.
void zemo_spu_arm_xfer(void) {
    g_zemo_spu_xfer_pending = 1;
    SpuSetTransferCallback(zemo_spu_xfer_done_cb);
}

void zemo_spu_xfer_done_cb(void) {
    SpuSetTransferCallback(nullptr);
    g_zemo_spu_xfer_pending = 0;
}

void zemo_spu_write(const std::uint8_t* source, std::uint32_t size) {
    zemo_spu_arm_xfer();
    sov_native_zemo_spu_write_complete(source, size);
}

void zemo_spu_read(std::uint8_t* destination, std::uint32_t size) {
    zemo_spu_arm_xfer();
    sov_native_zemo_spu_read_complete(destination, size);
}

void zemo_spu_write_at(std::uint32_t spu_addr, const std::uint8_t* source, std::uint32_t size) {
    SpuSetTransferStartAddr(spu_addr);
    zemo_spu_write(source, size);
}

// Rounds count down to whole words, so 10 copies 8 bytes. The ranges may overlap.
void zemo_copy_bytes(const void* source, void* destination, std::uint32_t count) {
    std::memmove(destination, source, count & ~3u);
}

// Turns bank-relative addresses into sound-RAM ones: base 0x1000 and 0x200 give 0x1200. Each
// record passes through a local copy, so relocating in place works.
void zemo_relocate_articulations(const ZemoArticulation* source, ZemoArticulation* destination, std::uint32_t spu_base,
                                 std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        ZemoArticulation record;
        std::memcpy(&record, source + i, sizeof record);
        record.sample_addr += spu_base;
        record.loop_addr += spu_base;
        std::memcpy(destination + i, &record, sizeof record);
    }
}
