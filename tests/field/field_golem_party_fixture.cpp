#include "field_golem_party_fixture.h"

#include <cstring>

#include "field_script_var_fakes.h"
#include "main/main_globals.h"
#include "core/game_random.h"
#include "overlays/field/field_vec.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_golems.h"
#include "overlays/field/records/field_party.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"

namespace golem_party {
World& world(void) {
    static World s_world;
    return s_world;
}
}  // namespace golem_party

using golem_party::world;

// A key without an entry returns -1 and leaves the position untouched. A known actor lies on the x
// axis, with y and z at 0.
std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position) {
    const auto found = world().actor_x.find(key);
    if (found == world().actor_x.end()) return -1;
    *position = Vec3i{found->second, 0, 0};
    return 0;
}
void field_release_actor_resource_slot(std::int32_t slot) { world().log.push_back("release " + std::to_string(slot)); }
void field_run_name_entry(const std::uint8_t* initial, std::uint8_t* active, std::int32_t source, std::int32_t history,
                          const std::uint8_t* custom) {
    world().log.push_back("name entry " + std::string(reinterpret_cast<const char*>(initial)) + " " +
                          std::to_string(source) + " " + std::to_string(history) + (custom == nullptr ? "" : " custom"));
    // Writes eight bytes including the terminator, so the active buffer needs at least that much
    // room.
    std::strcpy(reinterpret_cast<char*>(active), "Renamed");
}

void FieldGolemPartyTest::SetUp() {
    FieldItemTest::SetUp();
    world() = golem_party::World{};
    script_var_fakes::variables().clear();
    std::memset(g_golem_shape_table, 0, sizeof g_golem_shape_table);
    std::memset(g_field_golem_stamp_shapes, 0, sizeof g_field_golem_stamp_shapes);
    std::memset(g_golem_logic_block_class, 0, sizeof g_golem_logic_block_class);
    std::memset(g_golem_logic_block_icons, 0, sizeof g_golem_logic_block_icons);
    std::memset(g_field_golem_weapon_classes, 0, sizeof g_field_golem_weapon_classes);
    std::memset(g_field_level_experience, 0, sizeof g_field_level_experience);
    std::memset(g_field_stat_modifier_values, 0, sizeof g_field_stat_modifier_values);
    std::memset(g_gosub_result_values, 0, sizeof g_gosub_result_values);
    for (GolemGridCell& cell : game().golem_grid) cell.owner = cell.edge = GOLEM_GRID_NONE;
    // Record 0 is a real golem, so the joined golem and the workshop order need the explicit
    // "none" value. A zeroed order would put record 0 in each slot.
    game().joined_golem = SAVED_GAME_NO_GOLEM;
    game().joined_pet = FIELD_NO_PET;
    for (std::uint8_t& order : game().golem_order) order = SAVED_GAME_NO_GOLEM;
}

std::int32_t FieldGolemPartyTest::var(int owner, int reference) { return field_get_script_var(owner, reference); }

void FieldGolemPartyTest::next_random(std::int32_t r, int skip) {
    // The generator is state * 1103515245 + 12345 with the result in bits 16-30: step back.
    std::uint32_t inverse = 1;
    // Newton's iteration for the inverse modulo 2^32. Starting from 1, at least the lowest bit is
    // right, and a round doubles the right bits: 1, 2, 4, 8, 16, 32.
    for (int i = 0; i < 5; ++i) inverse *= 2u - 1103515245u * inverse;
    std::uint32_t state = static_cast<std::uint32_t>(r) << 16;
    // Runs skip + 1 times because the generator advances before it gives a result: skip 0 undoes
    // one step.
    for (int i = 0; i <= skip; ++i) state = (state - 12345u) * inverse;
    sov_native_srand(state);
}

void FieldGolemPartyTest::set_shape(int index, const GolemShape& shape) {
    std::memcpy(g_golem_shape_table + sizeof(GolemShape) * index, &shape, sizeof shape);
    std::memcpy(g_field_golem_stamp_shapes + sizeof(GolemShape) * index, &shape, sizeof shape);
}

// Rotations 0 and 2 keep the pairs while 1 and 3 swap them, so part (2, 1) becomes (1, 2).
GolemShape FieldGolemPartyTest::shape_of(std::vector<std::pair<int, int>> parts) {
    GolemShape shape{};
    shape.count = static_cast<std::uint8_t>(parts.size());
    for (int r = 0; r < 4; ++r)
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const bool swap = (r & 1) != 0;
            shape.rotations[r].parts[p].x = static_cast<std::int8_t>(swap ? parts[p].second : parts[p].first);
            shape.rotations[r].parts[p].y = static_cast<std::int8_t>(swap ? parts[p].first : parts[p].second);
        }
    return shape;
}

int FieldGolemPartyTest::add_block(int id, int shape, int level) {
    // The append takes the level before the shape, unlike this helper.
    golem_logic_block_append(id, level, shape);
    return game().logic_block_count - 1;
}

void FieldGolemPartyTest::set_golem(int record, int logic_class, int bound, int slot) {
    GolemRecord& golem = game().golem_records[record];
    std::strcpy(reinterpret_cast<char*>(golem.name), "Golem");
    golem.logic_layout.logic_class = static_cast<std::uint8_t>(logic_class);
    golem.logic_layout.grid_bound = static_cast<std::uint8_t>(bound);
    game().golem_order[slot] = static_cast<std::uint8_t>(record);
    // Script local 0 holds a single slot, so after several calls the last one counts.
    g_field_runtime->locals[0] = slot;
}

// Cells are stored row by row, six to a row: (2, 2) is cell 14.
std::uint8_t FieldGolemPartyTest::owner(int x, int y) { return game().golem_grid[x + 6 * y].owner; }
