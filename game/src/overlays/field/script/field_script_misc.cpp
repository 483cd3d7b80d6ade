// The miscellaneous commands of opcode 0x44: one argument each, most handing it to a service of the
// field's actors, scene, audio, records or screens, a few writing the result variable.
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "core/game_diagnostic.h"
#include "main/audio/sound_calls.h"
#include "main/game_state.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/script/field_script_ops.h"

// A value scripts can set and nothing reads.
std::int32_t g_script_unused_value = 0;

namespace {

constexpr std::int32_t k_land_diagnostic = 44;
constexpr std::int32_t k_bad_land = 1;
// Valid lands are 0 to 63.
constexpr std::int32_t k_land_count = 64;
constexpr std::int32_t k_weekdays = 6;
// Or-ed into the runtime's scene_entry, so the entry value in the other bits is kept.
constexpr std::uint32_t k_second_song_entry = 0x8000u;
constexpr std::int32_t k_title_scene = 0xfffe;

using MiscCommand = void (*)(std::int32_t argument, std::int32_t actor);

// Writes to the owner of the running script, so a command's answer reaches the script as a
// variable it can test in its next instructions.
void result(std::int32_t value) { field_write_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, value); }
// Null while no saved game is attached; the functions here test it before they write.
SavedGameLayout* game(void) { return g_field_game_state; }

// Without a game, or with a land outside 0 to 63, it does nothing and reports nothing, unlike
// set_current_land.
void set_land_cleared(std::int32_t land) {
    if (game() == nullptr || land < 0 || land >= k_land_count) return;
    game()->lands[land].flags.cleared = 1;
}

// Records the second song in scene_entry before starting it. Without a runtime only the note is
// skipped and the song call is still made.
void play_second_song(void) {
    if (g_field_runtime != nullptr)
        g_field_runtime->scene_entry = static_cast<std::int32_t>(static_cast<std::uint32_t>(g_field_runtime->scene_entry) | k_second_song_entry);
    field_play_second_song();
}

// Screen sequences read their steps from the runtime context's words: only a word inside it is
// handed over.
void open_screen_sequence(std::int32_t word) {
    // The argument counts 32-bit words, not bytes: 9 points 36 bytes into the context, where the
    // command parameter block starts.
    constexpr std::int32_t k_words = static_cast<std::int32_t>(sizeof(FieldRuntimeContext) / 4);
    if (g_field_runtime == nullptr || word < 0 || word >= k_words)
        return sov_native_note_undefined_path("misc command 12: a screen sequence outside the runtime context");
    field_open_gosub_screen_sequence(reinterpret_cast<const std::int32_t*>(g_field_runtime) + word);
}

void set_current_land(std::int32_t land) {
    if (land < k_land_count) g_current_land = static_cast<std::uint16_t>(land);
    else record_game_diagnostic(FIELD_SCRIPT_DIAGNOSTIC, k_bad_land, k_land_diagnostic, land);
}

void next_weekday(void) {
    if (game() == nullptr) return;
    // Counts 0 to 5 and wraps, so 5 is followed by 0.
    game()->control.weekday = static_cast<std::uint16_t>((game()->control.weekday + 1) % k_weekdays);
}

// Resets the current land first, then opens the carda screen, and only then calls the four-value
// script op with the title scene. That op is called directly as a function, so no byte code has to
// supply its operands.
void back_to_title(void) {
    g_current_land = 0;
    field_open_carda(0);
    field_script_op_85(k_title_scene, 0, 0, 0);
}

// The position in the table is the subcommand number that scripts store, so entries must not be
// moved or removed; the empty ones at 40, 48 and 49 hold their places. Each entry gets the raw
// argument and the actor resolved from it, and uses whichever suits it: 3 stops the actor numbered
// by the raw argument, while 64 stops the resolved one.
constexpr MiscCommand k_misc[] = {
    [](std::int32_t a, std::int32_t) { field_request_return_to_title(a); },
    [](std::int32_t a, std::int32_t) { field_start_timed_panel(a); },
    [](std::int32_t a, std::int32_t) { field_set_game_flag(a); },
    [](std::int32_t a, std::int32_t) { field_stop_actor(a); },
    [](std::int32_t a, std::int32_t) { field_play_effect_animation(a, 1); },
    [](std::int32_t a, std::int32_t) { field_play_effect_animation(a, 0); },
    [](std::int32_t a, std::int32_t) { set_land_cleared(a); },
    [](std::int32_t a, std::int32_t) { field_control_animation(0, a, 0, 2); },
    [](std::int32_t a, std::int32_t) { field_control_animation(0, a, -1, 4); },
    [](std::int32_t, std::int32_t) { field_stop_second_song(); },
    [](std::int32_t a, std::int32_t) { field_run_zukan(a); },  // 10
    [](std::int32_t a, std::int32_t) { field_run_menu_op(a); },
    [](std::int32_t a, std::int32_t) { open_screen_sequence(a); },
    [](std::int32_t a, std::int32_t) { field_create_item_from_gosub(a); },
    [](std::int32_t, std::int32_t) { play_second_song(); },
    [](std::int32_t a, std::int32_t) { field_unlock_land_artifact(a); },
    [](std::int32_t a, std::int32_t) { field_leave_party(a); },
    [](std::int32_t, std::int32_t actor) { field_stop_actor_script(actor, 0); },
    [](std::int32_t a, std::int32_t) { result(field_get_item_count(a)); },
    [](std::int32_t a, std::int32_t) { field_receive_item(a); },
    [](std::int32_t a, std::int32_t) { field_consume_item(a); },  // 20
    [](std::int32_t a, std::int32_t) { result(field_get_land_state(a)); },
    [](std::int32_t, std::int32_t actor) { field_toggle_actor_hidden(actor); },
    [](std::int32_t, std::int32_t actor) { field_start_actor_turn(actor); },
    [](std::int32_t a, std::int32_t) { result(field_add_stored_companion(a)); },
    [](std::int32_t, std::int32_t) { result(field_release_stored_companion()); },
    [](std::int32_t, std::int32_t actor) { field_set_actor_record_script_only(actor, 2); },
    [](std::int32_t a, std::int32_t) { field_start_interaction(128, a & 0xffff); },
    [](std::int32_t a, std::int32_t) { field_control_animation(1, a, 0, 2); },
    [](std::int32_t a, std::int32_t) { field_control_animation(1, a, -1, 1); },
    [](std::int32_t a, std::int32_t) { field_control_animation(2, a, 0, 2); },  // 30
    [](std::int32_t a, std::int32_t) { field_control_animation(2, a, -1, 1); },
    [](std::int32_t a, std::int32_t) { field_set_node_enabled(a, 1); },
    [](std::int32_t a, std::int32_t) { field_set_node_enabled(a, 0); },
    [](std::int32_t a, std::int32_t) { result(field_add_template_item(a)); },
    [](std::int32_t, std::int32_t actor) { field_golem_select_logic_cell(actor); },
    [](std::int32_t a, std::int32_t) { field_golem_publish_logic_cell(a); },
    [](std::int32_t a, std::int32_t) { field_raise_companion_intensity(a); },
    [](std::int32_t a, std::int32_t) { field_discard_item(a); },
    [](std::int32_t, std::int32_t) { field_stop_non_script_actors(); },
    [](std::int32_t, std::int32_t) {},  // 40
    [](std::int32_t a, std::int32_t) { field_unlock_encyclopedia_entry(static_cast<std::uint32_t>(a)); },
    [](std::int32_t a, std::int32_t) { field_open_carda(a); },
    [](std::int32_t a, std::int32_t) { field_set_script_var(0, static_cast<std::uint32_t>(a), 1); },
    [](std::int32_t, std::int32_t actor) { field_clear_actor_record_script_only(actor); },
    [](std::int32_t a, std::int32_t) { result(field_get_stored_companion_status(a)); },
    [](std::int32_t a, std::int32_t) { field_rename_stored_companion(a); },
    [](std::int32_t a, std::int32_t) { field_set_pixel_lookup(a); },
    [](std::int32_t, std::int32_t) {},
    [](std::int32_t, std::int32_t) {},
    [](std::int32_t a, std::int32_t) { g_field_item_drop_enabled = a; },  // 50
    [](std::int32_t a, std::int32_t) { g_field_pair_indicators_disabled = a; },
    [](std::int32_t, std::int32_t) { result(field_find_nearest_faced_item()); },
    [](std::int32_t a, std::int32_t) { field_control_sequence(a, 0); },
    [](std::int32_t a, std::int32_t) { field_control_sequence(a, 1); },
    [](std::int32_t a, std::int32_t) { field_show_timed_text(a); },
    [](std::int32_t, std::int32_t actor) { field_battle_defeat_record(actor); },
    [](std::int32_t a, std::int32_t) { result(field_receive_money(a)); },
    [](std::int32_t a, std::int32_t) { result(field_spend_money(static_cast<std::uint32_t>(a))); },
    [](std::int32_t a, std::int32_t) { set_current_land(a); },
    [](std::int32_t, std::int32_t) { next_weekday(); },  // 60
    [](std::int32_t a, std::int32_t) { g_field_hide_actor_panels = a; },
    [](std::int32_t a, std::int32_t) { field_open_shop_mode_0(a); },
    [](std::int32_t, std::int32_t) { field_cache_inventory_values(); },
    [](std::int32_t, std::int32_t actor) { field_stop_actor(actor); },
    [](std::int32_t, std::int32_t) { field_apply_pending_region_effects(); },
    [](std::int32_t, std::int32_t) { field_begin_scene_fade_out(); },
    [](std::int32_t a, std::int32_t) { field_set_pixel_lookup(a); },
    [](std::int32_t a, std::int32_t) { g_field_duel_mode = a; },
    [](std::int32_t, std::int32_t) { sov_sound_stop_song(0); },
    [](std::int32_t, std::int32_t) { sov_sound_release_all_effects(); },  // 70
    [](std::int32_t a, std::int32_t) { field_reset_party_to_level(a); },
    [](std::int32_t a, std::int32_t) { field_apply_pet_level_ups(a); },
    [](std::int32_t a, std::int32_t) { g_script_unused_value = a; },
    [](std::int32_t a, std::int32_t) { field_script_wait(static_cast<std::uint32_t>(a)); },
    [](std::int32_t a, std::int32_t) {
        // Publishes the argument as a result list of one value, so the count and the first slot
        // have to be set together; the other 15 slots keep what they held.
        g_gosub_result_count = 1;
        g_gosub_result_values[0] = a;
    },
    [](std::int32_t a, std::int32_t) {
        // Replaces the amount outright, where commands 57 and 58 go through the receive and spend
        // services and return a result.
        if (game() != nullptr) game()->money = static_cast<std::uint32_t>(a);
    },
    [](std::int32_t, std::int32_t) { back_to_title(); },
    [](std::int32_t, std::int32_t) { field_start_new_world(); },
};
// Catches an entry added or lost, which would shift the number of every later command. Two entries
// swapped would still pass.
static_assert(sizeof k_misc / sizeof k_misc[0] == 79, "miscellaneous commands 0 to 78");

}  // namespace

// Numbers outside 0 to 78 are ignored without a report. The actor is resolved for every command,
// including those that take only the argument. Subcommand 18 with argument 5, for example, asks
// for the count of item kind 5 and writes it to the result variable.
void field_script_misc_command(std::int32_t subcommand, std::int32_t argument) {
    if (subcommand < 0 || subcommand >= static_cast<std::int32_t>(sizeof k_misc / sizeof k_misc[0])) return;
    k_misc[subcommand](argument, field_script_or_owner(argument));
}

// Rewrites the saved game in place. The clearing has to come before the starting values, because
// control lies in the cleared range and its artifact count would be lost otherwise.
void field_start_new_world(void) {
    SavedGameLayout* saved = game();
    if (saved == nullptr) return;
    saved->options.game_cleared = 1;
    saved->options.world_select_pending = 1;
    std::memset(saved->words, 0, sizeof saved->words);
    // The size is the distance from control to characters, so whatever the layout places between
    // them is zeroed too, while characters and everything after it are left alone. A field
    // inserted before characters joins the reset.
    std::memset(&saved->control, 0, offsetof(SavedGameLayout, characters) - offsetof(SavedGameLayout, control));
    // Matches land 0 below, the one land given an obtained artifact, with order 1.
    saved->control.artifact_count = 1;
    // Sets bit 28 and leaves the other bits of the word as they are at this point.
    saved->flag_bits[0] |= 1u << 28;
    // Gives every land the same cell value, including land 0 and those marked cleared below.
    for (FieldLandRecord& land : saved->lands) land.cell = 0xff;
    saved->lands[0].flags.artifact_obtained = 1;
    saved->lands[0].flags.cleared = 1;
    saved->lands[0].artifact_order = 1;
    // These seven are cleared without an obtained artifact, so the artifact count stays 1.
    // Together with land 0, eight lands are set as cleared here.
    for (const int land : {1, 2, 3, 4, 5, 6, 32}) saved->lands[land].flags.cleared = 1;
}
