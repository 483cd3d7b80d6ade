// Frame services of the actor runtime: the return-to-title prompt's update and closing fade, the
// game-over transition, the dialog screens' opening, update and closing, and the delayed restart
// of the field song.
#include "overlays/field/runtime/field_frame_services.h"

#include "cd/cd_queue.h"
#include "main/audio/sound_calls.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_progression.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_battle_results.h"
#include "overlays/field/ui/field_menu_runs.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_return_prompt.h"
#include "overlays/field/world/field_camera.h"
#include "overlays/secondary_entries.h"

namespace {

// Used for the early seek and for the later load; both have to name the same resource, or the seek
// would prepare the wrong place on the disc.
constexpr std::int32_t k_gover_resource = 10;
/// Matches the fade to black, so the game-over program is entered on a dark screen.
constexpr std::int32_t k_gover_frames = 60;
constexpr std::int32_t k_gover_fade_ticks = 120;
constexpr int k_prompt_close_frames = 8;
constexpr std::int32_t k_idle_stance = 18;

// The scratch is reset before the windows are drawn and the immediate cache is uploaded after
// them. Both callers test again that their screen is still open before drawing.
void draw_dialog_frame(FieldRenderHalf* half) {
    field_text_reset_scratch();
    field_draw_dialog_windows(half);
    field_text_upload_immediate_cache();
}

/// A party member returns to its field stance; the idle command finishes the party reload.
void stand_idle(int m) {
    // The same index selects the actor and its object state. The sequence, mode and play-once bits
    // are cleared before the stance restarts, so that it does not start under the settings of the
    // previous animation.
    FieldActor& actor = g_field_actors[m];
    actor.command = FIELD_ACTOR_COMMAND_IDLE_AFTER_RELOAD;
    g_field_object_states[m].movement &= ~field_movement_sequence;
    actor.control &= ~(field_control_mode_mask | field_control_play_once);
    field_restart_actor_stance(&actor, k_idle_stance);
}

}  // namespace

void field_open_return_to_title_prompt(void) {
    field_reset_input_repeat();
    field_setup_return_to_title_prompt();
}

// Only value 0 opens the prompt; other values are ignored.
void field_request_return_to_title(std::int32_t command_value) {
    if (command_value == 0) field_open_return_to_title_prompt();
}

void field_update_return_to_title_prompt(FieldRenderHalf* render_half) {
    if (g_field_return_to_title_prompt_state == 0) return;
    // With a delay of 3, two calls only count, the third sets the default fade target, and the
    // prompt is first handled on the fourth.
    if (g_field_return_to_title_prompt_delay != 0) {
        if (--g_field_return_to_title_prompt_delay == 0) field_set_default_fade_target();
        return;
    }
    // Handling the prompt may close it, hence the second test of the state before drawing.
    field_handle_return_to_title_prompt();
    if (g_field_return_to_title_prompt_state != 0) draw_dialog_frame(render_half);
}

// Leaves the prompt's state word as it is; only the fade, the text windows and the menu lock
// change here.
void field_begin_return_to_title_prompt_close(void) {
    field_set_fade_target(0, 0, 0, k_prompt_close_frames);
    field_text_reset_windows();
    g_field_menu_locked = 0;
}

void field_begin_gover_transition(std::int32_t image_resource_index, std::int32_t music_resource_index,
                                  std::int32_t audio_clip_index) {
    // A running countdown makes a further request do nothing, so the first request's image, music
    // and clip are kept and the fade is not restarted.
    if (g_field_gover_load_countdown != 0) return;
    g_field_gover_image_resource_id = image_resource_index;
    g_field_gover_music_resource_id = music_resource_index;
    g_field_gover_audio_clip_id = audio_clip_index;
    field_reset_actor_resources();
    field_set_fade_target(0, 0, 0, k_gover_frames);
    // Queued now so that the drive can move to the program while the screen is still fading.
    cdrom_queue_seek(k_gover_resource);
    g_field_gover_load_countdown = k_gover_frames;
    sov_sound_fade_song_volume(0, k_gover_fade_ticks, 0);
    sov_sound_fade_all_effects_volume(k_gover_fade_ticks, 0);
}

void field_update_gover_load(void) {
    // Zero means that no transition is pending, and it is tested before the decrement so that the
    // counter cannot drop below it. Starting from 60, 59 calls only count and the 60th loads the
    // program.
    if (g_field_gover_load_countdown == 0 || --g_field_gover_load_countdown != 0) return;
    field_stop_pad_motors();
    // The program must be in memory before its entry is called on the next line.
    field_stream_secondary_overlay(k_gover_resource);
    sov_native_gover_entry(g_field_render_context, g_field_gover_image_resource_id, g_field_gover_music_resource_id,
                           g_field_gover_audio_clip_id);
    // Reached once the game-over program has returned.
    field_reset_actor_resources();
}

void field_close_dialog_screen(void) {
    field_restore_fade_target();
    field_text_reset_windows();
    g_field_dialog_screen_mode = FIELD_DIALOG_NONE;
    // Covers the first two player records, and of these only one whose head has bit 0 set;
    // otherwise the actor keeps its command.
    for (int m = 0; m < 2; ++m)
        if ((g_field_player_records[m].head & 1) != 0) stand_idle(m);
    field_restore_default_action_animation_mappings();
    g_field_menu_locked = 0;
    field_camera_select_scroll_limits();
}

void field_show_battle_results(void) {
    field_reset_input_repeat();
    // A duel leaves before the merging of items and the ability progression, so it brings neither.
    if (g_field_duel_mode != 0) {
        field_set_default_fade_target();
        field_open_duel_results();
        return;
    }
    field_merge_dialog_items();
    field_advance_ability_progression();
    // A skipped screen still keeps its gains, since the items and progression were applied above;
    // only the fade and the window are left out.
    if (field_skip_battle_results() != 0) return;
    field_set_default_fade_target();
    if (g_field_duel_mode != 0)
        field_open_duel_results();
    else
        field_open_battle_results();
}

void field_update_dialog_runtime(FieldRenderHalf* render_half) {
    if (g_field_dialog_screen_mode == FIELD_DIALOG_NONE) return;
    // The input may close the screen, so the mode is tested again before drawing.
    field_update_battle_results_input();
    if (g_field_dialog_screen_mode != FIELD_DIALOG_NONE) draw_dialog_frame(render_half);
}

void field_update_audio_timer(void) {
    // Zero means that no restart is pending. A timer of n restarts the song on the nth call and
    // then stays at zero, so the restart happens once.
    if (g_field_audio_timer == 0 || --g_field_audio_timer != 0) return;
    fade_out_current_song();
    field_play_song();
    field_fade_song(0, 1, g_field_song_volume);
}
