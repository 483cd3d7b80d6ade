// The command interface's critical section: the data lock and one shadow batch per outermost entry.
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_host.h"
#include "ruze/spu.h"

namespace {
// Counts this thread's nested entries; only the steps 0 to 1 and 1 to 0 touch the batch.
thread_local int s_shadow_depth = 0;
}  // namespace

int sov_native_zemo_disable_event(std::uint32_t) {
    sov_native_zemo_data_lock();
    if (s_shadow_depth++ == 0) sov_native_spu_shadow_begin(zemo_register_words());
    return 1;
}

int sov_native_zemo_enable_event(std::uint32_t) {
    // An enable without a matching disable returns before the unlock and keeps the depth from
    // going negative.
    if (s_shadow_depth == 0) return 1;
    if (--s_shadow_depth == 0) {
        zemo_send_effect_voice_mask();
        sov_native_spu_shadow_commit(zemo_register_words());
    }
    // Runs at every level, pairing with the lock each disable takes; the outermost commit
    // therefore happens while the lock is still held.
    sov_native_zemo_data_unlock();
    return 1;
}

void zemo_send_effect_voice_mask(void) {
    const std::uint32_t voices = g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask |
                                 static_cast<std::uint32_t>(g_zemo_xa_tracker.voice_mask);
    sov_native_spu_set_sfx_mask(voices);
}
