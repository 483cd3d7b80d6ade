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
