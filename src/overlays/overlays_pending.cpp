// The title, world-select and name-entry glue and the world-map wrapper are not built yet.
#include "core/game_lifecycle.h"
#include "core/game_loop.h"
#include "core/pending.h"
#include "overlays/overlay_entries.h"
#include "overlays/title_frames.h"

// Answers the overlay entry points by reporting the overlay as not built and, should that call
// return, giving -1. The title's clear and environment wrappers do nothing.
int sov_native_run_title(void*) {
    sov_native_not_built("the title overlay");
    return -1;
}
int sov_native_run_wsel(RenderContext*) {
    sov_native_not_built("the world-select overlay");
    return -1;
}
int sov_native_run_gname(RenderContext*, const char*, char*, int, int, const char*, int) {
    sov_native_not_built("the name-entry overlay");
    return -1;
}
void sov_native_title_test_reset(void) {}

void sov_native_title_ClearOTagR(OT_TYPE*, int) {}
void sov_native_title_DrawOTag(OT_TYPE*) {
    sov_native_not_built("the title's frame wrappers");
    // Among the title's wrappers only this one marks the frame as done, once for each draw call.
    sov_native_frame_done();
}
void sov_native_title_PutDispEnv(DISPENV*) {}
void sov_native_title_PutDrawEnv(DRAWENV*) {}
