#include "demo/field/walk_steps.h"

#include "demo/demo_steps.h"
#include "demo_field.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_town.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "main/game_state.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"

namespace demo_play {

namespace {

// Below the villager and behind the town's people and their furniture's blocks: nothing stands
// on this row.
constexpr int k_open_row_z = demo_disc::k_demo_town_row_z;
// Pad reads the leader's place stays the same before a walk counts as stopped.
constexpr int k_still_reads = 20;

int leader_z(void) { return g_field_actors[0].z / 256; }
bool free_in_room(void) {
    return g_field_entry_scene == demo_field::k_second_room_scene && g_field_modal_state == FIELD_MODAL_NONE &&
           g_field_interaction_active == 0;
}
bool on_open_row(void) { return free_in_room() && leader_z() <= k_open_row_z; }
bool behind_stone(void) { return free_in_room() && leader_z() >= behind_stone_z(); }

// The leader walked on and has come to a stop.
int s_still = 0;
std::int32_t s_last_x = -1;
bool stopped(void) {
    const std::int32_t x = g_field_actors[0].x;
    s_still = x == s_last_x ? s_still + 1 : 0;
    s_last_x = x;
    if (s_still < k_still_reads) return false;
    s_still = 0;
    s_last_x = -1;
    return true;
}
bool stopped_or_past_stone(void) { return stopped() || leader_x() >= demo_disc::k_demo_save_stone.x + 40; }

const Step k_steps[] = {
    {.name = "walls: down to the open row", .buttons = CONTROLLER_DOWN, .over = on_open_row, .limit = 1000},
    {.name = "walls: right into the wall", .buttons = CONTROLLER_RIGHT, .over = stopped, .limit = 2000,
     .snapshot = "right_wall"},
    {.name = "walls: left into the wall", .buttons = CONTROLLER_LEFT, .over = stopped, .limit = 2000,
     .snapshot = "left_wall"},
    {.name = "stone: up behind it", .buttons = CONTROLLER_UP, .over = behind_stone, .limit = 1000},
    {.name = "stone: along behind it", .buttons = CONTROLLER_RIGHT, .over = stopped_or_past_stone, .limit = 1000,
     .snapshot = "behind_stone"},
};

}  // namespace

const Step* walk_steps(void) { return k_steps; }
int walk_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }
int behind_stone_z(void) { return demo_disc::k_demo_save_stone.z + 16; }

}  // namespace demo_play
