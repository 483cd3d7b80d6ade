// Waiting for a sound-RAM transfer; -1 (a rejected slot upload) counts as not busy.
#include <atomic>

#include "main/audio/zemo_banks.h"

void zemo_spu_wait(void) {
    while (std::atomic_ref<std::int32_t>(g_zemo_spu_xfer_pending).load(std::memory_order_acquire) == 1) {
    }
}
