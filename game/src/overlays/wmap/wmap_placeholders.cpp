// The world-map screen's parts that are not built yet: each does nothing (a callback ends at
// once) and a run names the missing part once.
#include "core/pending.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/events/wmap_map_events.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_party_travel.h"

namespace {

std::int32_t missing_callback(const char* part) {
    sov_native_not_built(part);
    return 0;
}

}  // namespace

// The land events that the pending-event starter starts.
std::int32_t wmap_land_event_00_a_run(std::int32_t) { return missing_callback("the world map's land events"); }
std::int32_t wmap_land_event_00_b_run_sequence_1(std::int32_t) { return missing_callback("the world map's land events"); }
std::int32_t wmap_land_event_17_run(std::int32_t) { return missing_callback("the world map's land events"); }
std::int32_t wmap_special_effect_34_run(std::int32_t) { return missing_callback("the world map's effect scripts"); }

// The land-effect families other than effect 00.
std::int32_t wmap_land_effect_32_run(std::int32_t) { return missing_callback("the world map's land effects"); }
std::int32_t wmap_land_effect_33_run(std::int32_t) { return missing_callback("the world map's land effects"); }
