// The console-style start and stop the disc's function table names, and the sound-library start
// both start-ups share.
#include <cstdio>

#include "libapi.h"
#include "libspu.h"
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_voices.h"
#include "ruze/spu.h"

namespace {

// Root counter 2's interrupt event: class RCntCNT2, cause EvSpINT, interrupt mode.
constexpr sdk_ulong32 k_counter_event_class = 0xF2000002;
constexpr sdk_long k_counter_event_cause = 0x0002;
constexpr sdk_long k_event_interrupt_mode = 0x1000;
// The console retried forever; a host whose counter or event table refuses gives up after this many.
constexpr int k_start_attempts = 16;

// Adapts the driver's interrupt handler to the value-returning callback that OpenEvent takes; the
// 0 is constant.
sdk_long counter_event(void) {
    zemo_irq_handler();
    return 0;
}

// Both calls must succeed in the same attempt: a refused SetRCnt skips StartRCnt, and a refused
// StartRCnt makes the next attempt set the target and mode again.
bool start_counter(void) {
    for (int attempt = 0; attempt < k_start_attempts; ++attempt) {
        if (SetRCnt(k_counter_event_class, ZEMO_TICK_TARGET, ZEMO_TICK_COUNTER_MODE) != 0 &&
            StartRCnt(k_counter_event_class) != 0)
            return true;
    }
    return false;
}

// Leaves g_zemo_rcnt2_event untouched when every attempt returns -1, so the handle is meaningful
// only after a true result.
bool open_counter_event(void) {
    for (int attempt = 0; attempt < k_start_attempts; ++attempt) {
        const sdk_long event = OpenEvent(k_counter_event_class, k_counter_event_cause, k_event_interrupt_mode, counter_event);
        if (event != -1) {
            g_zemo_rcnt2_event = static_cast<std::uint32_t>(event);
            return true;
        }
    }
    return false;
}

}  // namespace

void zemo_start_sound_processor(void) {
    Ruze_SpuInit();
    SpuInit();
    SpuStart();
    SpuInitMalloc(4, reinterpret_cast<char*>(g_zemo_spu_malloc_table));
    SpuSetTransferMode(SPU_TRANSFER_BY_DMA);
    SpuSetTransferStartAddr(ZEMO_SPU_PRIMER_ADDR);
    // The 64 zero bytes fill 0x1010 to 0x104F, which also covers the stream-end addresses 0x1030
    // and 0x1038.
    zemo_spu_write(g_zemo_spu_zero_primer, ZEMO_SPU_PRIMER_BYTES);
    // The upload goes by DMA, so the start waits here before anything else uses the sound
    // processor.
    zemo_spu_wait();
}

// The register writes between begin and commit form one batch, with the effect voice mask sent
// before it is committed.
void zemo_reset_driver_registers(void) {
    sov_native_spu_shadow_begin(zemo_register_words());
    zemo_driver_init_state();
    zemo_send_effect_voice_mask();
    sov_native_spu_shadow_commit(zemo_register_words());
}

void zemo_key_off_all_voices(void) {
    sov_native_spu_shadow_begin(zemo_register_words());
    spu_set_key_off(ZEMO_ALL_VOICES);
    zemo_send_effect_voice_mask();
    sov_native_spu_shadow_commit(zemo_register_words());
}

void zemo_init(void) { zemo_driver_init(); }

void zemo_shutdown(void) { zemo_driver_shutdown(); }

void zemo_driver_init(void) {
    zemo_start_sound_processor();
    zemo_reset_driver_registers();
    SpuSetIRQCallback(nullptr);
    // The event is opened only once the counter runs; a counter failure short-circuits past it.
    if (!start_counter() || !open_counter_event()) {
        std::fprintf(stderr, "[sov-native] ZEMO console-style start-up gave up: root counter 2 or its event is unavailable.\n");
        // Needed when only the event failed, since the counter is already running by then.
        StopRCnt(k_counter_event_class);
        return;
    }
    // Enabled last, so the handler cannot run before the library and driver state are set up.
    EnableEvent(static_cast<sdk_long>(g_zemo_rcnt2_event));
}

void zemo_driver_shutdown(void) {
    if (g_zemo_spu_xfer_pending == 1) {
        SpuSetTransferStartAddr(ZEMO_SPU_PRIMER_ADDR);
        zemo_spu_write(g_zemo_spu_zero_primer, ZEMO_SPU_PRIMER_BYTES);
    }
    // The tick source is stopped and its event closed before the voices are keyed off and the
    // library quits.
    StopRCnt(k_counter_event_class);
    UnDeliverEvent(k_counter_event_class, k_counter_event_cause);
    CloseEvent(static_cast<sdk_long>(g_zemo_rcnt2_event));
    zemo_key_off_all_voices();
    SpuQuit();
}
