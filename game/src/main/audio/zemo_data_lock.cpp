// The data lock: the host audio lock, then the driver's spin lock, nesting per thread so that a
// driver entry may call another (a command handler that uploads a bank).
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"

namespace {
thread_local int s_lock_depth = 0;
}  // namespace

void sov_native_zemo_data_lock(void) {
    if (s_lock_depth++ != 0) return;
    // Audio lock first: the tick already holds it when it takes the spin lock.
    Ruze_AudioLock();
    zemo_driver_spin_lock();
}

int sov_native_zemo_lock_depth(void) { return s_lock_depth; }

void sov_native_zemo_data_unlock(void) {
    // An unlock without its lock would release another thread's hold.
    if (s_lock_depth == 0) return;
    if (--s_lock_depth != 0) return;
    zemo_driver_spin_unlock();
    Ruze_AudioUnlock();
}
