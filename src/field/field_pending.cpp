#include <cstdio>

#include "core/game_lifecycle.h"
#include "core/pending.h"
#include "field/field_host.h"

namespace {
void (*s_frame_hook)(void) = nullptr;
}

void sov_native_field_set_frame_hook(void (*hook)(void)) { s_frame_hook = hook; }

void sov_native_field_fail(const char* service) {
    sov_native_not_built("the field guard");
    std::fprintf(stderr, "[sov-native] FIELD stopped: %s\n", service ? service : "");
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}

// Without the guard a stop inside the field ends the game directly.
int sov_native_field_run_entry(int (*enter)(void), int* next_state) {
    sov_native_not_built("the field guard");
    if (!enter || !next_state) return SOV_NATIVE_GAME_ERROR;
    *next_state = enter();
    return SOV_NATIVE_GAME_RUNNING;
}
void sov_native_field_frame_begin(void) {}
void sov_native_field_frame_end(void) {}
void sov_native_field_show_frame(FieldRenderHalf*, int) { sov_native_not_built("the field frame presentation"); }
int sov_native_field_widescreen_begin_frame(void) { return 0; }
void sov_native_field_widescreen_end(void) {}
