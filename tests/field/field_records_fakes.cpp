/*
 * Answers the calls that battle code makes into the rest of the field from one shared World: some
 * functions return what the test stored there, others add a line to its log. The fixture works on
 * the real globals, so its SetUp replaces the World and clears them before a test adds fighters,
 * items or a running battle. Calls with an integer result and no stored answer return 0.
 */
#include "field_records_fakes.h"

#include <cstring>

#include "core/game_diagnostic.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace records_fakes {
namespace {
World s_world;
void note(const std::string& entry) { s_world.log.push_back(entry); }
std::string n(std::int32_t v) { return std::to_string(v); }
}  // namespace

World& world(void) { return s_world; }

// Looks up with find rather than the index operator, so asking for a variable that was never set
// gives 0 and adds no entry to the map.
std::int32_t var(int owner, int reference) {
    const auto found = s_world.variables.find({owner, reference});
    return found == s_world.variables.end() ? 0 : found->second;
}

std::vector<std::string> entries(const std::string& prefix) { return field_fake_log::entries(s_world.log, prefix); }

// Hands over the World's own copy, not the caller's vector, so a test may pass a temporary. The
// next SetUp replaces that copy and drops the flag with it.
void set_battle_resource(const std::vector<std::uint8_t>& bytes) {
    s_world.records_section = bytes;
    s_world.has_battle_resource = true;
    field_fake_log::use_records_section(s_world.records_section);
}

}  // namespace records_fakes

using records_fakes::note;
using records_fakes::n;

// Keys 0 to 12 have a state; -1 and 13 both give null.
FieldObjectState* field_find_object_state(std::int32_t key) {
    return key >= 0 && key < 13 ? &records_fakes::world().states[key] : nullptr;
}
// Kind 1 is answered only once set_battle_resource has run; until then, and for other kinds, the
// result is null.
void* field_find_resource(std::int32_t kind) {
    records_fakes::World& w = records_fakes::world();
    return kind == 1 && w.has_battle_resource ? w.records_section.data() : nullptr;
}
std::int32_t field_get_land_distance(std::int32_t) { return records_fakes::world().land_distance; }
std::int32_t field_spawn_shared_animation_actor(std::int32_t actor, std::int32_t resource) {
    note("animation " + n(actor) + " " + n(resource));
    return 0;
}
std::int32_t field_revive_actor(std::int32_t key, std::int32_t animation, std::int32_t effect, std::int32_t sound) {
    note("revive " + n(key) + " " + n(animation) + " " + n(effect) + " " + n(sound));
    return 0;
}
// The group is only logged; the answer is whatever count the test put in the World beforehand.
std::int32_t field_build_group_monster_records(std::int32_t group) {
    note("monsters " + n(group));
    return records_fakes::world().monsters_built;
}
void field_battle_scan_actor_objects(void) { note("scan"); }
// A missing key gives -1, which leaves 0 free as a stored animation.
std::int32_t field_get_actor_animation(std::int32_t key) {
    const auto& animations = records_fakes::world().animations;
    const auto found = animations.find(key);
    return found == animations.end() ? -1 : found->second;
}
// Points into the World's vector, so the pointer goes stale when a test resizes the list or SetUp
// replaces the World.
const std::uint8_t* field_pair_indicators_get_list(void) { return records_fakes::world().pair_list.data(); }
std::int32_t field_run_actor_event(std::int32_t owner, std::int32_t event, std::int32_t argument) {
    note("event " + n(owner) + " " + n(event) + " " + n(argument));
    return 0;
}
std::int32_t field_get_script_var(std::int32_t owner, std::int32_t reference) {
    return records_fakes::var(owner, reference);
}
// The cast gives this unsigned reference the same map key that the signed getter looks up.
void field_set_script_var(std::int32_t owner, std::uint32_t reference, std::int32_t value) {
    records_fakes::world().variables[{owner, static_cast<int>(reference)}] = value;
}

void FieldRecordsTest::SetUp() {
    records_fakes::world() = records_fakes::World{};
    std::memset(&g_saved_game, 0, sizeof g_saved_game);
    std::memset(&g_field_battle_context, 0, sizeof g_field_battle_context);
    std::memset(&g_field_runtime_context, 0, sizeof g_field_runtime_context);
    g_field_runtime = &g_field_runtime_context;
    // No battle runs until run_battle, so a test can fill the context's records first.
    g_field_battle = nullptr;
    g_field_duel_mode = 0;
    g_current_land = 0;
    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
    std::memset(g_field_weapon_type_conflicts, 0, sizeof g_field_weapon_type_conflicts);
    std::memset(g_field_armor_type_conflicts, 0, sizeof g_field_armor_type_conflicts);
    std::memset(g_field_stat_modifier_values, 0, sizeof g_field_stat_modifier_values);
    std::memset(g_field_element_level_by_land_level, 0, sizeof g_field_element_level_by_land_level);
    std::memset(g_field_monster_level_by_rank, 0, sizeof g_field_monster_level_by_rank);
    std::memset(g_field_equipment_status_flags, 0, sizeof g_field_equipment_status_flags);
    std::memset(g_field_status_immunity_masks, 0, sizeof g_field_status_immunity_masks);
    std::memset(g_field_status_duration_stats, 0, sizeof g_field_status_duration_stats);
    std::memset(g_field_stat_change_signals, 0, sizeof g_field_stat_change_signals);
    std::memset(g_field_item_type_stat_growth, 0, sizeof g_field_item_type_stat_growth);
    for (int s = 0; s < SOV_SWITCH_COUNT; ++s) sov_native_switch_hold(s, 0);
    // Overwrites the stored diagnostic with zeros, so last_diagnostic can't show a test one left
    // by its predecessor.
    record_game_diagnostic(0, 0, 0, 0);
}

void FieldRecordsTest::TearDown() { sov_native_switch_release(); }

SavedGameLayout& FieldRecordsTest::game(void) { return g_saved_game.layout; }

// Ids below 13 pick the state of that number, higher ids the state of the record's index: id 20 in
// record 2 uses state 2. A fighter with id 2 would share that state, and the later call would
// overwrite key and hit points. The index must therefore stay below 13 for high ids.
FieldStatusRecord& FieldRecordsTest::fighter(int index, int id, std::uint32_t hp) {
    FieldStatusRecord& record = g_field_battle_context.records[index];
    record.meta = static_cast<std::uint32_t>(id) | FIELD_STATUS_ACTIVE;
    FieldObjectState& s = state(id < 13 ? id : index);
    s.key = id;
    s.maximum_hp = 100;
    s.current_hp = hp;
    record.state = &s;
    return record;
}

void FieldRecordsTest::name_party(std::uint32_t weapon_type) {
    for (int k = 0; k < SAVED_GAME_PARTY_SLOTS; ++k) {
        FieldCharacterRecord& m = member(k);
        std::strcpy(reinterpret_cast<char*>(m.name), "member");
        m.equipment[0] = make_item(FIELD_ITEM_WEAPON, weapon_type, "weapon");
        // Eight nibbles of 8 stand for no modifier; the zeros from make_item are a different
        // value, so this has to follow the assignment.
        m.equipment[0].stat_nibbles.word = 0x88888888u;
    }
}

void FieldRecordsTest::run_battle(void) { g_field_battle = &g_field_battle_context; }

// The record starts zeroed and the copy stops one byte short, so a long name is cut but still
// terminated. Masks keep the values within their fields: category 5 becomes 1, item type 64
// becomes 0.
FieldItemRecord make_item(std::uint32_t category, std::uint32_t item_type, const char* name) {
    FieldItemRecord item{};
    std::strncpy(reinterpret_cast<char*>(item.name), name, sizeof item.name - 1);
    item.info.category = category & 3;
    item.info.item_type = item_type & 63;
    return item;
}
