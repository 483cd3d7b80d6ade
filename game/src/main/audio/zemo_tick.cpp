// The root-counter-2 callback: one driver tick as one batch of register writes.
#include <cstdio>
#include <cstdlib>

#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"

void zemo_run_audio_thread_batch(void (*work)(void)) {
    // Sound generation never runs under the data lock (the virtual clock holds its blanks back
    // while the thread has the audio lock): here the spin below would wait for this thread itself.
    if (sov_native_zemo_lock_depth() != 0) {
        std::fputs("[sov-native] ZEMO tick on a thread that holds the driver's data lock.\n", stderr);
        std::abort();
    }
    // The audio thread calls this holding the host audio lock; only the driver's byte is left to take.
    zemo_driver_spin_lock();
    sov_native_spu_shadow_begin(zemo_register_words());
    work();
    zemo_send_effect_voice_mask();
    sov_native_spu_shadow_commit(zemo_register_words());
    zemo_driver_spin_unlock();
}

void zemo_tick(void) {
    zemo_run_audio_thread_batch(zemo_irq_handler);
    g_zemo_tick_counter.fetch_add(1, std::memory_order_relaxed);
}
