#pragma once
// The frame wrappers of the title, world-select, name-entry and game-over screens around the
// graphics library, and the title's frame observation. The title's are also used by the screen
// transition and the save-slot menu; the name entry's by the workshop, menu, continue screen and
// encyclopedia.
#include "libgpu.h"

void sov_native_title_ClearOTagR(OT_TYPE* ot, int count);
/// Draws a table, presents the frame and ends the host step.
void sov_native_title_DrawOTag(OT_TYPE* ot);
void sov_native_title_PutDispEnv(DISPENV* env);
void sov_native_title_PutDrawEnv(DRAWENV* env);
/// Starts a title frame (menu non-zero) or hero-select frame (0), wide when their layout is.
void sov_native_title_begin_frame(int menu);

void sov_native_wsel_ClearOTagR(OT_TYPE* ot, int count);
void sov_native_wsel_DrawOTag(OT_TYPE* ot);
void sov_native_gname_ClearOTagR(OT_TYPE* ot, int count);
void sov_native_gname_DrawOTag(OT_TYPE* ot);
void sov_native_gover_ClearOTagR(OT_TYPE* ot, int count);
void sov_native_gover_PutDrawEnv(DRAWENV* env);
void sov_native_gover_DrawOTag(OT_TYPE* ot);

/// The title's observation: bits of the display (1: y 0, 2: y 232) and drawing environments
/// (1: clip y 240, 2: clip y 8) put, and the frames drawn.
int sov_native_title_test_display_envs(void);
int sov_native_title_test_draw_envs(void);
int sov_native_title_test_frames(void);
/// Arms a value (0 or more) for the title's idle countdown, set at the next full table clear.
void sov_native_title_test_set_idle_countdown(int frames);
void sov_native_title_note_disp_env(int y);
void sov_native_title_note_draw_env(int clip_y);
void sov_native_title_note_clear_ot(int count);
/// Counts, presents and ends the title frame; a quit request makes the title leave.
void sov_native_title_note_draw_ot(void);
