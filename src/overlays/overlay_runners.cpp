// The native entry points of the title, world-select and name-entry overlays, installed in the
// registry at start-up.
#include <cstdint>

#include "main/saved_game_fields.h"
#include "overlays/overlay_entries.h"
#include "overlays/screens/screens.h"
#include "remaster/remaster.h"

namespace {

// The name entry's answer when it has nothing to name.
constexpr int k_gname_nothing = 2;
constexpr int k_source_companion = 3;
constexpr int k_companion_slot = 2;
constexpr std::uint8_t k_companion_golem = 4;

// Naming the companion needs a companion that has joined: a golem 0 to 2, a pet 0 to 4.
bool companion_can_be_named(const char* active) {
    if (active != saved_game::character_name(k_companion_slot)) return true;
    if ((saved_game::character_info_byte(k_companion_slot) & 0x7F) == k_companion_golem)
        return static_cast<std::uint8_t>(saved_game::read<std::int8_t>(saved_game::joined_golem)) <= 2;
    return static_cast<std::uint32_t>(saved_game::read<std::int32_t>(saved_game::joined_pet)) <= 4;
}

}  // namespace

int sov_native_run_title(void* menu_context) { return run_title(menu_context); }

int sov_native_run_wsel(RenderContext* render) { return wsel_main(render); }

int sov_native_run_gname(RenderContext* render, const char* initial, char* active, int source_mode, int history_index,
                         const char* custom_name, int allow_empty_cancel) {
    if (source_mode == k_source_companion) {
        if (history_index < 0) return k_gname_nothing;
        if (!companion_can_be_named(active)) return k_gname_nothing;
    }
    sov_remaster_gname_begin();
    const int result = gname_run(render, initial, active, source_mode, history_index, custom_name ? custom_name : "",
                                 allow_empty_cancel);
    sov_remaster_gname_end();
    return result;
}
