/*
 * Gives each item test the same starting state and replaces the item generation steps with entries
 * in a shared log. SetUp clears the field globals before the test body runs; the body may then
 * build a records section with set_resources, run field code, and read back steps() and
 * diagnostic(). The section lives in the fixture object while the field globals point into it.
 */
#include "field_item_fixture.h"

#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "field/reward_feed.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "mods/switches.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_item_creation.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"

namespace item_fixture {
// A function-local static is built on first use, so the log can be used before this file's other
// globals are initialised.
std::vector<std::string>& steps(void) {
    static std::vector<std::string> s_steps;
    return s_steps;
}
}  // namespace item_fixture

// The item generation steps belong to the field's script machinery: here they only log, and note
// whether the script ran on the runtime's event record 0.
void field_run_item_script(std::int32_t offset) {
    // SetUp leaves g_field_script null, so a script run before anything selects event 0 is logged
    // as, for example, "script 64 off-event".
    const bool on_event = g_field_script == &g_field_runtime->events[0].script;
    item_fixture::steps().push_back("script " + std::to_string(offset) + (on_event ? "" : " off-event"));
}
void field_run_slot_scripts(void) { item_fixture::steps().push_back("slots"); }
void field_apply_pending_levels(void) { item_fixture::steps().push_back("pending"); }
void field_finish_staged_item(void) { item_fixture::steps().push_back("finish"); }
// Actor key k is object state k, without the actor runtime's lookup.
FieldObjectState* field_find_object_state(std::int32_t key) {
    return key >= 0 && key < field_actor_count ? &g_field_object_states[key] : nullptr;
}

void FieldItemTest::SetUp() {
    item_fixture::steps().clear();
    std::memset(&g_saved_game, 0, sizeof g_saved_game);
    std::memset(&g_field_battle_context, 0, sizeof g_field_battle_context);
    std::memset(&g_field_runtime_context, 0, sizeof g_field_runtime_context);
    g_field_runtime = &g_field_runtime_context;
    field_bind_saved_game_context();
    g_field_item_staging = nullptr;
    g_field_item_staging_record = nullptr;
    g_field_battle = nullptr;
    g_field_script = nullptr;
    g_field_dialog_item_count = 0;
    std::memset(g_field_object_states, 0, sizeof g_field_object_states);
    g_current_land = 0;
    g_gosub_result_count = 0;
    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
    // Holding each switch at 0 keeps results independent of the current settings; TearDown
    // releases the holds.
    for (int s = 0; s < SOV_SWITCH_COUNT; ++s) sov_native_switch_hold(s, 0);
    sov_reward_feed_clear();
    // A fixed seed makes random rolls repeat from run to run.
    sov_native_srand(1);
    // Overwrites the diagnostic left by an earlier test, so diagnostic() reads zeros until new
    // code records one.
    record_game_diagnostic(0, 0, 0, 0);
}

void FieldItemTest::TearDown() { sov_native_switch_release(); }

SavedGameLayout& FieldItemTest::game(void) { return g_saved_game.layout; }

// Writes a table of 4-byte offsets, then the resources in ascending kind order, each padded to 4
// bytes. Resources of 3 and 6 bytes give an 8-byte table, offsets 8 and 12, and a section of 20
// bytes.
void FieldItemTest::set_resources(const std::map<int, std::vector<std::uint8_t>>& resources) {
    const std::size_t table = 4 * resources.size();
    section_.assign(table, 0);
    std::size_t entry = 0;
    for (const auto& [kind, bytes] : resources) {
        put32(section_, 4 * entry++, static_cast<std::uint32_t>(section_.size()));
        std::vector<std::uint8_t> resource = bytes;
        // The kind overwrites the first two bytes, so callers leave room for it and put their data
        // from byte 2 on.
        if (resource.size() < 2) resource.resize(2);
        put16(resource, 0, static_cast<std::uint16_t>(kind));
        section_.insert(section_.end(), resource.begin(), resource.end());
        while (section_.size() % 4 != 0) section_.push_back(0);
    }
    // Taken only after the last insert, because growing the vector can move its storage.
    g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(section_.data());
    g_field_scene_portraits = section_.data() + section_.size();
}

std::vector<std::int32_t> FieldItemTest::diagnostic(void) {
    // The cast makes a negative status read as unsigned: -1 comes back as 65535.
    return {static_cast<std::uint16_t>(g_game_diagnostic_status), g_game_diagnostic_code, g_game_diagnostic_arg0,
            g_game_diagnostic_arg1};
}

// Out-of-range arguments wrap through the masks: category 5 becomes 1 and item_type 64 becomes 0.
FieldItemRecord item_of(std::uint32_t category, std::uint32_t item_type, std::uint32_t material) {
    FieldItemRecord item{};
    std::strcpy(reinterpret_cast<char*>(item.name), "item");
    item.info.category = category & 3;
    item.info.item_type = item_type & 63;
    item.info.material = material & 63;
    return item;
}

void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    // Writing past the end grows the vector with zeros: at 6 in a 4-byte vector gives 8 bytes,
    // with 4 and 5 zero.
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
