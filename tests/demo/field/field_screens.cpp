#include "demo/field/field_screens.h"

#include <cstdint>
#include <cstring>

#include "core/unit.h"
#include "field/field_map.h"
#include "overlays/cload/cload.h"
#include "common/card_screen.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_ring_menu.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/zukan/zukan_globals.h"

namespace demo_play {

namespace {

// The pause menu counts its frames (from 0 to 29, again and again) while its loop runs, a count
// every two vertical blanks; its image stays loaded after it closed.
bool menu_running(void) {
    static std::int32_t last = -1;
    static int presents_since_count = 1000;
    const bool loaded = sov_unit_is_loaded("menu") != 0;
    presents_since_count = loaded && g_menu_frame != last ? 0 : presents_since_count + 1;
    last = loaded ? g_menu_frame : -1;
    return presents_since_count <= 3;
}

}  // namespace

const char* field_screen(void) {
    const bool menu = menu_running();
    // A continued game's field runs under the continue screen's state once that screen has ended.
    const bool continued = g_game_state == GAME_STATE_LOAD_MENU && cload_screen().menu.exit_requested != 0;
    if (g_game_state != GAME_STATE_FIELD && !continued) return nullptr;
    if (sov_unit_is_loaded("zukan") != 0 && g_zukan_exit_requested == 0) return "encyclopedia";
    if (sov_unit_is_loaded("golem") != 0 && g_golem_exit_requested == 0) return "workshop";
    if (menu) return "menu";
    switch (g_field_modal_state) {
    case FIELD_MODAL_NONE: break;
    case FIELD_MODAL_SHOP: return "shop";
    case FIELD_MODAL_GOSUB: return "crafting";
    case FIELD_MODAL_CARDA: return "save";
    default: return "screen";
    }
    if (g_field_ring_menu_state != FIELD_RING_CLOSED) return "ring";
    if (g_field_item_drop_menu_open != 0) return "drop-list";
    return g_field_interaction_active != 0 ? "interaction" : "";
}

int field_room(void) { return static_cast<int>(g_field_entry_scene); }

std::vector<PictureArea> field_vram_areas(void) {
    std::vector<PictureArea> areas;
    // The map's texture from (320, 256), 256 rows of its byte count's columns, and the map
    // objects' palettes from row 472.
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, sov_native_field_map_header.head + 12, sizeof bytes);
    areas.push_back({320, 256, static_cast<int>(bytes / 512), 256});
    areas.push_back({0, 472, 256, 8});
    // Each loaded resource entry's picture place and its palette row (500 + the entry): the
    // party's places 0 and 1 at x 896 and 768 with a second picture 64 columns right, the scene's
    // slots from x 832 down in the upper half and, from slot 10, from x 896 down in the lower one.
    for (int e = 0; e < field_actor_count; ++e) {
        const FieldResourceEntry& entry = g_field_resource_entries[e];
        if ((entry.flags & 2u) == 0) continue;
        const int s = entry.slot_index;
        if (e < 3 && s < 2) {
            areas.push_back({896 - 128 * s, 0, 128, 256});
        } else {
            areas.push_back({s < 10 ? 832 - 64 * s : 1536 - 64 * s, s < 10 ? 0 : 256, 64, 256});
        }
        areas.push_back({0, 500 + e, 256, 1});
    }
    return areas;
}

}  // namespace demo_play
