#include "core/game_lifecycle.h"
#include "core/pending.h"
#include "overlays/wmap/wmap.h"

int run_world_map(void) {
    sov_native_not_built("the world-map screen");
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}
