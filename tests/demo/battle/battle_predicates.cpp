#include "demo/battle/battle_predicates.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "demo/demo_script.h"
#include "demo_field.h"

#include "common/script_shared_globals.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_effect_parts.h"
#include "demodisc/demo_field_effect.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller_types.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_edition_numbers.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/ui/field_battle_results.h"

namespace battle_script {

namespace {

using demo_disc::effect::k_ring;
using demo_disc::effect::k_star;
// Pad reads a results window is looked at once it has opened, and the feed once it shows (the
// step is over on the read after them).
constexpr int k_settle_reads = 11;
constexpr int k_feed_reads = 23;
int s_reads = 0;

// A live effect record drawn as `kind` by a slot playing builtin animation `animation`, at least
// `age` frames old.
bool record_of(std::uint8_t kind, std::uint32_t animation, int age = 0) {
    for (int i = 0; i < field_effect_pool_size; ++i) {
        const FieldMotionRecord& r = g_field_effect_records[i];
        if (r.state != kind || r.age < age) continue;
        const FieldActorSlot& slot = g_field_actor_slots[r.owner_slot % field_slot_count];
        if (slot.active != 0 && slot.status >> 16 == animation) return true;
    }
    return false;
}

bool results_in(std::int32_t mode) {
    return g_field_dialog_screen_mode == mode && !field_menu_elements_animating();
}

// The nearest monster of the battle group still standing, or -1.
int nearest_monster(void) {
    // The nearest in depth, and of two as deep the nearest along x (the other may stand behind it).
    const auto away = [](int o) {
        const FieldActor& leader = g_field_actors[0];
        return std::pair{std::abs(g_field_actors[o].z - leader.z), std::abs(g_field_actors[o].x - leader.x)};
    };
    int nearest = -1;
    for (int o = 3; o < field_actor_count; ++o) {
        const FieldObjectState& s = g_field_object_states[o];
        if (g_field_actors[o].presence == 255 || (s.group & 15) != demo_disc::k_demo_battle_group || (s.current_hp & 0xFFFFFF) == 0)
            continue;
        if (nearest < 0 || away(o) < away(nearest)) nearest = o;
    }
    return nearest;
}

// The object the shrine's actor key names, or -1.
int shrine_object(void) {
    for (int o = 3; o < field_actor_count; ++o)
        if (g_field_object_states[o].key == demo_disc::k_demo_shrine_key) return o;
    return -1;
}

}  // namespace

std::uint16_t fight_press(void) {
    // A blow lands on a monster less than seven eighths of its footprint deeper than the hero, from
    // a column this close to the monster's; beside it (on its row), where the blade's tip, 20 units
    // past the hero's middle, meets the outline over its picture, 19 units past the monster's.
    constexpr int k_depth_reach = (7 * demo_disc::k_demo_monster_footprint - 1) / 8, k_column = 6, k_row = 4;
    constexpr int k_side_reach = 20 + demo_disc::k_demo_monster_footprint / 2 - 1;
    const int m = nearest_monster();
    if (m < 0) return 0;
    const FieldActor& leader = g_field_actors[0];
    const FieldActor& monster = g_field_actors[m];
    const int dx = (monster.x - leader.x) / 256, dz = (monster.z - leader.z) / 256;
    const std::uint16_t toward_x = dx > 0 ? CONTROLLER_RIGHT : CONTROLLER_LEFT;
    if (std::abs(dz) <= k_row) {
        // The hero's one picture faces right when mirrored; a press toward the monster turns it.
        const bool faces_it = (dx > 0) == ((leader.animation & 0x80) != 0);
        if (std::abs(dx) > k_side_reach || !faces_it) return toward_x;
        return demo_play::k_confirm;
    }
    if (std::abs(dx) > k_column) return toward_x;
    if (dz > k_depth_reach) return CONTROLLER_UP;
    if (-dz > k_depth_reach) return CONTROLLER_DOWN;
    return demo_play::k_confirm;
}

std::uint16_t toward_drops(void) {
    // The first monster's drop is the item, the second's the orb of experience.
    const bool item_taken = g_saved_game_ctx->item_counts[demo_disc::k_demo_dropped_item] != 0;
    const demo_field::Point at = item_taken ? demo_disc::k_demo_orb_monster_at : demo_disc::k_demo_monster_at;
    const int x = g_field_actors[0].x / 256, z = g_field_actors[0].z / 256;
    if (std::abs(x - at.x) > 1) return x < at.x ? CONTROLLER_RIGHT : CONTROLLER_LEFT;
    if (z != at.z) return z < at.z ? CONTROLLER_UP : CONTROLLER_DOWN;
    return 0;
}

// What one slam takes from the hero by the battle rules: the monster's attack ((stat 0 + B) x power)
// / B against the hero's defence ((stat 0 + B) x armour) / B, B the balance base, then
// ((P x V) >> 4) for the slam's power P, V the attack less half the defence while the defence is
// below the attack (else the low 16 bits of half the attack, squared, over half the defence), and
// at least 1. The hero's stat and armour are read from its battle record.
int slam_damage(void) {
    const FieldStatusRecord* hero = field_find_status_record(0);
    if (hero == nullptr) return -1;
    const std::uint32_t base = field_japanese_numbers() ? 20 : 50;
    const std::uint32_t attack = (demo_disc::k_demo_monster_stat + base) * demo_disc::k_demo_monster_power / base;
    const std::uint32_t defence = (std::max<std::uint32_t>(hero->stats[0], 1) + base) * hero->equipment_stats[0] / base;
    std::uint32_t v;
    if (defence < attack) {
        v = attack - defence / 2;
    } else {
        const std::uint32_t h = (attack / 2) & 0xFFFF;
        v = h * h / std::max<std::uint32_t>(defence / 2, 1);
    }
    return std::max(static_cast<int>((demo_disc::k_demo_slam_power * v) >> 4), 1);
}

bool hero_slammed(void) {
    // A slam took what the rules say at one pad read (earlier slams may have taken their share);
    // looked at once its ring has spread halfway.
    static int last = -1;
    static bool struck = false;
    const int now = static_cast<int>(g_field_object_states[0].current_hp & 0xFFFFFF);
    if (last >= 0 && last - now == slam_damage()) struck = true;
    last = now;
    if (!struck || !record_of(k_ring, demo_disc::k_demo_slam_effect, demo_disc::k_demo_slam_frames / 2)) return false;
    struck = false;
    last = -1;
    return true;
}

bool monster_falling(void) {
    if (field_find_defeating_actor() != 0) return true;
    // Past its fall the defeat has taken the monster out of the room.
    for (int o = 3; o < field_actor_count; ++o) {
        const FieldObjectState& s = g_field_object_states[o];
        if ((s.group & 15) == demo_disc::k_demo_battle_group && g_field_actors[o].presence == 255 && (s.current_hp & 0xFFFFFF) == 0)
            return true;
    }
    return false;
}

bool drops_lying(void) {
    return nearest_monster() < 0 && (record_of(k_star, FIELD_DROP_PICKUPS) || record_of(k_ring, FIELD_DROP_ITEM));
}

bool rewards_taken(void) {
    const SavedGameLayout& game = *g_saved_game_ctx;
    return game.item_counts[demo_disc::k_demo_dropped_item] != 0 &&
           static_cast<std::int32_t>(game.characters[0].progress.experience) > g_field_experience_snapshot[0];
}

bool feed_shown(void) { return demo_play::after_reads(s_reads, true, k_feed_reads); }

bool unlock_list_shown(void) {
    return demo_play::after_reads(s_reads, results_in(FIELD_DIALOG_UNLOCKS), k_settle_reads);
}
bool item_list_shown(void) {
    return demo_play::after_reads(s_reads, results_in(FIELD_DIALOG_ITEMS), k_settle_reads);
}
bool totals_shown(void) {
    return demo_play::after_reads(s_reads, results_in(FIELD_DIALOG_TOTALS) && g_field_results_wait_frames == 0,
                                  k_settle_reads);
}

bool shrine_ring_midway(void) {
    const int shrine = shrine_object();
    for (int i = 0; shrine >= 0 && i < field_effect_pool_size; ++i) {
        const FieldMotionRecord& r = g_field_effect_records[i];
        if (r.state != k_ring || r.owner_part != demo_disc::k_demo_ring_part) continue;
        if (g_field_actor_slots[r.owner_slot % field_slot_count].owner_object_index == shrine && r.age >= demo_disc::k_demo_ring_frames / 3)
            return true;
    }
    return false;
}

bool shrine_sounding(void) {
    const int shrine = shrine_object();
    if (shrine < 0 || shrine >= 8) return false;
    for (int voice = 3 * shrine; voice < 3 * shrine + 3; ++voice)
        if (sov_sound_effect_playing(1 << voice) != 0) return true;
    return false;
}

}  // namespace battle_script
