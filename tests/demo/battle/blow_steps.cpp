#include "demo/battle/blow_steps.h"

#include <cstdlib>
#include <string>

#include "demo/battle/battle_predicates.h"
#include "demodisc/demo_battle.h"
#include "main/controller/controller_types.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"

namespace demo_play {

namespace {

using demo_disc::k_demo_monster_at;
using demo_disc::k_demo_orb_monster_at;

// The farthest a blow reaches: in depth, less than seven eighths of a monster's footprint (34
// whole units); beside it, where the blade's tip, 20 units past the hero's middle, meets the
// outline over the monster's picture, whose last column is 19 units past its middle (its first 20
// before it; the outline of a mirrored blade lies one unit further out than its picture).
constexpr int k_depth_reach = (7 * demo_disc::k_demo_monster_footprint - 1) / 8;
constexpr int k_side_reach = 20 + demo_disc::k_demo_monster_footprint / 2 - 1;
// A walker moves two units a tick: the swing a step too far stands one step back.
constexpr int k_step = 2;
// Between the two monsters: a column a body's width clear of both.
constexpr int k_gap_x = (k_demo_monster_at.x + k_demo_orb_monster_at.x) / 2;
constexpr int k_above_z = k_demo_monster_at.z + k_depth_reach;
constexpr int k_below_z = k_demo_monster_at.z - k_depth_reach;
constexpr int k_side_z = k_demo_orb_monster_at.z;
// A row clear of the monsters' bodies to walk past them on.
constexpr int k_behind_z = k_above_z + 4;

int leader_x(void) { return g_field_actors[0].x / 256; }
int leader_z(void) { return g_field_actors[0].z / 256; }
bool leader_idle(void) { return g_field_actors[0].command == 0; }

// The monster of the battle standing nearest the layout place `at` (it stays there).
int monster_at(demo_field::Point at) {
    int found = -1, best = 1 << 30;
    for (int o = 3; o < field_actor_count; ++o) {
        if (g_field_actors[o].presence == 255 || (g_field_object_states[o].group & 15) != demo_disc::k_demo_battle_group)
            continue;
        const int d = std::abs(g_field_actors[o].x / 256 - at.x) + std::abs(g_field_actors[o].z / 256 - at.z);
        if (d < best) found = o, best = d;
    }
    return found;
}
int first(void) { return monster_at(k_demo_monster_at); }
int second(void) { return monster_at(k_demo_orb_monster_at); }
int hp(int o) { return o < 0 ? -1 : static_cast<int>(g_field_object_states[o].current_hp & 0xFFFFFF); }

// Walks along x to column `x`, or along z to row `z`; arrived within a unit, or at or past it from
// one side (a blow's reach is counted from the side the hero comes from).
template <int x>
std::uint16_t toward_column(void) { return leader_x() < x ? CONTROLLER_RIGHT : CONTROLLER_LEFT; }
template <int x>
bool at_column(void) { return leader_idle() && std::abs(leader_x() - x) <= 1; }
template <int z>
std::uint16_t toward_row(void) { return leader_z() < z ? CONTROLLER_UP : CONTROLLER_DOWN; }
template <int z>
bool at_row(void) { return leader_idle() && std::abs(leader_z() - z) <= 1; }
template <int x>
bool right_to(void) { return leader_idle() && leader_x() >= x; }
template <int x>
bool left_to(void) { return leader_idle() && leader_x() <= x; }
template <int z>
bool up_to(void) { return leader_idle() && leader_z() >= z; }
template <int z>
bool down_to(void) { return leader_idle() && leader_z() <= z; }

// The hero's blade in its strike (the blow's second frame): where a blow lands or misses.
bool striking(void) { return (g_field_actors[0].animation & 0x7F) == 31 && g_field_actors[0].animation_frame == 1; }

// A blow of this step has taken hit points from the monster (what a blow takes differs by edition).
template <int (*monster)(void)>
bool hurt(void) {
    static std::string step;
    static int before = 0;
    const int m = monster();
    if (m < 0) return false;
    if (step != current_step()) {
        step = current_step();
        before = hp(m);
    }
    return hp(m) < before;
}
bool swung_short(void) { return striking(); }

constexpr int k_limit = 2000;

const Step k_steps[] = {
    // From below: into the first monster's column, up to one step short of the reach, a swing that
    // must not land, then one step closer and the blow.
    {.name = "blows: to the first monster's column", .press = toward_column<k_demo_monster_at.x>,
     .over = at_column<k_demo_monster_at.x>, .limit = k_limit},
    {.name = "blows: up to a step short", .buttons = CONTROLLER_UP, .over = up_to<k_below_z - k_step>, .limit = k_limit},
    {.name = "blows: a swing short", .buttons = k_confirm, .tap = true, .over = swung_short, .limit = 400,
     .snapshot = "blow_short"},
    {.name = "blows: one step closer", .ready = leader_idle, .buttons = CONTROLLER_UP, .over = up_to<k_below_z>,
     .limit = k_limit},
    {.name = "blows: from below", .buttons = k_confirm, .tap = true, .over = hurt<first>, .limit = 400,
     .snapshot = "blow_below"},
    // Standing close, the hero takes the first monster's slam.
    {.name = "slammed", .ready = leader_idle, .over = battle_script::hero_slammed, .limit = 3000, .snapshot = "slam"},
    // From above: through the gap between the monsters, up behind the first, over to its column and
    // down to the reach.
    {.name = "blows: to the gap", .ready = leader_idle, .press = toward_column<k_gap_x>, .over = at_column<k_gap_x>,
     .limit = k_limit},
    {.name = "blows: up behind", .buttons = CONTROLLER_UP, .over = up_to<k_behind_z>, .limit = k_limit},
    {.name = "blows: over the first monster", .press = toward_column<k_demo_monster_at.x>,
     .over = at_column<k_demo_monster_at.x>, .limit = k_limit},
    {.name = "blows: down to it", .buttons = CONTROLLER_DOWN, .over = down_to<k_above_z>, .limit = k_limit},
    {.name = "blows: from above", .buttons = k_confirm, .tap = true, .over = hurt<first>, .limit = 400,
     .snapshot = "blow_above"},
    // From the right of the second monster: up behind it, past it, down beside it, left to the reach.
    {.name = "blows: behind again", .ready = leader_idle, .buttons = CONTROLLER_UP, .over = up_to<k_behind_z>,
     .limit = k_limit},
    {.name = "blows: past the second monster", .buttons = CONTROLLER_RIGHT,
     .over = right_to<k_demo_orb_monster_at.x + k_side_reach + 8>, .limit = k_limit},
    {.name = "blows: down beside it", .press = toward_row<k_side_z>, .over = at_row<k_side_z>, .limit = k_limit},
    {.name = "blows: left to it", .buttons = CONTROLLER_LEFT, .over = left_to<k_demo_orb_monster_at.x + k_side_reach>,
     .limit = k_limit},
    {.name = "blows: from the right", .buttons = k_confirm, .tap = true, .over = hurt<second>, .limit = 400,
     .snapshot = "blow_right"},
    // From its left: round behind it into the gap, a step past the reach, then right to it.
    {.name = "blows: behind the second monster", .ready = leader_idle, .buttons = CONTROLLER_UP,
     .over = up_to<k_behind_z>, .limit = k_limit},
    {.name = "blows: back to the gap", .buttons = CONTROLLER_LEFT,
     .over = left_to<k_demo_orb_monster_at.x - k_side_reach - 8>, .limit = k_limit},
    {.name = "blows: down into the gap", .press = toward_row<k_side_z>, .over = at_row<k_side_z>, .limit = k_limit},
    {.name = "blows: right to it", .buttons = CONTROLLER_RIGHT, .over = right_to<k_demo_orb_monster_at.x - k_side_reach>,
     .limit = k_limit},
    {.name = "blows: from the left", .buttons = k_confirm, .tap = true, .over = hurt<second>, .limit = 400,
     .snapshot = "blow_left"},
    // The rest of the fight: the nearest standing monster each time, until both are down.
    {.name = "fight", .tap = true, .press = battle_script::fight_press, .over = battle_script::monster_falling,
     .limit = 3000},
    {.name = "fight on", .tap = true, .press = battle_script::fight_press, .over = battle_script::drops_lying,
     .limit = 4000},
    {.name = "collect drops", .press = battle_script::toward_drops, .over = battle_script::rewards_taken, .limit = 2000},
};

}  // namespace

const Step* blow_steps(void) { return k_steps; }
int blow_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

std::vector<std::string> blow_labels(const std::string& snapshot) {
    // A replay keeps the pictures without the scripted player: the monster is told by the picture.
    const int m = snapshot == "blow_right" || snapshot == "blow_left" ? second() : first();
    if (snapshot.rfind("blow_", 0) != 0 || m < 0) return {};
    const FieldActor& monster = g_field_actors[m];
    return {"dx " + std::to_string(leader_x() - monster.x / 256), "dz " + std::to_string(leader_z() - monster.z / 256),
            "hp " + std::to_string(hp(m)), "mirrored " + std::to_string((g_field_actors[0].animation >> 7) & 1)};
}

}  // namespace demo_play
