#include "demodisc/demo_battle.h"

#include <cstring>

#include "demodisc/demo_bytes.h"
#include "overlays/field/actors/field_monster_templates.h"

namespace demo_disc {

namespace {

constexpr std::uint32_t k_table_at = 12;
constexpr std::uint32_t k_no_table = 0xFFFFFFFFu;
using demo_field::script::k_end_battle;
using demo_field::script::k_event_argument;
using demo_field::script::k_event_script;
using demo_field::script::k_jump_on_variable;
using demo_field::script::k_misc_command;
using demo_field::script::k_no_script;
using demo_field::script::k_talk_event;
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

// A small, slow monster: plain stats, no elements, no actions of its own, and one drop.
FieldActorTemplate demo_monster(std::uint8_t id, std::uint8_t drop_handler, std::uint8_t drop_value) {
    FieldActorTemplate t{};
    std::memcpy(t.leading, "BLOB", 4);
    t.id = id;
    t.evasion = 0;
    t.counter_reset = 30;
    t.hp_base = k_demo_monster_hp;
    t.hp_growth = 0;
    t.power_base = 3;
    t.power_growth = 0;
    for (FieldGrowthPair& pair : t.equipment_stats) pair = {2, 0};
    for (FieldGrowthPair& pair : t.stats) pair = {4, 0};
    t.drops[2 * k_drop_slot] = drop_handler;
    t.drops[2 * k_drop_slot + 1] = drop_value;
    t.action_count = 0;
    return t;
}

std::vector<std::uint8_t> battle_event_script(void) {
    // Entries are displacements from themselves; 0 returns.
    constexpr std::uint8_t entry_0_at = 3, entry_1_at = 5, toll_at = 11, end_battle_at = 16;
    return {k_jump_on_variable, static_cast<std::uint8_t>(k_event_argument), static_cast<std::uint8_t>(k_event_argument >> 8),
            toll_at - entry_0_at, 0, end_battle_at - entry_1_at, 0, 0, 0, 0, 0,
            k_misc_command, k_byte_operands, k_spend_lucre, k_demo_battle_toll, k_end,
            k_end_battle, k_end};
}



}  // namespace

demo_field::RoomActor demo_monster_actor(demo_field::Point at, std::uint8_t templ, std::uint16_t colour) {
    demo_field::RoomActor monster;
    monster.at = at;
    monster.scripts.fill(k_no_script);
    monster.control = k_demo_battle_group | static_cast<std::uint32_t>(templ) << k_selector_shift;
    monster.width = 24;
    monster.height = 20;
    monster.colour = colour;
    return monster;
}

void add_demo_battle(demo_field::Room& room) {
    room.resources.push_back(demo_battle_resource());
    room.battle_script = static_cast<int>(room.event_scripts.size());
    room.event_scripts.push_back(battle_event_script());
    room.actors.push_back(demo_monster_actor(k_demo_monster_at, k_demo_monster_template, 8 | 24 << 5 | 6 << 10));
    room.actors.push_back(demo_monster_actor(k_demo_orb_monster_at, k_demo_orb_monster_template, 26 | 20 << 5 | 4 << 10));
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
    const std::uint32_t table_bytes = 4 + 4 * 2;
    std::vector<std::uint8_t> out(k_table_at + table_bytes + sizeof monsters, 0);
    std::memcpy(out.data(), &k_demo_battle_resource_kind, sizeof k_demo_battle_resource_kind);
    set32(out, 4, k_table_at);
    set32(out, 8, k_no_table);
    set32(out, k_table_at, 2);
    for (std::uint32_t m = 0; m < 2; ++m) {
        set32(out, k_table_at + 4 + 4 * m, table_bytes + m * static_cast<std::uint32_t>(sizeof monsters[0]));
        std::memcpy(out.data() + k_table_at + table_bytes + m * sizeof monsters[0], &monsters[m], sizeof monsters[m]);
    }
    return out;
}

}  // namespace demo_disc
