// The world-map screen's parts that are not built yet: each does nothing (a callback ends at
// once) and a run names the missing part once.
#include "core/pending.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_party_travel.h"

namespace {

// Gives the map's unbuilt calls a body that reports the part's name and leaves all map state
// alone. Plain calls go through missing, while callbacks go through missing_callback, whose 0
// tells the caller that they are finished. A real version of one of these functions has to replace
// its line here, as two definitions would clash at link time.
void missing(const char* part) { sov_native_not_built(part); }

std::int32_t missing_callback(const char* part) {
    sov_native_not_built(part);
    return 0;
}

}  // namespace

void wmap_update_map_game(void) { missing("the world map's mini-game"); }
// g_wmap_pending_event_count, which wmap_init_party_travel raises on land 24, is not touched here.
void wmap_start_pending_event(void) { missing("the world map's events"); }
// handle_travel_button hands this to wmap_start_sequence, so the signature has to stay that of a
// sequence callback.
std::int32_t wmap_run_special_travel(std::int32_t) { return missing_callback("the world map's special travel"); }

// The land-effect families other than effect 00.
std::int32_t wmap_land_effect_11_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_12_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_13_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_15_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_24_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_25_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_26_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_27_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_30_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_31_run(std::int32_t) { return missing_callback("the world map's land effects"); }
