#pragma once
// Recording stand-ins for what the battle rules, the monster records, the battle entry and the
// battle flow call of the actors, slots, disc, sound, camera and screens, and a fixture that resets
// the actor arrays, the battle context, the runtime, the rule tables and the switches.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field_fake_log.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/runtime/field_battle_rules.h"

namespace battle_fakes {

struct World {
    std::vector<std::string> log;
    std::map<std::pair<int, int>, std::int32_t> variables;  ///< by (owner, reference)
    std::map<int, std::int32_t> animations;                 ///< by key; others none (-1)
    std::int32_t in_front = 0;
    std::int32_t scene_fading = 0;
    std::int32_t free_slot = -1;  ///< what the slot search finds
    std::int32_t active_tracks_object = -1;
    std::vector<int> busy_resources;  ///< resources still in the disc queue
    std::int32_t read_size = 0x1234;
    std::vector<std::uint8_t> records_section;
    std::vector<FieldActionDescriptor> party_actions;  ///< party page 2's action table
};

World& world(void);
std::int32_t var(int owner, int reference);
void set_var(int owner, int reference, std::int32_t value);
/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::string& prefix);
/// Lays `bytes` out as the scene's kept records section with the battle resource at its start.
void set_battle_resource(const std::vector<std::uint8_t>& bytes);

using field_fake_log::Diagnostic;
using field_fake_log::last_diagnostic;

}  // namespace battle_fakes

class FieldBattleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes record `index` an active fighter with `key`, alive with `hp` of 100 on actor `key`.
    FieldStatusRecord& fighter(int index, int key, bool ally, std::uint32_t hp = 100);
    /// Sets the runtime's actor record `i` to actor `id` in trigger group `group`; the count covers it.
    void actor_record(int i, int id, int group, std::uint32_t flags = 0);
};
