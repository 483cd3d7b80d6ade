// Start-up and shutdown of the driver on this host: the resident image, the sound library, the
// driver's initial state, root counter 2 as the tick and the audio output.
#include <cstdio>

#include "core/unit.h"
#include "libapi.h"
#include "libetc.h"
#include "libspu.h"
#include "main/audio/sound_host.h"
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"

namespace {

constexpr sdk_ulong32 k_tick_counter = ZEMO_TICK_COUNTER;

void remove_tick(void) {
    StopRCnt(k_tick_counter);
    // The callback binds the counter configured last, which StopRCnt names.
    InterruptCallback(0, nullptr);
}

}  // namespace

int sov_native_zemo_initialize(const char* disc_root) {
    if (g_zemo_host.initialised) return 0;
    if (!disc_root || sov_native_load_resident(disc_root) != 0) return -1;
    zemo_start_sound_processor();
    zemo_reset_driver_registers();
    SpuSetIRQCallback(nullptr);
    if (SetRCnt(k_tick_counter, ZEMO_TICK_TARGET, ZEMO_TICK_COUNTER_MODE) == 0) {
        SpuQuit();
        return -1;
    }
    InterruptCallback(0, zemo_tick);
    if (StartRCnt(k_tick_counter) == 0) {
        remove_tick();
        SpuQuit();
        return -1;
    }
    g_zemo_tick_counter.store(0);
    if (Ruze_AudioInit() != 0) {
        remove_tick();
        SpuQuit();
        std::fprintf(stderr, "[sov-native] Failed to initialize PSY-Z host audio output.\n");
        return -1;
    }
    g_zemo_host.audio_started = true;
    g_zemo_host.initialised = true;
    sov_native_sound_started();
    return 0;
}

void sov_native_zemo_shutdown(void) {
    if (!g_zemo_host.initialised) return;
    sov_native_zemo_data_lock();
    remove_tick();
    zemo_key_off_all_voices();
    SpuQuit();
    zemo_forget_declared_data();
    sov_native_zemo_data_unlock();
    if (g_zemo_host.audio_started) {
        Ruze_AudioDestroy();
        g_zemo_host.audio_started = false;
    }
    g_zemo_host.initialised = false;
}
