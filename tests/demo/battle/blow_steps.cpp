#include "demo/battle/blow_steps.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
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

// A monster's hit and fall as its sprite shows them: the knocked-back frame (the second) of a hit
// reaction, and the fall (its one frame), which the collapse of a defeat shows on the frame before
// the monster leaves the room.
constexpr int k_hit_reactions[] = {11, 20, 21};
constexpr int k_fall = 29;
bool monster_in_frame(bool fall) {
    for (int o = 3; o < field_actor_count; ++o) {
        const FieldActor& a = g_field_actors[o];
        if (a.presence == 255 || (g_field_object_states[o].group & 15) != demo_disc::k_demo_battle_group) continue;
        const int n = a.animation & 0x7F;
        const bool hit = std::find(std::begin(k_hit_reactions), std::end(k_hit_reactions), n) != std::end(k_hit_reactions);
        if (fall ? n == k_fall : hit && a.animation_frame == 1) return true;
    }
    return false;
}
bool monster_knocked_back(void) { return monster_in_frame(false); }
bool monster_fallen(void) { return monster_in_frame(true); }

// The battle's start, from the side the hero faced in the field. It comes to the second monster's
// side at the blade's reach walking towards it: on the US disc walking right to its left, on the
// Japanese disc walking left to its right (the blows from that side). It then walks up alone
// (which keeps a battle form's side) into the battle region and on to the monster's row, and the
// battle's first blow must land there on the side faced. A blade on the other side reaches no
// monster.
constexpr int k_start_x = SOV_JP ? k_demo_orb_monster_at.x + k_side_reach - 1 : k_demo_orb_monster_at.x - k_side_reach + 1;
static_assert(SOV_JP || k_start_x - 20 >= k_demo_monster_at.x + demo_disc::k_demo_monster_width / 2,
              "a blade on the side not faced reaches no monster");
constexpr int k_edge_z = demo_disc::k_demo_battle_region.min_z - 12;
constexpr int k_start_back_z = demo_disc::k_demo_battle_region.min_z + 6;
bool battle_on(void) { return g_field_active_group != 0; }

const Step k_start_steps[] = {
    {.name = "battle start: up short of the battle", .buttons = CONTROLLER_UP, .over = up_to<k_edge_z>, .limit = 1000},
#if SOV_JP
    {.name = "battle start: right past the place", .buttons = CONTROLLER_RIGHT, .over = right_to<k_start_x + 12>,
     .limit = 1000},
    {.name = "battle start: left to the place", .buttons = CONTROLLER_LEFT, .over = left_to<k_start_x>, .limit = 1000},
#else
    {.name = "battle start: right to the place", .buttons = CONTROLLER_RIGHT, .over = right_to<k_start_x>,
     .limit = 1000},
#endif
    {.name = "walk to monster", .buttons = CONTROLLER_UP, .over = battle_on, .limit = 2000, .snapshot = "battle"},
    {.name = "battle start: up beside the monster", .press = toward_row<k_side_z>, .over = at_row<k_side_z>, .limit = k_limit},
    {.name = "battle start: the first blow", .ready = leader_idle, .buttons = k_confirm, .tap = true,
     .over = hurt<second>, .limit = 400, .snapshot = SOV_JP ? "blow_right" : "blow_left"},
    {.name = "battle start: back down", .ready = leader_idle, .buttons = CONTROLLER_DOWN, .over = down_to<k_start_back_z>,
     .limit = k_limit},
};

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
    {.name = "blows: the monster knocked back", .over = monster_knocked_back, .limit = 100, .snapshot = "monster_hit"},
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
#if !SOV_JP
    // From the right of the second monster: up behind it, past it, down beside it, left to the reach
    // (the Japanese disc's battle opened with this blow).
    {.name = "blows: behind again", .ready = leader_idle, .buttons = CONTROLLER_UP, .over = up_to<k_behind_z>,
     .limit = k_limit},
    {.name = "blows: past the second monster", .buttons = CONTROLLER_RIGHT,
     .over = right_to<k_demo_orb_monster_at.x + k_side_reach + 8>, .limit = k_limit},
    {.name = "blows: down beside it", .press = toward_row<k_side_z>, .over = at_row<k_side_z>, .limit = k_limit},
    {.name = "blows: left to it", .buttons = CONTROLLER_LEFT, .over = left_to<k_demo_orb_monster_at.x + k_side_reach>,
     .limit = k_limit},
    {.name = "blows: from the right", .buttons = k_confirm, .tap = true, .over = hurt<second>, .limit = 400,
     .snapshot = "blow_right"},
#endif
#if SOV_JP
    // From its left: round behind it into the gap, a step past the reach, then right to it (the US
    // disc's battle opened with this blow, and the first monster is down by now).
    {.name = "blows: behind the second monster", .ready = leader_idle, .buttons = CONTROLLER_UP,
     .over = up_to<k_behind_z>, .limit = k_limit},
    {.name = "blows: back to the gap", .press = toward_column<k_demo_orb_monster_at.x - k_side_reach - 8>,
     .over = at_column<k_demo_orb_monster_at.x - k_side_reach - 8>, .limit = k_limit},
    {.name = "blows: down into the gap", .press = toward_row<k_side_z>, .over = at_row<k_side_z>, .limit = k_limit},
    {.name = "blows: right to it", .buttons = CONTROLLER_RIGHT, .over = right_to<k_demo_orb_monster_at.x - k_side_reach>,
     .limit = k_limit},
    {.name = "blows: from the left", .buttons = k_confirm, .tap = true, .over = hurt<second>, .limit = 400,
     .snapshot = "blow_left"},
#endif
    // The rest of the fight: the nearest standing monster each time, until both are down.
    {.name = "fight", .tap = true, .press = battle_script::fight_press, .over = battle_script::monster_falling,
     .limit = 3000},
    {.name = "a monster fallen", .over = monster_fallen, .limit = 600, .snapshot = "monster_fall"},
    {.name = "fight on", .tap = true, .press = battle_script::fight_press, .over = battle_script::drops_lying,
     .limit = 4000},
    {.name = "collect drops", .press = battle_script::toward_drops, .over = battle_script::rewards_taken, .limit = 2000},
};

}  // namespace

const Step* battle_start_steps(void) { return k_start_steps; }
int battle_start_step_count(void) { return static_cast<int>(sizeof k_start_steps / sizeof k_start_steps[0]); }
const Step* blow_steps(void) { return k_steps; }
int blow_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

std::vector<std::string> blow_labels(const std::string& snapshot) {
    // A replay keeps the pictures without the scripted player: the monster is told by the picture.
    const int m = snapshot == "blow_right" || snapshot == "blow_left" ? second() : first();
    if (snapshot.rfind("blow_", 0) != 0 || m < 0) return {};
    const FieldActor& monster = g_field_actors[m];
    return {"dx " + std::to_string(leader_x() - monster.x / 256), "dz " + std::to_string(leader_z() - monster.z / 256),
            "hp " + std::to_string(hp(m)), "mirrored " + std::to_string((g_field_actors[0].animation >> 7) & 1),
            "first_hp " + std::to_string(hp(first()))};
}

}  // namespace demo_play
