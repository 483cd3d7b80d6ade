/*
 * Wraps VSync so that a completed wait also ends the host's step, while the non-blocking query and
 * negative results leave the step open.
 */
#include "core/frame_wait.h"

#include "core/game_loop.h"
#include "libetc.h"
#include "ruze/vsync.h"

int sov_time_frames(void) { return VSync(-1); }

static int end_frame_after(int mode, int result) {
    if (mode == 1 || result < 0) return result;
    sov_native_frame_done();
    return result;
}

int sov_time_wait(int mode) { return end_frame_after(mode, VSync(mode)); }

int sov_time_wait_menu(int mode) {
    if (mode == 2 && Ruze_LegacyVSyncReplayProfileActive()) mode = 0;
    return end_frame_after(mode, VSync(mode));
}
