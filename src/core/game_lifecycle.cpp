// Start-up and shutdown of the game, and the stop that ends it from any depth.
#include "core/game_lifecycle.h"

#include <SDL3/SDL_filesystem.h>

#include <cstdio>

#include "cd/cd_disc_root.h"
#include "core/diagnostics.h"
#include "core/game_context.h"
#include "core/game_loop.h"
#include "core/ps1_memory.h"
#include "field/field_host.h"
#include "gpu/gpu_boundary.h"
#include "input/control_bindings.h"
#include "libetc.h"
#include "libgpu.h"
#include "libgte.h"
#include "main/audio/zemo_host.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "overlays/overlay_entries.h"
#include "remaster/remaster.h"

namespace {

// Shared by start-up, stop and shutdown: `initialized` gates stepping and shutdown, and `starting`
// tells a stop whether the start routine's context is the one to leave.
struct LifecycleState {
    bool initialized = false;
    bool starting = false;
    void (*guard_abort)(int status) = nullptr;
    // The game's start routine runs on a context of its own, so that a stop during start-up can
    // leave it by switching back instead of unwinding across frames.
    SovFiber* start = nullptr;
    SovFiber* start_host = nullptr;
    bool start_stopped = false;
    int start_status = 0;
};

LifecycleState s_life;

void start_body(void* routine) {
    reinterpret_cast<void (*)(void)>(routine)();
    // Reached only when the routine returned by itself; `start_stopped` is then still false, so
    // sov_native_game_run_start reports 0.
    sov_fiber_leave(s_life.start, s_life.start_host);
}

// Empty so that a call to the quit hook during shutdown simply returns and the teardown goes on.
void defer_quit_during_shutdown(void) {}

// The disc root given to the program must be a folder: one that isn't there (a drive not
// connected, a mistyped path) or a file is refused before the window opens, rather than by
// whichever disc file the game misses first.
bool names_a_folder(const char* path) {
    SDL_PathInfo info;
    // `info` is read only after the lookup succeeded; a missing path fails here first.
    return SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_DIRECTORY;
}

int run_one_state(void) {
    if (!s_life.initialized) return -1;
    // Checked on both sides of the state: a quit already pending starts no further state, and one
    // raised during the state ends the loop right after it. The 1 is SOV_NATIVE_GAME_QUIT; 0 makes
    // the game fiber call this again.
    if (sov_native_gpu_quit_requested()) return 1;
    main_game_run_state();
    return sov_native_gpu_quit_requested() ? 1 : 0;
}

}  // namespace

int sov_native_game_initialize(const char* disc_root) {
    if (s_life.initialized) return 0;
    if (sov_native_map_ps1_ram() != 0) return -1;
    sov_native_diagnostics_watch_state(&g_game_state, &g_current_land, &g_field_entry_scene);
    // A null root skips both checks, and the sound start-up below asks the CD code for the root in
    // use.
    if (disc_root && (sov_native_cd_set_disc_root(disc_root) != 0 || !names_a_folder(disc_root))) {
        std::fprintf(stderr, "[sov-native] Invalid extracted-disc root: %s\n", disc_root);
        return -1;
    }
    cdrom_init();
    sov_native_remaster_initialize();
    // A status of its own lets the caller tell missing graphics from the other failures, which
    // give -1.
    if (sov_native_gpu_init() != 0) return SOV_NATIVE_GAME_GRAPHICS_UNAVAILABLE;
    SetGraphDebug(0);
    ResetCallback();
    InitGeom();
    sov_native_input_start();
    initialize_controllers(0);
    initialize_controller_vsync();
    if (sov_native_zemo_initialize(sov_native_cd_get_disc_root()) != 0) {
        std::fprintf(stderr, "[sov-native] ZEMO/SPU initialization failed.\n");
        shutdown_controllers();
        return -1;
    }
    sov_native_remaster_start_music();
    sov_native_title_test_reset();
    sov_native_field_set_frame_hook(nullptr);
    sov_native_overlay_set_wsel_entry(sov_native_run_wsel);
    sov_native_overlay_set_title_entry(sov_native_run_title);
    sov_native_overlay_set_gname_entry(sov_native_run_gname);

    // Must be set before the start routine runs: if that is stopped with status 1, the shutdown
    // below would otherwise return at once and leave everything running.
    s_life.initialized = true;
    const int status = sov_native_game_run_start(main_game_start);
    if (status != 0) {
        sov_native_game_shutdown();
        return status;
    }
    return 0;
}

int sov_native_game_run_start(void (*routine)(void)) {
    s_life.start_host = sov_fiber_current_thread();
    s_life.start = sov_fiber_create(start_body, reinterpret_cast<void*>(routine), sov_game_fiber_stack_bytes);
    if (!s_life.start) {
        std::fprintf(stderr, "[sov-native] couldn't make the game's fiber\n");
        return -1;
    }
    // Cleared before the switch, so that the stop of an earlier run can't be reported for this
    // one.
    s_life.start_stopped = false;
    s_life.starting = true;
    sov_fiber_switch(s_life.start_host, s_life.start);
    s_life.starting = false;
    // Freed only here, back on the host's side, because a context can't release the stack it is
    // running on.
    sov_fiber_destroy(s_life.start);
    s_life.start = nullptr;
    return s_life.start_stopped ? s_life.start_status : 0;
}

// The loop keeps the function from its first successful step; later calls only resume the fiber.
int sov_native_game_step(void) { return sov_native_game_loop_step(run_one_state); }

void sov_native_game_shutdown(void) {
    if (!s_life.initialized) return;
    // In place before the first teardown step and removed after the last, so it covers the whole
    // shutdown.
    sov_native_ruze_set_quit_hook(defer_quit_during_shutdown);
    sov_native_field_set_frame_hook(nullptr);
    sov_native_overlay_set_wsel_entry(nullptr);
    sov_native_overlay_set_gname_entry(nullptr);
    sov_native_overlay_set_title_entry(nullptr);
    sov_native_zemo_shutdown();
    reset_controller_vsync_state();
    shutdown_controllers();
    sov_native_gpu_shutdown();
    sov_native_ruze_set_quit_hook(nullptr);
    s_life.initialized = false;
}

void sov_native_game_stop(int status) {
    // The guard is expected to leave by switching away; if it returns, the stop goes on to the
    // start-up context or the loop.
    if (s_life.guard_abort) s_life.guard_abort(status);
    if (s_life.starting) {
        // The status is stored before leaving because nothing on this context runs again;
        // sov_native_game_run_start reads it after the switch back.
        s_life.start_status = status;
        s_life.start_stopped = true;
        s_life.starting = false;
        sov_fiber_leave(s_life.start, s_life.start_host);
    }
    sov_native_game_loop_finish(status);
}

// There is a single slot, so a second guard replaces the first instead of nesting.
void sov_native_game_set_guard(void (*abort)(int status)) { s_life.guard_abort = abort; }

int sov_native_game_circle_confirms(void) { return SOV_JP ? 1 : 0; }
