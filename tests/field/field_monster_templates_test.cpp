// Monster templates on a fixture battle resource: the level rule, the record and state filled from
// a template, and the records of a trigger group.
#include <cstring>
#include <vector>

#include "field_battle_fakes.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_monster_templates.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/script/field_runtime.h"

namespace {

using battle_fakes::last_diagnostic;

/// A battle resource whose template table holds the given templates, each with `actions` actions.
std::vector<std::uint8_t> battle_resource(const std::vector<FieldActorTemplate>& templates, std::int32_t actions = 0) {
    // The table starts at byte 16 with a count and one 4-byte offset per template; the templates
    // follow, each a fixed part of 84 bytes plus 8 per action. Two templates without actions give
    // first = 16 + 4 + 8 = 28 and 196 bytes in all.
    const std::size_t table = 16, first = table + 4 + 4 * templates.size(), size = 84 + 8 * static_cast<std::size_t>(actions);
    std::vector<std::uint8_t> bytes(first + size * templates.size());
    bytes[0] = 1;
    const std::uint32_t at_table = table, count = static_cast<std::uint32_t>(templates.size());
    std::memcpy(&bytes[4], &at_table, 4);
    std::memcpy(&bytes[table], &count, 4);
    for (std::size_t t = 0; t < templates.size(); ++t) {
        // Offsets count from the table, not from the start of the resource: those two templates
        // get 12 and 96.
        const std::uint32_t offset = static_cast<std::uint32_t>(first + size * t - table);
        std::memcpy(&bytes[table + 4 + 4 * t], &offset, 4);
        FieldActorTemplate copy = templates[t];
        // The stored count has to agree with the bytes reserved above; the action bytes themselves
        // stay zero.
        copy.action_count = actions;
        std::memcpy(&bytes[first + size * t], &copy, sizeof copy);
    }
    return bytes;
}

// Every field not set here is zero, so a test sets just the ones it checks.
FieldActorTemplate monster(std::uint8_t id) {
    FieldActorTemplate t{};
    t.id = id;
    t.hp_base = 30;
    t.hp_growth = 2;
    return t;
}

class FieldMonsterTest : public FieldBattleTest {
protected:
    void SetUp() override {
        FieldBattleTest::SetUp();
        battle_fakes::set_var(0, FIELD_VAR_HIGHEST_MONSTER_LEVEL, 99);
    }
    void use(const std::vector<FieldActorTemplate>& templates, std::int32_t actions = 0) {
        // The templates are copied into the resource, so changing one afterwards has no effect
        // until this is called again.
        battle_fakes::set_battle_resource(battle_resource(templates, actions));
        // Taken after the resource is in place, because it points into that vector's storage; 16
        // is the table position battle_resource uses.
        g_field_battle_context.templates = battle_fakes::world().records_section.data() + 16;
    }
    /// Initialises record 3 for actor 5 of template `id`.
    FieldStatusRecord& init(std::uint8_t id) {
        // The template id is carried in the high byte of group.
        g_field_object_states[5].group = id << 8;
        field_init_monster_record(5, &g_field_battle_context.records[3], &g_field_object_states[5]);
        return g_field_battle_context.records[3];
    }
};

TEST_F(FieldMonsterTest, TheLevelMovesByEighthsOfTheBaseLevelWithinItsClamps) {
    struct Case {
        std::uint8_t base;
        std::uint8_t raise, lower;
        std::uint8_t element_level;
        std::int32_t level;
    };
    // An eighth of 40 is 5. Raising gives 50 at element levels 2 and 7 alike, two eighths and no
    // more; lowering at 6 takes four eighths off, giving 20. The same halving turns 3 into 1
    // because the fraction is dropped, and 99 cannot be raised further.
    const Case cases[] = {
        {40, 0, 0, 0, 40}, {1, 0, 0, 0, 1},   {40, 1, 0, 2, 50}, {40, 1, 0, 7, 50},
        {40, 0, 1, 6, 20}, {3, 0, 1, 6, 1},   {99, 1, 0, 2, 99}, {40, 3, 3, 3, 40},  // both masks cancel
    };
    for (const Case& c : cases) {
        g_field_monster_level_by_rank[0] = c.base;
        FieldActorTemplate t = monster(1);
        t.raise_mask = c.raise;
        t.lower_mask = c.lower;
        // Mask 3 covers bits 0 and 1, so both element levels need the value.
        g_field_battle_context.element_levels[0] = g_field_battle_context.element_levels[1] = c.element_level;
        EXPECT_EQ(field_compute_monster_level(reinterpret_cast<const std::uint8_t*>(&t)), c.level)
            << "base " << int(c.base) << " raise " << int(c.raise) << " lower " << int(c.lower);
    }
}

TEST_F(FieldMonsterTest, TheRecordAndStateFollowTheTemplateAndLevel) {
    FieldActorTemplate t = monster(7);
    t.race = 4;
    t.counter_reset = 6;
    t.evasion = 12;
    t.power_base = 10;
    t.power_growth = 24;
    t.equipment_stats[1] = {5, 32};
    t.stats[0] = {200, 255};
    t.stats[3] = {127, 0};
    t.weak_elements = 0x81;
    t.flags = 0x80;
    // Template 7 stands second, so it has to be found by its id and not by its position. The call
    // comes after the last change to t.
    use({monster(2), t});
    battle_fakes::set_var(0, FIELD_VAR_LEVEL_OVERRIDE, 20);
    battle_fakes::set_var(0, FIELD_VAR_DIFFICULTY, 1);
    // All bits start set to show that only the low byte is replaced: level 20 shifted left by one,
    // plus 1, gives 0x29.
    g_field_object_states[5].hud = 0xFFFFFFFFu;
    g_field_object_states[5].hp_display = 0x7F000000u;
    const FieldStatusRecord& record = init(7);
    const FieldObjectState& state = g_field_object_states[5];
    EXPECT_EQ(record.meta, 5u | FIELD_STATUS_ACTIVE | (5u << 10));
    EXPECT_EQ(record.side, 64);
    EXPECT_EQ(record.race, 4);
    EXPECT_EQ(record.counter, 6);
    // Power and equipment growth count in sixteenths of a point per level: 480 >> 4 = 30, so power
    // is 40.
    EXPECT_EQ(record.power, 10 + (20 * 24 >> 4));
    EXPECT_EQ(record.equipment_stats[1], 5 + (20 * 32 >> 4));
    // Stats grow in quarters, 20 x 255 >> 2 = 1275; the sum 1475 is kept in one byte, 1475 - 1280
    // = 195.
    EXPECT_EQ(record.stats[0], 195);  // (200 + 1275) wraps
    EXPECT_EQ(record.base_stats[0], 195);
    EXPECT_EQ(record.element_attack[7], 5);
    EXPECT_EQ(record.weak_elements, 0x81);
    EXPECT_EQ(state.hud, 0xFFFFFF00u | (20u << 1) | 1u);
    // Difficulty 1 doubles the hit points: 2 x 70 = 140.
    EXPECT_EQ(state.maximum_hp, 2u * (20 * 2 + 30));
    EXPECT_EQ(state.current_hp, state.maximum_hp);
    EXPECT_EQ(state.hp_display, 0x80000000u | state.maximum_hp);
    // Twice stats[3], 2 x 127; HitPointsRules covers the cap at 255.
    EXPECT_EQ(state.effect_footprint_strength, 254);
    EXPECT_EQ(state.label.templ, record.templ);
}

TEST_F(FieldMonsterTest, HitPointsRules) {
    struct Case {
        std::uint16_t hp_base, hp_growth;
        std::int32_t one_hp;
        std::uint32_t hp;
    };
    // Level 1 throughout (override); the stepped form adds one increase of 3 + (1 x 8 >> 2) = 5.
    const Case cases[] = {{0, 0, 0, 1}, {30, 2, 0, 32}, {30, 2, 1, 1}, {30, 0xFFFF, 0, 35}};
    // In order: a total of 0 becomes 1, growth adds 1 x 2 to 30, the one-hit-point variable
    // overrides the result, and growth 0xFFFF selects the stepped form instead of being
    // multiplied.
    for (const Case& c : cases) {
        FieldActorTemplate t = monster(1);
        t.hp_base = c.hp_base;
        t.hp_growth = c.hp_growth;
        t.stats[4] = {3, 8};
        // Doubled this would be 256, which is held at 255.
        t.stats[3] = {128, 0};
        use({t});
        battle_fakes::set_var(0, FIELD_VAR_LEVEL_OVERRIDE, 1);
        battle_fakes::set_var(0, FIELD_VAR_ONE_HP_MONSTERS, c.one_hp);
        init(1);
        EXPECT_EQ(g_field_object_states[5].maximum_hp, c.hp) << c.hp_base << "/" << c.hp_growth;
        EXPECT_EQ(g_field_object_states[5].effect_footprint_strength, 255);
    }
}

TEST_F(FieldMonsterTest, AGroupFillsAtMostEightRecords) {
    use({monster(3)});
    actor_record(1, 1, 2);  // a party record in the group is not a monster
    // Ten monsters qualify, two more than the limit; they fill records 3 to 10 in actor order.
    for (int i = 3; i < 13; ++i) {
        actor_record(i, i, 2);
        g_field_object_states[i].group = 3 << 8;
    }
    actor_record(13, 12, 1);  // another group
    EXPECT_EQ(field_build_group_monster_records(2), 8);
    for (int r = 3; r < 11; ++r) EXPECT_EQ(field_status_id(g_field_battle_context.records[r]), r) << r;
    EXPECT_FALSE(field_status_active(g_field_battle_context.records[1]));
}

TEST_F(FieldMonsterTest, ActorsWithoutStateOrTemplateAreSkippedAfterTheirDiagnostic) {
    use({monster(3)});
    actor_record(3, 40, 1);  // no object state has key 40
    actor_record(4, 4, 1);
    g_field_object_states[4].group = 9 << 8;  // no such template
    actor_record(5, 6, 1);
    g_field_object_states[6].group = 3 << 8;
    EXPECT_EQ(field_build_group_monster_records(1), 1);
    // The two skipped actors leave no gap: the first usable one, with key 6, gets record 3.
    EXPECT_EQ(field_status_id(g_field_battle_context.records[3]), 6);
    const battle_fakes::Diagnostic d = last_diagnostic();
    EXPECT_EQ(d.code, 103);
    EXPECT_EQ(d.first, 9);
    // Moving actor 4 out of the group leaves the missing object state as the last diagnostic,
    // which the template one had replaced before.
    actor_record(4, 4, 0);
    EXPECT_EQ(field_build_group_monster_records(1), 1);
    EXPECT_EQ(last_diagnostic().code, 100);
    EXPECT_EQ(last_diagnostic().second, 40);
}

TEST_F(FieldMonsterTest, ATemplateWhoseActionsLeaveTheSectionIsNotFound) {
    use({monster(3)}, 2);
    std::vector<std::uint8_t>& section = battle_fakes::world().records_section;
    std::int32_t count = 40;
    // The last template begins 84 + 16 bytes before the end and holds its action count at byte 80.
    // Forty actions would need 84 + 320 bytes, far past the section.
    std::memcpy(section.data() + section.size() - 84 - 16 + 80, &count, 4);
    EXPECT_EQ(field_find_actor_template(g_field_battle_context.templates, 3), nullptr);
    // With the true count the template ends exactly at the end of the section, which is still
    // accepted.
    count = 2;
    std::memcpy(section.data() + section.size() - 84 - 16 + 80, &count, 4);
    EXPECT_NE(field_find_actor_template(g_field_battle_context.templates, 3), nullptr);
}

}  // namespace
