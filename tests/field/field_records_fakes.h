#pragma once
// Recording stand-ins for what the battle records call of the actors, the scene's resources, the
// pair ribbons and the script variables, and a fixture that resets the saved game, the battle
// context and the rule tables between tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field_fake_log.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/saved_game_layout.h"

namespace records_fakes {

struct World {
    std::vector<std::string> log;
    std::map<std::pair<int, int>, std::int32_t> variables;  ///< by (owner, reference)
    std::map<int, std::int32_t> animations;                 ///< by key; others none (-1)
    std::vector<std::uint8_t> pair_list{255};
    std::int32_t land_distance = 0;
    std::int32_t monsters_built = 0;
    std::vector<std::uint8_t> records_section;  ///< the scene's kept records; the battle resource at its start
    bool has_battle_resource = false;
    FieldObjectState states[13]{};  ///< actor state of key k; keys 13 and up have none
};

World& world(void);
std::int32_t var(int owner, int reference);
/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::string& prefix);
/// Lays `bytes` out as the scene's kept records section with the battle resource at its start.
void set_battle_resource(const std::vector<std::uint8_t>& bytes);

using field_fake_log::Diagnostic;
using field_fake_log::last_diagnostic;

}  // namespace records_fakes

/// Clears the fakes, the saved game, the battle context, the rule tables, the runtime, the switches
/// and the diagnostic record.
class FieldRecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SavedGameLayout& game(void);
    FieldCharacterRecord& member(int k) { return game().characters[k]; }
    FieldObjectState& state(int key) { return records_fakes::world().states[key]; }
    /// Makes record `index` an active fighter with id `id` on actor state `key`, alive with `hp` of 100.
    FieldStatusRecord& fighter(int index, int id, std::uint32_t hp = 100);
    /// Names the three party slots and arms each with a weapon of `weapon_type` without stat modifiers.
    void name_party(std::uint32_t weapon_type);
    /// Starts a running battle on the static context.
    void run_battle(void);
};

/// A present item record of `category` and `item_type`.
FieldItemRecord make_item(std::uint32_t category, std::uint32_t item_type, const char* name = "item");
