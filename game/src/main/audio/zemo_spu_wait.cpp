// Waiting for a sound-RAM transfer; -1 (a rejected slot upload) counts as not busy.
#include <atomic>

#include "main/audio/zemo_banks.h"
#include "ruze/spu_library.h"

void zemo_spu_wait(void) {
    std::atomic_ref<std::int32_t> pending(g_zemo_spu_xfer_pending);
    while (pending.load(std::memory_order_acquire) == 1) {
        // Transfers here complete inside the call that starts them. A pending word with no
        // completion callback installed (the image's start value, or an armed transfer that was
        // never started) can never clear: waiting would hang the game.
        if (ruze_spu_library()._spu_transferCallback != zemo_spu_xfer_done_cb) {
            pending.store(0, std::memory_order_release);
            return;
        }
    }
}
