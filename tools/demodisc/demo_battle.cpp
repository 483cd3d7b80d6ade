#include "demodisc/demo_battle.h"

#include <cstring>

#include "demodisc/demo_bytes.h"
#include "title/title_image.h"
#include "overlays/field/actors/field_monster_templates.h"
#include "overlays/field/runtime/field_battle_rules.h"

namespace demo_disc {

namespace {

using title_test::put16;
using title_test::put32;
constexpr std::uint32_t k_table_at = 12;
constexpr std::uint32_t k_no_table = 0xFFFFFFFFu;
using demo_field::script::k_end_battle;
using demo_field::script::k_event_argument;
using demo_field::script::k_event_script;
using demo_field::script::k_jump_on_variable;
using demo_field::script::k_misc_command;
using demo_field::script::k_no_script;
using demo_field::script::k_talk_event;
// The battle event's number, which the battle start runs on each monster of the group.
constexpr int k_battle_event = 13;
// A layout record's selector (bits 8 to 15 of its control word) names a placed monster's template.
constexpr std::uint32_t k_selector_shift = 8;
// Miscellaneous command 77: opens the save screen, then changes to the title scene.
constexpr std::uint8_t k_byte_operands = 0x00;
constexpr std::uint8_t k_back_to_title = 77;
constexpr std::uint8_t k_end = 0x00;
// The room's battle event: a jump table on the event argument (0 started, 1 won or lost, 2 unused,
// 3 stopped) whose entry 0 takes the toll (miscellaneous command 58, spend lucre), whose entry 1
// ends the battle (op 0x1F) and whose others return.
constexpr std::uint8_t k_spend_lucre = 58;
// The monster level range: runtime word 23 holds the lowest (bits 0-7) and the highest (bits 8-15)
// base monster level; set_variable with two u16 operands writes each.
constexpr std::uint16_t k_lowest_level_ref = 0x52E0, k_highest_level_ref = 0x52E8;
constexpr std::uint8_t k_highest_level = 99;
// Slot 0 of each monster's drop list is the one a level-0 roll takes.
constexpr int k_drop_slot = 0;

// The slam as the template's action 0: a plain hit (kind 0, defended by equipment stat 0) whose
// attack scales with the monster's stat 0 and whose defence with the target's stat 0.
constexpr FieldActionDescriptor k_slam{0, 0, k_demo_slam_power, k_demo_modify_handler, k_demo_no_operation};

// A small, slow monster: plain stats, no elements, one action (the slam), and one drop.
FieldActorTemplate demo_monster(std::uint8_t id, std::uint8_t drop_handler, std::uint8_t drop_value) {
    FieldActorTemplate t{};
    std::memcpy(t.leading, "BLOB", 4);
    t.id = id;
    t.evasion = 0;
    t.counter_reset = 30;
    t.hp_base = k_demo_monster_hp;
    t.hp_growth = 0;
    t.power_base = k_demo_monster_power;
    t.power_growth = 0;
    for (FieldGrowthPair& pair : t.equipment_stats) pair = {2, 0};
    for (FieldGrowthPair& pair : t.stats) pair = {k_demo_monster_stat, 0};
    t.drops[2 * k_drop_slot] = drop_handler;
    t.drops[2 * k_drop_slot + 1] = drop_value;
    t.action_count = 1;
    return t;
}

// The monsters' own battle event (event 13): as the battle starts (argument 0) the monster settles
// into a loop that lasts while a battle is on and the monster stands: wait, wait until it is idle,
// then run its slam (motion script `slam_script`). Other arguments return at once.
using demo_field::script::k_branch_if_false;
using demo_field::script::k_branch_if_true;
using demo_field::script::k_byte_operand;
using demo_field::script::k_test_range;
using demo_field::script::k_two_byte_bounds;
using demo_field::script::k_u16_operand;
using demo_field::script::k_variable_operand;
using demo_field::script::k_wait_frames;
constexpr std::uint8_t k_switch = 0x09, k_jump = 0x01, k_read_record_bits = 0x0C, k_wait_actor_idle = 0x16;
constexpr std::uint8_t k_start_actor_script = 0x4A;
constexpr std::uint8_t k_owner = 255, k_case_default = 255;
// The pair family's two byte operands.
constexpr std::uint8_t k_pair_bytes = 0x00;
// Record kinds of the bit reads: an actor's object state by key, the runtime context from its state.
constexpr std::uint8_t k_object_state = 0, k_runtime = 1;
// Bit-field specs (bit count, shift, element index, 32-bit words): the runtime's battle-active bit
// (bit 16 of its state word) and the hit points (bits 0-23 of the state's word 1).
constexpr std::uint32_t k_words = 2u << 30;
constexpr std::uint32_t k_battle_active_bit = k_words | 16u << 8 | 1u;
constexpr std::uint32_t k_hit_points = k_words | 1u << 16 | 24u;
constexpr std::uint16_t k_result_variable = 0x7100;

std::vector<std::uint8_t> slam_loop_script(std::uint8_t slam_script) {
    std::vector<std::uint8_t> out = {k_switch, k_variable_operand};
    put16(out, static_cast<std::uint16_t>(k_event_argument));
    // The cases: 0 enters the loop just after the table, anything else returns (displacement 0).
    const std::size_t first_case = out.size();
    constexpr std::size_t k_case_bytes = 3;
    out.push_back(0);
    put16(out, static_cast<std::uint16_t>(2 * k_case_bytes));
    out.push_back(k_case_default);
    put16(out, static_cast<std::uint16_t>(0));
    const std::size_t loop = first_case + 2 * k_case_bytes;
    out.insert(out.end(), {k_wait_frames, k_u16_operand});
    put16(out, static_cast<std::uint16_t>(k_demo_slam_wait));
    // Once no battle is on, or the monster has no hit points left, it returns.
    const struct {
        std::uint8_t kind, index;
        std::uint32_t spec;
    } ends[] = {{k_runtime, 0, k_battle_active_bit}, {k_object_state, k_owner, k_hit_points}};
    for (const auto& end : ends) {
        out.insert(out.end(), {k_read_record_bits, k_byte_operand, end.kind, end.index});
        put32(out, end.spec);
        put16(out, static_cast<std::uint16_t>(k_result_variable));
        out.insert(out.end(), {k_test_range, k_two_byte_bounds});
        put16(out, static_cast<std::uint16_t>(k_result_variable));
        out.insert(out.end(), {0, 0, k_branch_if_true});
        put16(out, static_cast<std::uint16_t>(0));
    }
    out.insert(out.end(), {k_wait_actor_idle, k_owner, k_start_actor_script, k_pair_bytes, k_owner, slam_script});
    const auto back = static_cast<std::int32_t>(loop) - static_cast<std::int32_t>(out.size());
    out.push_back(k_jump);
    put16(out, static_cast<std::uint16_t>(static_cast<std::uint32_t>(back)));
    return out;
}

// The slam's motion script: action 0, then the end.
constexpr std::uint8_t k_motion_action_0 = 0x83, k_motion_end = 0xFF;

std::vector<std::uint8_t> battle_event_script(void) {
    // Entries are displacements from themselves; 0 returns.
    constexpr std::uint8_t entry_0_at = 3, entry_1_at = 5, toll_at = 11, end_battle_at = 16;
    return {k_jump_on_variable, static_cast<std::uint8_t>(k_event_argument), static_cast<std::uint8_t>(k_event_argument >> 8),
            toll_at - entry_0_at, 0, end_battle_at - entry_1_at, 0, 0, 0, 0, 0,
            k_misc_command, k_byte_operands, k_spend_lucre, k_demo_battle_toll, k_end,
            k_end_battle, k_end};
}



// The side the leader faces, as a battle form's walk keeps it (demo_battle_actions.cpp): the side
// of its last step along x; steps along z keep it. A field form shows no side, so a room keeps it
// in runtime words of its own: every frame (event 14 of the watching record) the leader's x is read
// and compared with the last frame's, and the battle entry's change for the leader is queued again
// with the field form's still animation, mirrored while the side is the right. The entry
// applies the last one queued as the battle starts, and the battle form's stance keeps its side.
constexpr int k_every_frame_event = 14;
constexpr std::uint16_t k_leader_x_ref = 0x7000 | 100 << 5;  // then -y and z in words 101, 102
constexpr std::uint16_t k_last_x_ref = 0x7000 | 103 << 5;
constexpr std::uint16_t k_step_x_ref = 0x7000 | 104 << 5;
constexpr std::uint16_t k_side_ref = 0x7000 | 105 << 5;
constexpr std::uint8_t k_leader_key = 0;
constexpr std::uint8_t k_read_position = 0x1D, k_calculate = 0x1C, k_write_variable = 0x1B, k_queue_entry_change = 0x84;
// Calculations 0 (add) and 1 (subtract) in the descriptor's high nibble; its two-bit operand types
// (bits 0-1 the left, 2-3 the right) 0 a variable, 1 a byte; the range test's u16 or s32 bounds.
constexpr std::uint8_t k_add_byte = 0x00 | 1 << 2, k_subtract_variables = 0x10;
constexpr std::uint8_t k_u16_bounds = 2 | 2 << 2, k_s32_bounds = 3 | 3 << 2;
// The change instruction's nibble types: a byte (0) and a variable (3), then two 255s (10) that
// take no bytes and stand for none.
constexpr std::uint8_t k_actor_and_variable = 0x30, k_no_builtin_no_sound = 0xAA;
// A step is at most 32 units (256 per unit) a frame: more is a place set anew, not a step.
constexpr std::uint32_t k_longest_step = 32 * 256;

std::vector<std::uint8_t> leader_side_script(void) {
    std::vector<std::uint8_t> out = {k_read_position, k_byte_operand, k_leader_key};
    put16(out, k_leader_x_ref);
    out.insert(out.end(), {k_calculate, k_subtract_variables});
    put16(out, k_leader_x_ref);
    put16(out, k_last_x_ref);
    put16(out, k_step_x_ref);
    out.insert(out.end(), {k_calculate, k_add_byte});
    put16(out, k_leader_x_ref);
    out.push_back(0);
    put16(out, k_last_x_ref);
    // A step to the right (1 to 32 units) faces right, one to the left faces left; none keeps the side.
    const auto side_on_step = [&out](std::uint8_t bounds, std::uint32_t lowest, std::uint32_t highest, std::uint8_t side) {
        out.insert(out.end(), {k_test_range, bounds});
        put16(out, k_step_x_ref);
        if (bounds == k_u16_bounds) {
            put16(out, static_cast<std::uint16_t>(lowest));
            put16(out, static_cast<std::uint16_t>(highest));
        } else {
            put32(out, lowest);
            put32(out, highest);
        }
        const std::vector<std::uint8_t> set = {k_write_variable, k_u16_operand, static_cast<std::uint8_t>(k_side_ref),
                                               static_cast<std::uint8_t>(k_side_ref >> 8),
                                               static_cast<std::uint8_t>(side | demo_field::k_field_form_still), 0};
        constexpr std::int16_t k_branch_bytes = 3;
        out.push_back(k_branch_if_false);
        put16(out, static_cast<std::uint16_t>(k_branch_bytes + set.size()));
        out.insert(out.end(), set.begin(), set.end());
    };
    side_on_step(k_u16_bounds, 1, k_longest_step, k_demo_faces_right);
    side_on_step(k_s32_bounds, 0u - k_longest_step, 0xFFFFFFFFu, 0);
    out.insert(out.end(), {k_queue_entry_change, k_actor_and_variable, k_no_builtin_no_sound, k_leader_key});
    put16(out, k_side_ref);
    out.push_back(k_end);
    return out;
}

}  // namespace

void track_leader_side(demo_field::Room& room, demo_field::RoomActor& watcher) {
    watcher.enabled_events = static_cast<std::uint16_t>(watcher.enabled_events | 1u << k_every_frame_event);
    watcher.scripts[k_every_frame_event] = static_cast<std::uint16_t>(k_event_script | room.event_scripts.size());
    room.event_scripts.push_back(leader_side_script());
    // The room opens with the leader facing left, as a form without a side stands.
    const std::vector<std::uint8_t> facing = demo_field::script::set_u16_variable(k_side_ref, demo_field::k_field_form_still);
    room.opening.insert(room.opening.end(), facing.begin(), facing.end());
}

demo_field::RoomActor demo_monster_actor(demo_field::Point at, std::uint8_t templ, std::uint16_t colour) {
    demo_field::RoomActor monster;
    monster.at = at;
    monster.scripts.fill(k_no_script);
    monster.control = k_demo_battle_group | static_cast<std::uint32_t>(templ) << k_selector_shift;
    monster.width = k_demo_monster_width;
    monster.height = k_demo_monster_height;
    monster.colour = colour;
    monster.fights = true;
    monster.footprint = k_demo_monster_footprint;
    return monster;
}

void add_demo_battle(demo_field::Room& room) {
    room.resources.push_back(demo_battle_resource());
    room.battle_script = static_cast<int>(room.event_scripts.size());
    room.event_scripts.push_back(battle_event_script());
    // Both monsters strike back: their battle event runs the room's slam motion script.
    const auto slam_script = static_cast<std::uint8_t>(1 + room.motion_scripts.size());
    room.motion_scripts.push_back({k_motion_action_0, k_motion_end});
    const auto loop = static_cast<std::uint16_t>(room.event_scripts.size());
    room.event_scripts.push_back(slam_loop_script(slam_script));
    demo_field::RoomActor monster = demo_monster_actor(k_demo_monster_at, k_demo_monster_template, 8 | 24 << 5 | 6 << 10);
    monster.slam_effect = k_demo_slam_effect;
    monster.enabled_events = 1u << k_battle_event;
    monster.scripts[k_battle_event] = static_cast<std::uint16_t>(k_event_script | loop);
    room.actors.push_back(monster);
    // The second monster looks like the first: the room's actors keep to five descriptions.
    demo_field::RoomActor orb = monster;
    orb.at = k_demo_orb_monster_at;
    orb.control = k_demo_battle_group | static_cast<std::uint32_t>(k_demo_orb_monster_template) << k_selector_shift;
    orb.shares = static_cast<int>(room.actors.size()) - 1;
    room.actors.push_back(orb);
    room.triggers.push_back({k_demo_battle_region, k_demo_battle_group});
    const std::vector<std::uint8_t> lowest = demo_field::script::set_u16_variable(k_lowest_level_ref, k_demo_base_monster_level);
    const std::vector<std::uint8_t> highest = demo_field::script::set_u16_variable(k_highest_level_ref, k_highest_level);
    room.opening.insert(room.opening.end(), lowest.begin(), lowest.end());
    room.opening.insert(room.opening.end(), highest.begin(), highest.end());
}

void add_demo_save_stone(demo_field::Room& room) {
    const auto script = static_cast<std::uint16_t>(room.event_scripts.size());
    room.event_scripts.push_back({k_misc_command, k_byte_operands, k_back_to_title, 0, k_end});
    demo_field::RoomActor stone;
    stone.at = k_demo_save_stone;
    stone.enabled_events = k_talk_event;
    stone.scripts.fill(k_no_script);
    stone.scripts[0] = static_cast<std::uint16_t>(k_event_script | script);
    stone.width = 16;
    stone.height = 16;
    stone.colour = 20 | 20 << 5 | 24 << 10;
    stone.on_sheet = true;
    stone.in_background = true;
    room.actors.push_back(stone);
    // The stone stands on the walk mesh as a block of its own width, as deep as it is wide, from its
    // front (the row its picture stands on) back: a walker passes in front of it or behind it.
    const int half = stone.width / 2;
    room.obstacles.push_back({stone.at.x - half, stone.at.z, stone.at.x + half - 1, stone.at.z + stone.width - 1});
}

std::vector<std::uint8_t> demo_battle_resource(void) {
    const FieldActorTemplate monsters[2] = {
        demo_monster(k_demo_monster_template, k_demo_item_drop_handler, k_demo_dropped_item),
        demo_monster(k_demo_orb_monster_template, k_demo_pickup_drop_handler, k_demo_pickup_drop_value)};
    // Each template is followed by its one action.
    constexpr std::uint32_t k_template_bytes = sizeof(FieldActorTemplate) + sizeof k_slam;
    const std::uint32_t table_bytes = 4 + 4 * 2;
    std::vector<std::uint8_t> out(k_table_at + table_bytes + 2 * k_template_bytes, 0);
    std::memcpy(out.data(), &k_demo_battle_resource_kind, sizeof k_demo_battle_resource_kind);
    set32(out, 4, k_table_at);
    set32(out, 8, k_no_table);
    set32(out, k_table_at, 2);
    for (std::uint32_t m = 0; m < 2; ++m) {
        set32(out, k_table_at + 4 + 4 * m, table_bytes + m * k_template_bytes);
        std::uint8_t* at = out.data() + k_table_at + table_bytes + m * k_template_bytes;
        std::memcpy(at, &monsters[m], sizeof monsters[m]);
        std::memcpy(at + sizeof monsters[m], &k_slam, sizeof k_slam);
    }
    return out;
}

}  // namespace demo_disc
