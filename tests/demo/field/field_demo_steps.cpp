#include "field_demo_steps.h"

#include <cstdio>

#include "demo/save/save_predicates.h"
#include "demo_field.h"
#include "demodisc/demo_battle.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/text/field_text.h"
#include "overlays/wmap/wmap_frame_globals.h"

namespace field_demo {

namespace {

// A tap holds its buttons for this many pad reads, then releases them as long: long enough for the
// movie's skip check and the menus' debounced input.
constexpr int k_tap_reads = 8;
constexpr int k_text_closed = -1;

int leader_x(void) { return g_field_actors[0].x / 256; }

bool at_name_entry(void) { return g_game_state == GAME_STATE_NAME_ENTRY; }
bool at_world_select(void) { return g_game_state == GAME_STATE_WORLD_SELECT; }
// The world map has loaded and runs its frames (the first ones take direction buttons only).
bool on_world_map(void) { return g_game_state == GAME_STATE_WORLD_MAP && g_wmap_frame_count > 0; }
bool in_first_room(void) {
    return g_game_state == GAME_STATE_FIELD && g_field_entry_scene == demo_field::k_first_room_scene;
}
bool in_second_room(void) {
    return g_game_state == GAME_STATE_FIELD && g_field_entry_scene == demo_field::k_second_room_scene;
}
// The first room has been entered (the leader stands at its spawn) and its opening script has
// handed the party back.
bool leader_free_in_first_room(void) {
    const demo_field::Point spawn = demo_field::k_first_room_spawn;
    return in_first_room() && g_field_actors[0].x == spawn.x * 256 && g_field_actors[0].z == spawn.z * 256 &&
           g_field_interaction_active == 0;
}
// The leader stands before the villager once it is within a body's width of it.
bool before_villager(void) { return in_second_room() && leader_x() >= demo_field::k_villager.x - 28; }
// The talk window opens in slot 0 or 1 by where the speaker stands.
bool text_open(void) { return field_text_get_status(0) != k_text_closed || field_text_get_status(1) != k_text_closed; }
bool text_closed(void) { return !text_open(); }
// Pad reads that a step waits without buttons: the fade into a room and the typing of a message
// are over by then.
int s_waited = 0;
bool waited(void) {
    if (++s_waited <= 90) return false;
    s_waited = 0;
    return true;
}

// The leader walked up into the battle region and the monster's group is fighting.
bool battle_started(void) { return in_second_room() && g_field_active_group != 0; }
// The battle closed: no group fights, the runtime's battle is over and the results are gone.
bool battle_over(void) {
    return in_second_room() && g_field_active_group == 0 && !field_runtime_battle_active() && g_field_battle == nullptr;
}
// Back on the row of the spawn and the save stone.
bool on_stone_row(void) { return in_second_room() && g_field_actors[0].z / 256 <= demo_disc::k_demo_save_stone.z + 2; }
bool before_stone(void) { return in_second_room() && leader_x() <= demo_disc::k_demo_save_stone.x + 28; }
bool save_screen_listed(void) { return save_script::carda_listed(); }
bool listed_after_notice(void) { return save_script::carda_listed(); }
bool at_title(void) { return g_game_state == GAME_STATE_TITLE; }

const Step k_steps[] = {
    {"title", k_cross, true, at_name_entry, 0},
    {"name_entry", k_start, true, at_world_select, 2000},
    {"home_land", k_cross, true, on_world_map, 2000},
    {"world_map", 0, false, waited, 0, "world_map"},
    {"enter_land", k_cross, true, in_first_room, 2000},
    {"first_room", 0, false, leader_free_in_first_room, 2000},
    {"look_around", 0, false, waited, 0, "first_room"},
    {"walk_to_exit", k_right, false, in_second_room, 2000},
    {"walk_to_villager", k_right, false, before_villager, 2000, "second_room"},
    {"talk", k_cross, true, text_open, 400},
    {"read", 0, false, waited, 0, "text_window"},
    {"close_text", k_cross, true, text_closed, 600},
    {"walk_to_monster", k_up, false, battle_started, 2000, "battle"},
    {"fight", k_cross, true, battle_over, 3000},
    {"walk_back_down", k_down, false, on_stone_row, 2000},
    {"walk_to_stone", k_left, false, before_stone, 2000},
    {"talk_to_stone", k_cross, true, save_screen_listed, 1000, "save_screen"},
    {"save_cursor_to_new_save", k_down, true, save_script::carda_listed_on_new_save, 400},
    {"save_choose_new_save", k_cross, true, save_script::save_prompt_open, 400},
    {"save_answer_yes", k_left, true, save_script::save_prompt_on_yes, 400},
    {"save_write", k_cross, true, save_script::save_written, 1000},
    {"save_close_notice", k_cross, true, save_script::after_notice, 400},
    {"save_decline_overwrite", k_circle, true, save_script::no_overwrite_prompt, 400},
    {"save_listed_again", 0, false, listed_after_notice, 400},
    {"save_leave", k_circle, true, at_title, 2000},
};

}  // namespace

std::size_t step_count(void) { return sizeof k_steps / sizeof k_steps[0]; }

const Step& step(std::size_t index) { return k_steps[index]; }

std::uint16_t buttons_for(const Step& step, int read) {
    if (!step.tap) return step.buttons;
    return ((read - 1) / k_tap_reads) % 2 == 0 ? step.buttons : 0;
}

namespace {
int monster_count(void) {
    int n = 0;
    if (g_field_battle != nullptr)
        for (const FieldStatusRecord& r : g_field_battle->records) n += (r.side & 0x40) != 0 && field_status_active(r);
    return n;
}
int monster_hp(void) {
    if (g_field_battle != nullptr)
        for (const FieldStatusRecord& r : g_field_battle->records)
            if ((r.side & 0x40) != 0 && field_status_active(r) && r.state != nullptr) return static_cast<int>(r.state->current_hp);
    return -1;
}
}  // namespace

std::string describe_state(void) {
    char text[400];
    std::snprintf(text, sizeof text, "state=%u scene=%d leader=%d,%d text=%d,%d control=%x interaction=%d group=%d presence=%d pad=%x speed=%d timer=%d view=%d,%d map=%d,%d triggers=%d/%x entry=%u battle=%d monsters=%d hp=%d",
                  g_game_state, g_field_entry_scene, g_field_actors[0].x / 256, g_field_actors[0].z / 256,
                  field_text_get_status(0), field_text_get_status(1), g_field_actors[0].control, g_field_interaction_active, g_field_active_group,
                  g_field_actors[0].presence, g_field_pad_buttons, g_field_actors[0].speed_accumulator,
                  g_field_actors[0].frame_timer, g_field_view_offset_x / 256, g_field_view_offset_z / 256, g_field_player_map_position[0], g_field_player_map_position[1],
                  g_field_runtime != nullptr && g_field_runtime->trigger_table != nullptr, g_field_runtime != nullptr ? g_field_runtime->triggered_regions : 0,
                  g_field_battle_entry_state, g_field_battle != nullptr, monster_count(), monster_hp());
    return text;
}

}  // namespace field_demo
