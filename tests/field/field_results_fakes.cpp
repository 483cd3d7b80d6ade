#include "field_results_fakes.h"

#include <cstring>
#include <string>

#include "common/script_shared_globals.h"
#include "field_interface_fakes.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/field_progression.h"
#include "overlays/field/text/field_menu_windows.h"

namespace results_fakes {
namespace {
State s_state;
void note(const std::string& entry) { interface_fakes::world().log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }
}  // namespace

State& state(void) { return s_state; }

// The interface reset comes first, then this set's own state and the globals. Tests that need a
// switch on must hold it after this call, which puts every switch back to 0.
void reset(void) {
    interface_fakes::reset();
    s_state = State{};
    std::memset(&g_saved_game, 0, sizeof g_saved_game);
    // Code going through the context pointer and tests writing g_saved_game.layout then work on
    // the same memory.
    g_saved_game_ctx = &g_saved_game.layout;
    field_reset_menu_elements();
    for (int s = 0; s < SOV_SWITCH_COUNT; ++s) sov_native_switch_hold(s, 0);
    g_field_progression_unlock_count = 0;
    // Rules asking for ability 0, which nobody knows: none applies until a test writes one.
    std::memset(g_field_ability_unlock_rules, 0, sizeof g_field_ability_unlock_rules);
    std::memset(g_field_technique_unlock_rules, 0, sizeof g_field_technique_unlock_rules);
    g_field_dialog_item_count = 0;
    g_field_duel_mode = 0;
    g_field_last_actor_multi_image = 0;
    // A delay or countdown left above zero by one test would otherwise go on running in the next.
    g_field_return_to_title_prompt_delay = 0;
    g_field_gover_load_countdown = 0;
    g_frame_counter = 0;
}

}  // namespace results_fakes

using results_fakes::n;
using results_fakes::note;

void field_request_party_reload(std::int32_t weapon_set) { note("reload " + n(weapon_set)); }
// Answers only from the test's flag; logging a reload request doesn't raise it.
std::int32_t field_party_reload_reading(void) { return results_fakes::state().reload_reading ? 1 : 0; }
void field_begin_duel_result(void) { note("duel result"); }
void field_camera_select_scroll_limits(void) { note("scroll limits"); }
void field_select_coordinate_labels(void) { note("coordinate labels"); }
void field_rebuild_party_actions(std::int32_t refresh_only) { note("rebuild " + n(refresh_only)); }
void field_reset_actor_resources(void) { note("reset resources"); }
// Returns the sprite pointer unmoved, since no primitive is written.
std::uint8_t* field_emit_actor_portrait(std::uint8_t* sprite, OT_TYPE*, std::int32_t index, const FieldVec2s* at) {
    note("portrait " + n(index) + " " + n(at->x) + " " + n(at->y));
    return sprite;
}
// The cursor comes back unchanged, and the unnamed int isn't logged, so a test can't check it.
std::uint8_t* field_draw_number(OT_TYPE*, std::uint8_t* cursor, std::int32_t value, int, const FieldVec2s* at,
                                int flags) {
    note("number " + n(value) + " " + n(at->x) + " " + n(at->y) + " " + n(flags));
    return cursor;
}

// Sound, the disc and the game-over program.
void sov_sound_release_all_effects(void) { note("release effects"); }
// This entry and the two below begin with "fade", so a single prefix collects them in call order,
// while a longer one tells them apart.
void sov_sound_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume) {
    note("fade handle " + n(handle) + " " + n(ticks) + " " + n(volume));
}
void sov_sound_fade_all_effects_volume(std::int32_t ticks, std::int32_t volume) {
    note("fade effects " + n(ticks) + " " + n(volume));
}
void fade_out_current_song(void) { note("fade out song"); }
void field_play_song(void) { note("play song"); }
int32_t cdrom_queue_seek(int32_t resource) {
    note("seek " + n(resource));
    return 0;
}
// Returns to its caller, so a test can keep running frames after the game-over program was
// entered.
void sov_native_gover_entry(void*, int image, int music, int sound) {
    note("gover " + n(image) + " " + n(music) + " " + n(sound));
}
