// Frame wrappers of the natively built screens: each adds at the graphics library's frame points
// what the host needs there (widescreen frame set-up, draw labels, presentation and pacing, the
// end of the host step, and the reaction to the window being closed).
#include "overlays/title_frames.h"

#include <cstdint>

#include "core/game_loop.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"
#include "gpu/widescreen.h"
#include "overlays/overlay_entries.h"
#include "overlays/screens/screens.h"
#include "remaster/remaster.h"
#include "ruze/video_clock.h"

namespace {

// Only a clear of exactly this size counts as the title's own; other sizes sent through the same
// wrapper leave an armed countdown waiting.
constexpr int k_title_ot_entries = 4096;
// The state in which world select returns to the title.
constexpr std::int32_t k_wsel_leave_for_title = 2;

// Shared by the note functions and the test readers. The two masks gather bits with OR until the
// test reset, so 3 means both buffer positions were seen.
struct TitleObservation {
    int display_envs = 0;
    int draw_envs = 0;
    int frames = 0;
    int auto_exit_frames = -1;
    bool auto_exit_armed = false;
};

TitleObservation s_title;

// Common frame end of world select, name entry and game over. The labels are checked before the
// table is drawn, and the host step ends only after the drawing and the vertical sync call.
void end_frame(const char* screen, OT_TYPE* ot) {
    sov_native_draw_labels_check(screen, ot);
    DrawOTag(ot);
    Ruze_VideoVSync(0);
    sov_native_frame_done();
}

}  // namespace

void sov_native_title_test_reset(void) { s_title = TitleObservation{}; }

// Zero or more arms a one-shot; the value reaches the title only when
// sov_native_title_note_clear_ot sees a full-size clear.
void sov_native_title_test_set_idle_countdown(int frames) {
    s_title.auto_exit_frames = frames;
    if (frames >= 0) s_title.auto_exit_armed = true;
}

int sov_native_title_test_display_envs(void) { return s_title.display_envs; }
int sov_native_title_test_draw_envs(void) { return s_title.draw_envs; }
int sov_native_title_test_frames(void) { return s_title.frames; }

void sov_native_title_note_disp_env(int y) {
    if (y == 0) s_title.display_envs |= 1;
    if (y == 232) s_title.display_envs |= 2;
}

void sov_native_title_note_draw_env(int clip_y) {
    if (clip_y == 240) s_title.draw_envs |= 1;
    if (clip_y == 8) s_title.draw_envs |= 2;
}

void sov_native_title_note_clear_ot(int count) {
    if (count != k_title_ot_entries || !s_title.auto_exit_armed) return;
    // Disarming with the store lets the title count down from here: with 5 armed, one full clear
    // sets 5 and later clears leave the countdown alone.
    g_title_idle_countdown = s_title.auto_exit_frames;
    s_title.auto_exit_armed = false;
}

void sov_native_title_note_draw_ot(void) {
    ++s_title.frames;
    Ruze_VideoVSync(0);
    sov_native_frame_done();
    // Read after the host step has ended; 0 replaces whatever was left of the countdown.
    if (Ruze_QuitRequested()) g_title_idle_countdown = 0;
}

void sov_native_title_ClearOTagR(OT_TYPE* ot, int count) {
    sov_native_title_note_clear_ot(count);
    ClearOTagR(ot, count);
}

void sov_native_title_DrawOTag(OT_TYPE* ot) {
    sov_native_draw_labels_check("TITLE", ot);
    DrawOTag(ot);
    sov_native_title_note_draw_ot();
}

void sov_native_title_PutDispEnv(DISPENV* env) {
    PutDispEnv(env);
    sov_native_title_note_disp_env(env->disp.y);
}

void sov_native_title_PutDrawEnv(DRAWENV* env) {
    PutDrawEnv(env);
    sov_native_title_note_draw_env(env->clip.y);
}

void sov_native_title_begin_frame(int menu) {
    // With widescreen off the layout is not asked for, but the frame is still begun, with 0.
    if (!sov_native_widescreen_enabled()) {
        sov_native_widescreen_begin_frame(0);
        return;
    }
    sov_native_widescreen_begin_frame(menu ? sov_remaster_title_wide() : sov_remaster_hero_select_wide());
}

void sov_native_wsel_ClearOTagR(OT_TYPE* ot, int count) {
    ClearOTagR(ot, count);
    sov_native_widescreen_begin_frame(sov_native_widescreen_enabled() && sov_remaster_wsel_wide() ? 1 : 0);
}

void sov_native_wsel_DrawOTag(OT_TYPE* ot) {
    end_frame("WSEL", ot);
    if (sov_native_gpu_quit_requested()) g_wsel_exit_state = k_wsel_leave_for_title;
}

void sov_native_gname_ClearOTagR(OT_TYPE* ot, int count) {
    sov_native_widescreen_begin_frame(sov_remaster_gname_layout());
    ClearOTagR(ot, count);
}

void sov_native_gname_DrawOTag(OT_TYPE* ot) {
    // Several screens share this wrapper, so the check gets the last overlay's name; null or empty
    // falls back to GNAME.
    const char* name = sov_native_overlay_last_name();
    end_frame(name && name[0] ? name : "GNAME", ot);
}

void sov_native_gover_ClearOTagR(OT_TYPE* ot, int count) { ClearOTagR(ot, count); }

void sov_native_gover_PutDrawEnv(DRAWENV* env) { PutDrawEnv(env); }

void sov_native_gover_DrawOTag(OT_TYPE* ot) { sov_native_gname_DrawOTag(ot); }
