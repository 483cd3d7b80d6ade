// The return-to-title prompt and the snapshots of the saved game that a continue goes back to.
#include "overlays/field/ui/field_return_prompt.h"

#include <cstring>

#include "common/script_shared_globals.h"
#include "main/audio/sound_calls.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/runtime/field_frame_services.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_battle_results.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_player_icons.h"

namespace {

constexpr int k_centre_pan = 128;
constexpr int k_open_sound = 185, k_confirm_sound = 126, k_move_sound = 125;
constexpr std::uint32_t k_confirm = 0x0A20;  ///< Cross, L3 or Start
constexpr std::uint32_t k_moves = 0xF100;    ///< Select or a direction
constexpr std::int32_t k_to_title = 2;       ///< pending game state: the title screen
constexpr std::uint8_t k_full_gauge = 255;
constexpr std::uint8_t k_no_portrait = 255;
constexpr std::uint32_t k_hp_mask = 0xFFFFFF;

// The saved game as it stood at the first retry snapshot after `field_mark_entrance`; later retry
// snapshots leave it alone until the next mark.
std::uint8_t s_field_entrance_snapshot[SAVED_GAME_SNAPSHOT_BYTES];
std::uint8_t s_field_entrance_pending;
std::uint32_t s_field_entry_hp[3];
// Where the last choice text ended, shared by `sov_native_return_choices` and
// `sov_native_return_choices_text`.
std::uint8_t* return_choices_cursor;

SavedGameLayout& game(void) { return g_saved_game.layout; }

std::uint8_t* coordinate_panel(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y, std::int32_t,
                               FieldMenuElement*) {
    return field_draw_coordinate_panel(ot, cursor, x, y);
}

// Refills the three party slots. The scene's entry HP is kept only for a retry with the no-healing
// switch on, because it belongs to the scene's start and not to the entrance.
void restore_hp(bool from_entrance) {
    const bool keep_entry_hp = !from_entrance && sov_native_switch(SOV_SWITCH_CONTINUE_WITHOUT_HEALING) != 0;
    for (int k = 0; k < 3; ++k) {
        FieldObjectState& state = g_field_object_states[k];
        // The low 24 bits hold the HP. With a maximum of 100, a kept entry HP of 40 gives 40,
        // while 0 or 120 gives the full 100.
        std::uint32_t hp = state.maximum_hp & k_hp_mask;
        // A character that was down when the scene began comes back at full HP all the same.
        if (keep_entry_hp && s_field_entry_hp[k] != 0 && s_field_entry_hp[k] < hp) hp = s_field_entry_hp[k];
        state.current_hp = hp;
        // Keeps the top byte of `hp_display`, whose bit 31 the pause screen tests as a flag.
        state.hp_display = (state.hp_display & ~k_hp_mask) | hp;
        if ((g_field_player_records[k].head & 1) != 0) state.technique_gauge = k_full_gauge;
    }
}

void continue_play(void) {
    const bool from_entrance = sov_native_switch(SOV_SWITCH_CONTINUE_FROM_ENTRANCE) != 0;
    std::memcpy(g_saved_game.bytes, from_entrance ? s_field_entrance_snapshot : g_field_retry_snapshot,
                SAVED_GAME_SNAPSHOT_BYTES);
    // Has to follow the copy, which overwrites the count with the snapshot's. A count of -1 is
    // left as it is.
    if (game().retry_count != -1) ++game().retry_count;
    field_stop_pad_motors();
    field_rebuild_party_actions(0);
    if (from_entrance) {
        for (FieldPlayerRecord& record : g_field_player_records) {
            record.resource_id = 0;
            record.portrait_index = k_no_portrait;
        }
        std::uint32_t location;
        // Copies the raw four bytes of the location; the cast then keeps the low 16 bits as the
        // land, so 0x00030012 gives 0x0012.
        std::memcpy(&location, &game().location, sizeof location);
        g_current_land = static_cast<std::uint16_t>(location);
        // Going back to the entrance may mean another scene, so the parameters come from the game
        // just restored. A plain retry uses the pending scene globals instead.
        field_set_scene_parameters(game().scene_id, game().object_id, static_cast<int>(game().spawn.id),
                                   game().music_id, game().sound_bank_id, game().secondary_music_id);
    } else {
        field_set_scene_parameters(g_field_pending_scene_id, g_field_pending_object_id, g_field_pending_spawn_id,
                                   g_field_pending_music_id, g_field_pending_sound_bank_id,
                                   g_field_pending_secondary_music_id);
    }
    restore_hp(from_entrance);
}

void take_input(void) {
    // Input is ignored while the windows are moving, so a confirm cannot be taken in the middle of
    // opening or closing.
    if (field_menu_elements_animating()) return;
    if ((g_pad_input & k_confirm) != 0) {
        field_play_sound(k_confirm_sound, k_centre_pan);
        field_close_menu_elements();
        field_begin_return_to_title_prompt_close();
    } else if (sov_native_switch(SOV_SWITCH_NO_CONTINUE) != 0) {
        // Holds the choice on return to title, so a later confirm cannot lead to `continue_play`.
        g_field_return_to_title_choice = 1;
    } else if ((g_pad_input & k_moves) != 0) {
        field_play_sound(k_move_sound, k_centre_pan);
        // With two choices, any direction or Select simply flips between 0 and 1.
        g_field_return_to_title_choice ^= 1;
    }
}

}  // namespace

void field_setup_return_to_title_prompt(void) {
    field_reset_menu_elements();
    field_play_sound(k_open_sound, k_centre_pan);
    field_claim_dialog_window(32, 48, 256, 48, coordinate_panel);
    field_claim_dialog_window(80, 128, 160, 34, sov_native_return_choices);
    // Picks the label lines that `coordinate_panel` draws; the icons it shows are uploaded further
    // down.
    field_select_coordinate_labels();
    sov_sound_release_all_effects();
    g_field_return_to_title_prompt_delay = FIELD_RETURN_PROMPT_DELAY;
    g_field_return_to_title_prompt_state = FIELD_RETURN_PROMPT_SHOWN;
    g_field_return_to_title_choice = sov_native_switch(SOV_SWITCH_NO_CONTINUE) != 0 ? 1 : 0;
    field_upload_player_icons();
    for (FieldPlayerRecord& record : g_field_player_records) record.revive_delay = 0;
}

void field_handle_return_to_title_prompt(void) {
    // Menu element 0 stands for the whole prompt: input is taken until it is free, and only then
    // does the countdown run.
    if ((g_field_menu_elements[0].attr & 7) != FIELD_MENU_FREE) {
        take_input();
        return;
    }
    // The windows have closed: a few frames for the fade to black to begin, then the choice.
    if (--g_field_return_to_title_prompt_state != 0) return;
    if (g_field_return_to_title_choice != 0) {
        // The countdown has just reached 0; setting it back to 1 keeps the prompt's state non-zero
        // while the change to the title is pending. Another call would count down to 0 again and
        // repeat the same request.
        g_field_return_to_title_prompt_state = 1;
        g_pending_game_state = k_to_title;
        return;
    }
    continue_play();
}

std::uint8_t* sov_native_return_choices(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y, std::int32_t,
                                        FieldMenuElement*) {
    // Set before drawing, so the cursor comes back unchanged if no text is drawn.
    return_choices_cursor = cursor;
    field_draw_return_to_title_choices(ot, cursor, x, y);
    return return_choices_cursor;
}

std::uint8_t* sov_native_return_choices_text(std::uint8_t* cursor, OT_TYPE* ot, const std::uint8_t* text,
                                             std::int32_t color, std::int32_t x, std::int32_t y, std::int32_t flags) {
    return_choices_cursor = field_draw_text(cursor, ot, text, color, x, y, flags);
    return return_choices_cursor;
}

// Only sets a flag; the entrance copy itself is made by the next `field_save_retry_snapshot`.
void field_mark_entrance(void) { s_field_entrance_pending = 1; }

void field_save_retry_snapshot(void) {
    std::memcpy(g_field_retry_snapshot, g_saved_game.bytes, SAVED_GAME_SNAPSHOT_BYTES);
    // Clearing the flag after the copy makes it happen once per mark, so retry snapshots of later
    // scenes do not replace the entrance.
    if (s_field_entrance_pending == 1) {
        std::memcpy(s_field_entrance_snapshot, g_saved_game.bytes, SAVED_GAME_SNAPSHOT_BYTES);
        s_field_entrance_pending = 0;
    }
    // Taken from the live object states at the same moment as the snapshot, for `restore_hp` to
    // use on a retry.
    for (int k = 0; k < 3; ++k) s_field_entry_hp[k] = g_field_object_states[k].current_hp;
}
