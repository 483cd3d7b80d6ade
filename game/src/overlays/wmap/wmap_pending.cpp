// The world-map screen's parts that are not built yet: each does nothing and a run names the
// missing part once.
#include "core/game_lifecycle.h"
#include "core/pending.h"
#include "overlays/wmap/wmap.h"
#include "overlays/wmap/wmap_calls.h"

// Reports each unbuilt part by name through sov_native_not_built and changes no map state; the two
// functions that give a result after that return 0. run_world_map also stops the game with an
// unsupported-state code. It has no return statement, so it counts on sov_native_game_stop never
// coming back.
int run_world_map(void) {
    sov_native_not_built("the world-map screen");
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}

void wmap_select_mesh_motion(std::int32_t) { sov_native_not_built("the world map's transition mesh"); }
std::int32_t wmap_start_mesh_transition(std::int32_t) {
    sov_native_not_built("the world map's transition mesh");
    return 0;
}
void wmap_init_map_packets(void) { sov_native_not_built("the world map's view and zoom"); }
void wmap_init_land_display(void) { sov_native_not_built("the world map's land display"); }
std::int32_t wmap_build_artifact_list(std::int32_t) {
    sov_native_not_built("the world map's artifact carousel");
    return 0;
}
void wmap_reset_artifact_carousel(void) { sov_native_not_built("the world map's artifact carousel"); }
void wmap_init_label_sprites(void) { sov_native_not_built("the world map's labels and status panel"); }
