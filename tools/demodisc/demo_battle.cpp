#include "demodisc/demo_battle.h"

#include <cstring>

#include "overlays/field/actors/field_monster_templates.h"

namespace demo_disc {

namespace {

constexpr std::uint32_t k_table_at = 12;
constexpr std::uint32_t k_no_table = 0xFFFFFFFFu;

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

// A small, slow monster: plain stats, no elements, no drops, no actions of its own.
FieldActorTemplate demo_monster(void) {
    FieldActorTemplate t{};
    std::memcpy(t.leading, "BLOB", 4);
    t.id = k_demo_monster_template;
    t.evasion = 0;
    t.counter_reset = 30;
    t.hp_base = k_demo_monster_hp;
    t.hp_growth = 0;
    t.power_base = 3;
    t.power_growth = 0;
    for (FieldGrowthPair& pair : t.equipment_stats) pair = {2, 0};
    for (FieldGrowthPair& pair : t.stats) pair = {4, 0};
    t.action_count = 0;
    return t;
}

}  // namespace

std::vector<std::uint8_t> demo_battle_resource(void) {
    const FieldActorTemplate monster = demo_monster();
    std::vector<std::uint8_t> out(k_table_at + 8 + sizeof monster, 0);
    std::memcpy(out.data(), &k_demo_battle_resource_kind, sizeof k_demo_battle_resource_kind);
    put32(out, 4, k_table_at);
    put32(out, 8, k_no_table);
    put32(out, k_table_at, 1);
    put32(out, k_table_at + 4, 8);
    std::memcpy(out.data() + k_table_at + 8, &monster, sizeof monster);
    return out;
}

}  // namespace demo_disc
