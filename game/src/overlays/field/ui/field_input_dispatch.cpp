// What the pads mean in the open field, decided once per frame after the pad sampler: soft reset,
// the pause screen and pause menu, the item drop menu, the disc-error screen and the low-HP beep.
#include "cd/cd_disc.h"
#include "common/pad_repeat.h"
#include "common/script_shared_globals.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// Works as a chain of early exits in which the order sets the priority: a modal screen blocks
// everything, soft reset comes next, then a running interaction, an open text session and the busy
// states. Only a frame that passes them all looks for a lost controller, a disc error, a menu
// press, low HP and an item drop. The controller types stored on one such frame are what the next
// one compares against.
constexpr std::uint32_t k_soft_reset = 0x090F;  ///< L2, R2, L1, R1, Select and Start, nothing else
constexpr std::uint32_t k_start = 0x0800;
constexpr std::uint32_t k_west = 0x0010;
constexpr std::uint32_t k_drop = 0x0080;
constexpr std::int16_t k_command_lifted = 154;
constexpr std::uint8_t k_device_missing = 255;
constexpr int k_warning_sound = 166;
constexpr int k_refused_sound = 120;
constexpr int k_centre_pan = 128;
/// Object keys from 20 up are dropped items (actor k's item has key k + 20).
constexpr std::int32_t k_item_key_base = 20;
constexpr int k_most_placed_items = 4;

std::uint8_t device_type(int port) { return sov_input_ports()[port].published_sample.device_type; }

bool present(const FieldActor& actor) { return actor.presence != field_actor_free; }

// Port 1's held buttons as logic reads them, without the stick.
std::uint32_t port1_buttons(void) {
    const std::uint32_t held = sov_input_ports()[0].published_sample.held_buttons;
    // Swaps the two bytes of the held buttons before the mapping, so that 0x0F09 becomes 0x090F.
    return pad_game_buttons(((held & 0xFFu) << 8) | (held >> 8));
}

bool soft_reset(void) {
    // Compares the whole word, so one more held button, as in 0x091F, prevents the reset.
    if (port1_buttons() != k_soft_reset) return false;
    g_pending_game_state = GAME_STATE_RETURN_TO_TITLE;
    field_stop_pad_motors();
    sov_sound_resume(0);
    field_fade_song(0, 60, 127);
    return true;
}

// Gathers the states in which the open field must not react to the pads: mode bits on the first
// actor, one of the first three actors in the lifted command, text in slot 0, or another panel,
// prompt, menu or party reload under way.
bool field_busy(void) {
    if ((g_field_actors[0].control & field_control_mode_mask) != 0) return true;
    for (int i = 0; i < 3; ++i)
        if (present(g_field_actors[i]) && g_field_actors[i].command == k_command_lifted) return true;
    return field_text_get_status(0) != -1 || g_field_timed_panel_active != 0 || g_field_dialog_screen_mode != 0 ||
           g_field_return_to_title_prompt_state != 0 || g_field_item_drop_menu_open != 0 ||
           field_party_reload_pending() != 0;
}

void store_device_types(void) {
    g_field_menu_controller_types[0] = device_type(0);
    g_field_menu_controller_types[1] = device_type(1);
}

bool menu_requested(void) {
    const bool second = field_second_player_active();
    // With the menu locked only Start counts, and not during a scene fade; otherwise the west
    // button works too. The inputs are compared whole, so Start and west pressed together (0x0810)
    // request nothing. The second pad is heard only while a second player is active.
    if (g_field_menu_locked != 0) {
        if (field_is_scene_fading()) return false;
        return g_pad_input == k_start || (second && g_pad_input_inject == k_start);
    }
    return g_pad_input == k_west || g_pad_input == k_start ||
           (second && (g_pad_input_inject == k_start || g_pad_input_inject == k_west));
}

bool hp_low(const FieldObjectState& state) {
    // Low means under a quarter and not zero: with a maximum of 100, 24 HP gives 96 and warns,
    // while 25 gives 100 and does not.
    return state.current_hp != 0 && state.current_hp * 4u < state.maximum_hp;
}

void try_item_drop(void) {
    // Unlike the menu test this masks a single bit, so other buttons may be down at the same time.
    if ((g_pad_input & k_drop) == 0 || g_field_item_drop_enabled == 0) return;
    int placed = 0;
    // A slot counts only if its actor is present, since the key alone does not show that the slot
    // is in use.
    for (int i = 0; i < field_actor_count; ++i)
        if (present(g_field_actors[i]) && g_field_object_states[i].key >= k_item_key_base) ++placed;
    if (placed > k_most_placed_items)
        field_play_sound(k_refused_sound, k_centre_pan);
    else
        field_open_item_drop_menu();
}

}  // namespace

bool field_second_player_active(void) {
    const SavedGameLayout* game = g_saved_game_ctx;
    if (game == nullptr) return false;
    const FieldCharacterRecord& second = game->characters[1];
    // A second character needs both the pad-controlled flag and a non-empty name.
    return second.info.kind.pad_controlled != 0 && second.name[0] != 0;
}

void field_play_low_hp_warning(void) {
    if (g_field_active_group == 0) return;
    // The low five bits of the frame counter give a 32-frame cycle; the first character is tested
    // at 0 and the second at 16, so their beeps never fall on the same frame.
    const std::uint32_t phase = g_frame_counter & 31;
    if (phase == 0 && hp_low(g_field_object_states[0])) field_play_sound(k_warning_sound, k_centre_pan);
    if (phase == 16 && (g_field_actors[1].control & field_control_mode_mask) == 0 &&
        hp_low(g_field_object_states[1]))
        field_play_sound(k_warning_sound, k_centre_pan);
}

void field_process_input(FieldRenderHalf* render) {
    if (g_field_modal_state != 0) return;
    if (soft_reset()) return;
    if (g_field_interaction_active != 0) {
        // Marks the routes stale on each frame of the interaction; the first frame that gets past
        // this test refreshes them once.
        g_field_party_routes_stale = 1;
        return;
    }
    if (g_field_party_routes_stale != 0) {
        g_field_party_routes_stale = 0;
        field_refresh_party_routes();
    }
    if (g_field_text_session_active != 0) {
        field_update_text_session(render);
        return;
    }
    if (field_busy()) return;
    // A pad counts as lost when its stored type was present and the current one is 255. Busy
    // frames return before the types are stored, so a pad pulled out during one is still noticed
    // afterwards.
    for (int p = 0; p < 2; ++p)
        if (g_field_menu_controller_types[p] != k_device_missing && device_type(p) == k_device_missing)
            field_run_menu();
    if (cdrom_get_error_status() != 0) {
        g_field_text_session_cd_error = 1;
        field_stop_pad_motors();
        field_begin_text_session();
        return;
    }
    // Must follow the comparison above, which would otherwise see the current types on both sides
    // and never find a lost pad.
    store_device_types();
    if (menu_requested()) field_run_menu();
    field_play_low_hp_warning();
    try_item_drop();
}
