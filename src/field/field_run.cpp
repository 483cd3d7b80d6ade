// The field's host frame: the guarded run that every way out of the field returns to (normal end,
// quit, field stop, guarded abort, frame limit), the per-frame begin and end, the presentation of
// a finished frame and the CD hooks that keep the field's reads, music and movies consistent.
#include <cstdio>

#include "cd/cd_disc.h"
#include "core/game_guard.h"
#include "core/game_lifecycle.h"
#include "core/session.h"
#include "field/field_host.h"
#include "field/field_music.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "main/render_buffers.h"
#include "movie/movie.h"
#include "ruze/os.h"
#include "ruze/video_clock.h"

namespace {

// Zero is left out because run_field reads a 0 from the guarded run as field_body having returned
// normally.
enum FieldLeave : int {
    FIELD_LEAVE_QUIT = 1,
    FIELD_LEAVE_ERROR = 2,
    FIELD_LEAVE_LIMIT = 3,
    FIELD_LEAVE_STOP = 4,
    FIELD_LEAVE_ABORT = 5,
};

// Map resources: the base and the 489 after it.
constexpr std::int32_t k_map_first = CD_RES_FIELD_MAP_BASE;
constexpr std::int32_t k_map_last = CD_RES_FIELD_MAP_BASE + 489;

struct FieldRunState {
    // Set from the start of run_field until its hooks are removed; it refuses a nested run and
    // tells sov_native_field_fail whether there is a run to leave.
    bool active = false;
    SovGuardedRun guard;
    int (*enter)(void) = nullptr;
    int next_state = 0;
    std::uint32_t frames = 0;
    std::uint32_t limit = 0;
    int (*stop)(void) = nullptr;
    bool stopped = false;
    int stop_status = 0;
    void (*hook)(void) = nullptr;
    int (*checkpoint_entry)(void) = main_enter_field;
};

FieldRunState s_field;

void leave(int reason) { sov_guarded_run_leave(&s_field.guard, reason); }

// The window's quit hook: outside the run's own context it leaves nothing behind, and the next
// frame begin sees the quit request.
void field_quit(void) { leave(FIELD_LEAVE_QUIT); }

// The status is stored first because run_field returns it once the leave has brought control back
// there.
void field_abort(int status) {
    s_field.stop_status = status;
    leave(FIELD_LEAVE_ABORT);
}

// Music is drained before waits too, while a movie is shut down only when another call names one
// of the 490 map resources.
void field_cd_before(std::int32_t call, std::int32_t resource) {
    sov_native_field_music_drain();
    if (call != SOV_NATIVE_CD_CALL_WAIT && resource >= k_map_first && resource <= k_map_last)
        sov_native_field_movie_shutdown();
}

// A wait is judged by the CD layer's last error and its result is ignored; for other calls a
// negative result is the failure. Either one stops the field, so it doesn't go on with data that
// never arrived.
void field_cd_after(std::int32_t call, std::int32_t resource, std::int32_t result) {
    if (call == SOV_NATIVE_CD_CALL_WAIT) {
        const SovNativeCdError error = sov_native_cd_get_last_error();
        if (error == SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED)
            sov_native_field_fail("CD wait blocked by unconsumed callback sector");
        if (error != SOV_NATIVE_CD_ERROR_NONE) {
            char reason[96];
            std::snprintf(reason, sizeof reason, "CD wait failed (error %d)", static_cast<int>(error));
            sov_native_field_fail(reason);
        }
        return;
    }
    if (result < 0) {
        char reason[128];
        std::snprintf(reason, sizeof reason, "resource %04X unavailable from extracted disc",
                      static_cast<unsigned>(resource));
        sov_native_field_fail(reason);
    }
}

const SovNativeCdHooks k_field_cd_hooks{field_cd_before, field_cd_after};

// Only a normal return of enter sets next_state and reaches the last line; after a leave,
// run_field has to take the guard off itself.
void field_body(void*) {
    sov_native_ruze_set_quit_hook(field_quit);
    sov_native_cd_set_hooks(&k_field_cd_hooks);
    sov_native_game_set_guard(field_abort);
    s_field.next_state = s_field.enter();
    sov_native_game_set_guard(nullptr);
}

// A null argument or a run already in progress is refused before any state changes. The cleanup
// after the guarded run serves early leaves as well as the normal end, since a leave skips
// whatever the field still had to do.
int run_field(int (*enter)(void), int* next_state, std::uint32_t limit) {
    if (!enter || !next_state || s_field.active) return SOV_NATIVE_GAME_ERROR;
    s_field.active = true;
    s_field.enter = enter;
    s_field.frames = 0;
    s_field.limit = limit;
    const int reason = sov_guarded_run(&s_field.guard, field_body, nullptr);
    if (reason == 0) {
        *next_state = s_field.next_state;
    } else {
        sov_native_game_set_guard(nullptr);
        Ruze_VideoAbortVBlankDelivery();
    }
    sov_native_field_widescreen_end();
    sov_native_field_movie_shutdown();
    sov_native_ruze_set_quit_hook(nullptr);
    sov_native_cd_set_hooks(nullptr);
    s_field.active = false;
    reset_controller_vsync_state();
    // A reached limit counts as still running, like a normal end, but next_state is written only
    // for the normal end.
    switch (reason) {
        case 0:
        case FIELD_LEAVE_LIMIT: return SOV_NATIVE_GAME_RUNNING;
        case FIELD_LEAVE_QUIT: return SOV_NATIVE_GAME_QUIT;
        case FIELD_LEAVE_STOP: return SOV_NATIVE_GAME_UNSUPPORTED_STATE;
        case FIELD_LEAVE_ABORT: return s_field.stop_status;
        default: return SOV_NATIVE_GAME_ERROR;
    }
}

}  // namespace

int sov_native_field_run_entry(int (*enter)(void), int* next_state) { return run_field(enter, next_state, 0); }

// Returns 0 only if stop answered nonzero at a frame end. A normal end of the field or a used-up
// limit leaves stopped false and gives -1.
int sov_native_field_checkpoint_until(int (*stop)(void), std::uint32_t limit) {
    if (!stop || limit == 0) return -1;
    s_field.stop = stop;
    s_field.stopped = false;
    int next_state = 0;
    const int status = run_field(s_field.checkpoint_entry, &next_state, limit);
    s_field.stop = nullptr;
    return status == 0 && s_field.stopped ? 0 : -1;
}

void sov_native_field_frame_begin(void) {
    if (sov_native_gpu_quit_requested()) leave(FIELD_LEAVE_QUIT);
    if (s_field.hook) s_field.hook();
}

void sov_native_field_frame_end(void) {
    // The frame is counted before the tests. With limit 3 the first two frame ends compare 2 < 1
    // and 2 < 2 and go on to ask stop; the third finds 2 < 3 and leaves without asking it.
    ++s_field.frames;
    // A limit of 0 wraps to the largest count and never triggers.
    if (s_field.limit - 1u < s_field.frames) {
        leave(FIELD_LEAVE_LIMIT);
    } else if (s_field.stop && s_field.stop()) {
        s_field.stopped = true;
        leave(FIELD_LEAVE_LIMIT);
    }
}

void sov_field_use_checkpoint_entry(int (*entry)(void)) { s_field.checkpoint_entry = entry ? entry : main_enter_field; }

const SovNativeCdHooks* sov_native_field_cd_hooks(void) { return &k_field_cd_hooks; }

void sov_native_field_set_frame_hook(void (*hook)(void)) { s_field.hook = hook; }

std::uint32_t sov_native_field_draw_count(void) { return s_field.frames; }

// Inside a run this goes back to run_field, which answers SOV_NATIVE_GAME_UNSUPPORTED_STATE; with
// no run to return to, the whole process exits with code 3.
void sov_native_field_fail(const char* service) {
    if (!service) service = "";
    std::fprintf(stderr, "[sov-native] FIELD stopped: %s\n", service);
    sov_native_session_note_stop(service);
    if (s_field.active) leave(FIELD_LEAVE_STOP);
    std::fflush(stderr);
    Ruze_OsExit(3);
}

void sov_native_field_show_frame(FieldRenderHalf* render_half, int half) {
    PutDrawEnv(&render_half->draw_env);
    OT_TYPE* last = &render_half->ordering_table[field_ordering_table_entries - 1];
    sov_native_draw_labels_check("FIELD", last);
    DrawOTag(last);
    // The display switches only after the drawing is finished, so a half-drawn picture isn't
    // shown. The shown area begins at y 232 for half 0 and at y 0 for the other.
    DrawSync(0);
    SetDefDispEnv(&render_half->disp_env, 0, half == 0 ? 232 : 0, 320, 240);
    PutDispEnv(&render_half->disp_env);
    sov_native_gpu_present();
}
