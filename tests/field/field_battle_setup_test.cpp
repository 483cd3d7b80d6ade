// The battle set-up on a fixture party and battle resource, the base monster level, the boss test
// and the status record lookups.
#include <cstring>

#include "field/japanese_balance.h"
#include "field_records_fakes.h"
#include "main/game_state.h"
#include "mods/switches.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

using records_fakes::entries;
using records_fakes::last_diagnostic;
using records_fakes::var;

// Copies the value byte by byte, so the position need not be aligned. It does not grow the vector:
// all four bytes must already be inside. The tests also use it to overwrite good offsets with bad
// ones.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

/// A battle resource: kind 1, the template table at byte 16, rewards at byte 12; templates of the
/// given ids and flags.
std::vector<std::uint8_t> battle_resource(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& templates) {
    // The table is a count, then one offset per template, then the templates of 84 bytes each.
    // With two templates the first is at 16 + 4 + 8 = 28, the second at 112, and the resource is
    // 196 bytes long.
    const std::size_t table = 16, first = table + 4 + 4 * templates.size();
    std::vector<std::uint8_t> bytes(first + 84 * templates.size());
    bytes[0] = 1;
    put32(bytes, 4, table);
    put32(bytes, 8, 12);
    put32(bytes, table, static_cast<std::uint32_t>(templates.size()));
    for (std::size_t t = 0; t < templates.size(); ++t) {
        const std::size_t at = first + 84 * t;
        // Template offsets count from the table, not from the start of the resource: 28 is stored
        // as 12.
        put32(bytes, table + 4 + 4 * t, static_cast<std::uint32_t>(at - table));
        bytes[at + 24] = templates[t].first;
        bytes[at + 63] = templates[t].second;
    }
    return bytes;
}

// A named party of three whose values differ by member and by stat, so a record filled from the
// wrong member or stat shows up in the checks.
class FieldBattleSetupTest : public FieldRecordsTest {
protected:
    void SetUp() override {
        FieldRecordsTest::SetUp();
        name_party(1);
        for (int k = 0; k < 3; ++k) {
            FieldCharacterRecord& m = member(k);
            m.hp = static_cast<std::uint16_t>(100 + k);
            // Stored at four times the value the battle record shows: stat 0 has base 40 and reads
            // as 10, stat 7 has 68 and reads as 17.
            for (int s = 0; s < 8; ++s) m.stats[s].base = static_cast<std::uint16_t>(4 * (10 + s));
        }
        // Modifier nibbles 0 to 15 stand for -8 to 7, so nibble 8 changes nothing and nibble 10
        // adds 2.
        for (int i = 0; i < 16; ++i) g_field_stat_modifier_values[i] = static_cast<std::int8_t>(i - 8);
        // What the faked monster builder reports; the set-up passes it on as the number of monster
        // fighters.
        records_fakes::world().monsters_built = 4;
    }
};

TEST_F(FieldBattleSetupTest, BuildsThePartyRecordsFromTheEquipment) {
    FieldCharacterRecord& hero = member(0);
    hero.info.kind.type = 0x2A;
    hero.companion_ability = 0x71;
    FieldItemRecord& weapon = hero.equipment[0];
    weapon.derived.weapon.power = 321;
    weapon.attributes[2] = 5;
    weapon.bonus_nibbles.set(1, 3);
    weapon.effect_index = 9;
    // Added to the 10 from the base, this gives the 12 expected for stat 0.
    weapon.stat_nibbles.set(0, 10);  // +2
    hero.equipment[1] = make_item(FIELD_ITEM_ARMOR, 1, "vest");
    hero.equipment[1].derived.armor_values[2] = 40;
    hero.equipment[1].attributes[2] = 6;
    hero.equipment[1].bonus_nibbles.set(4, 2);
    hero.equipment[1].status_flags = 0x11;
    hero.equipment[1].element_flags = 0x40;
    hero.equipment[1].effect_index = 300;  // outside the table: no flags
    // Nibble 8 in all eight places: the vest leaves every stat as it is.
    hero.equipment[1].stat_nibbles.word = 0x88888888u;
    // This slot holds no item, so its large values must be left out: the sums below stay at 40 and
    // 5 + 6 = 11.
    hero.equipment[3].derived.armor_values[2] = 1000;  // absent
    hero.equipment[3].attributes[2] = 100;
    g_field_equipment_status_flags[9] = 0x0104;
    g_current_land = 4;
    // The land's level of 3 is looked up in the table and becomes element level 2. Together with
    // the weapon's bonus of 3 it makes the 5 expected for element attack 1.
    game().lands[4].levels[1] = 3;
    g_field_element_level_by_land_level[3] = 2;
    records_fakes::set_battle_resource(battle_resource({{1, 0}}));

    field_battle_setup(5);

    // Fatal on failure, because everything after it reads the context this pointer should select.
    ASSERT_EQ(g_field_battle, &g_field_battle_context);
    const FieldBattleContext& b = g_field_battle_context;
    EXPECT_EQ(b.element_levels[1], 2);
    // Both pointers lead into the loaded records section itself, at the positions the resource
    // header gives.
    EXPECT_EQ(static_cast<const std::uint8_t*>(b.templates), records_fakes::world().records_section.data() + 16);
    EXPECT_EQ(static_cast<const std::uint8_t*>(b.rewards), records_fakes::world().records_section.data() + 12);
    const FieldStatusRecord& r = b.records[0];
    EXPECT_EQ(r.side, 0x80);
    EXPECT_EQ(r.race, 15);
    EXPECT_EQ(field_status_id(r), 0);
    EXPECT_TRUE(field_status_active(r));
    EXPECT_TRUE(field_status_ally(r));
    // The character's type is packed into the six bits of meta from bit 10 up.
    EXPECT_EQ((r.meta >> 10) & 0x3F, 0x2Au);
    EXPECT_EQ(r.counter, 5);
    EXPECT_EQ(r.counter_reset, 5);
    EXPECT_EQ(r.state, &state(0));
    EXPECT_EQ(r.power, 321);
    EXPECT_EQ(r.evasion, 25);
    EXPECT_EQ(r.equipment_stats[2], 40);
    EXPECT_EQ(r.equipment_attributes[2], 11);
    EXPECT_EQ(r.status_flags, 0x0104);
    EXPECT_EQ(r.stats[0], 12);
    EXPECT_EQ(r.base_stats[0], 12);
    EXPECT_EQ(r.stats[7], 17);
    EXPECT_EQ(r.element_attack[1], 5);
    EXPECT_EQ(r.element_defense[4], 2);
    EXPECT_EQ(r.immunity_flags, 0x11);
    EXPECT_EQ(r.resist_elements, 0x40);
    EXPECT_EQ(r.companion_ability, 0x71);
    EXPECT_EQ(r.templ, nullptr);
    EXPECT_EQ(state(0).maximum_hp, 100u);
    // Twice stat 3, whose base of 52 reads as 13.
    EXPECT_EQ(state(0).effect_footprint_strength, 2 * 13);
    EXPECT_EQ(var(0, FIELD_VAR_WATCHED_RECORD), -1);
    EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 3);
    EXPECT_EQ(var(0, FIELD_VAR_MONSTER_FIGHTERS), 4);
    EXPECT_EQ(entries("monsters"), std::vector<std::string>{"monsters 5"});
}

// Only record 0 stays an ally, and each side counts one fighter, whatever the monster builder
// reports. Hit points are tripled for the other members as well: 101 becomes 303.
TEST_F(FieldBattleSetupTest, ADuelMakesTheHeroTheOnlyAllyAndTriplesHp) {
    g_field_duel_mode = 1;
    state(0).hp_display = 0xFF000001u;
    field_battle_setup(1);
    const FieldBattleContext& b = g_field_battle_context;
    EXPECT_EQ(b.records[0].side, 0x40);
    EXPECT_TRUE(field_status_ally(b.records[0]));
    EXPECT_FALSE(field_status_ally(b.records[1]));
    EXPECT_FALSE(field_status_ally(b.records[2]));
    EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 1);
    EXPECT_EQ(var(0, FIELD_VAR_MONSTER_FIGHTERS), 1);
    EXPECT_EQ(state(0).maximum_hp, 300u);
    EXPECT_EQ(state(0).current_hp, 300u);
    // 300 is 0x12C in the low bits; of the upper byte 0xFF just the top bit survives.
    EXPECT_EQ(state(0).hp_display, 0x8000012Cu) << "panel timer cleared, boss bit kept";
    EXPECT_EQ(state(1).maximum_hp, 303u);
}

TEST_F(FieldBattleSetupTest, AnEmptySlotLeavesItsRecordZero) {
    member(1).name[0] = 0;
    field_battle_setup(1);
    const FieldStatusRecord& r = g_field_battle_context.records[1];
    const FieldStatusRecord zero{};
    // Compares the raw bytes of the whole record, so a single field filled in for the empty slot
    // would fail the test.
    EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
    EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 2);
    // The failed lookup returns null and also reports a diagnostic that carries the id it searched
    // for.
    EXPECT_EQ(field_find_status_record(1), nullptr);
    const auto d = last_diagnostic();
    EXPECT_EQ(d.status, 0x8001);
    EXPECT_EQ(d.code, 104);
    EXPECT_EQ(d.first, 1);
    // Placing id 1 in record 6 shows that the lookup goes by the id in an active record and not by
    // the position in the array.
    g_field_battle_context.records[6].meta = 1 | FIELD_STATUS_ACTIVE;
    EXPECT_EQ(field_find_status_record(1), &g_field_battle_context.records[6]);
}

TEST_F(FieldBattleSetupTest, AHeavyWeaponMarksTheGroundHarderUpTo255) {
    struct Case {
        std::uint32_t item_type;
        std::uint16_t stat3_base;
        std::uint16_t footprint;
    };
    // The strength is twice stat 3, and item type 7 adds 128: base 40 gives 2 * 10 + 128 = 148.
    // Base 396 gives 198 + 128 = 326, held at 255, while type 6 with the same base stays at 198.
    for (const Case c : {Case{7, 40, 148}, Case{7, 396, 255}, Case{6, 396, 198}}) {
        member(0).equipment[0].info.item_type = c.item_type;
        member(0).stats[3].base = c.stat3_base;
        field_battle_setup(1);
        EXPECT_EQ(state(0).effect_footprint_strength, c.footprint) << c.item_type << " " << c.stat3_base;
    }
}

// The flags are stored under the pet's party slot, 2, not under its pet number, 3.
TEST_F(FieldBattleSetupTest, APetInThePartyHandsItsCompanionFlagsToTheScripts) {
    member(2).info.kind.type = FIELD_CHARACTER_PET;
    game().joined_pet = 3;
    game().pets[3].companion_flags = 0x1234;
    field_battle_setup(1);
    EXPECT_EQ(var(2, FIELD_VAR_PET_COMPANION_FLAGS), 0x1234);

    // Emptied so that the value from the first set-up cannot be mistaken for one written by the
    // second.
    records_fakes::world().variables.clear();
    // Pet number 7 is refused: no variable is written and the diagnostic names the number, but the
    // member's battle record is still built and active.
    game().joined_pet = 7;
    field_battle_setup(1);
    EXPECT_EQ(records_fakes::world().variables.count({2, FIELD_VAR_PET_COMPANION_FLAGS}), 0u);
    EXPECT_EQ(last_diagnostic().code, 117);
    EXPECT_EQ(last_diagnostic().first, 7);
    EXPECT_TRUE(field_status_active(g_field_battle_context.records[2]));
}

// Group 0 runs the scan and nothing else, so the battle pointer stays null and no script variable
// is touched.
TEST_F(FieldBattleSetupTest, GroupZeroOnlyRunsTheBattleScan) {
    field_battle_setup(0);
    EXPECT_EQ(records_fakes::world().log, std::vector<std::string>{"scan"});
    EXPECT_EQ(g_field_battle, nullptr);
    EXPECT_TRUE(records_fakes::world().variables.empty());
}

TEST_F(FieldBattleSetupTest, OffsetsOutsideTheRecordsSectionAreNotFollowed) {
    std::vector<std::uint8_t> resource = battle_resource({{1, 0x80}});
    // One offset is a huge positive number; the other, read as signed, is -16 and would point
    // before the section. Both must leave null pointers.
    put32(resource, 4, 0x7FFFFFF0u);
    put32(resource, 8, 0xFFFFFFF0u);
    records_fakes::set_battle_resource(resource);
    field_battle_setup(1);
    EXPECT_EQ(g_field_battle_context.templates, nullptr);
    EXPECT_EQ(g_field_battle_context.rewards, nullptr);
}

class FieldMonsterLevelTest : public FieldRecordsTest {
protected:
    void SetUp() override {
        FieldRecordsTest::SetUp();
        for (int r = 0; r < 64; ++r) g_field_monster_level_by_rank[r] = static_cast<std::uint8_t>(r + 100);
        // The highest bound is wide open at first, so a level is limited from above only by a test
        // that sets the bound or by the final cap.
        records_fakes::world().variables[{0, FIELD_VAR_HIGHEST_MONSTER_LEVEL}] = 255;
    }
    void set(int reference, std::int32_t value) { records_fakes::world().variables[{0, reference}] = value; }
};

TEST_F(FieldMonsterLevelTest, RankComesFromDifficultyDistanceOrPlacedLands) {
    // Levels from the fixture table are rank + 100, then capped at 99 after the bounds: lower the
    // highest bound so the rank shows through as rank + 100 - 100.
    for (int r = 0; r < 64; ++r) g_field_monster_level_by_rank[r] = static_cast<std::uint8_t>(r);
    struct Case {
        const char* what;
        int difficulty, force, lands, distance, use_land_count, rank;
    };
    // Placed lands count one and a half ranks each, so 10 give 15 and 12 give 18; the script's
    // force flag selects them even without the argument. Otherwise the distance is the rank.
    // Difficulty 1 adds 30 to the land rank and 20 to the distance rank, difficulty 2 always gives
    // 63. Ranks are held within 0 to 63, the entries of the level table.
    const Case cases[] = {
        {"difficulty 2 with the land count", 2, 0, 5, 0, 1, 63},
        {"difficulty 1 with the land count", 1, 0, 10, 0, 1, 45},
        {"difficulty 0 with the land count", 0, 0, 10, 0, 1, 15},
        {"forced by the scripts", 0, 0x80, 12, 3, 0, 18},
        {"distance", 0, 0, 12, 7, 0, 7},
        {"distance at difficulty 1", 1, 0, 12, 7, 0, 27},
        {"distance at difficulty 2", 2, 0, 12, 7, 0, 63},
        {"a long distance", 0, 0, 12, 90, 0, 63},
        {"a negative distance", 0, 0, 12, -9, 0, 0},
    };
    for (const Case& c : cases) {
        set(FIELD_VAR_DIFFICULTY, c.difficulty);
        set(FIELD_VAR_RANK_FROM_LANDS, c.force);
        game().control.placed_land_count = static_cast<std::uint8_t>(c.lands);
        records_fakes::world().land_distance = c.distance;
        EXPECT_EQ(field_compute_base_monster_level(c.use_land_count), c.rank) << c.what;
    }
}

TEST_F(FieldMonsterLevelTest, BoundsClampTheLevelWithTheLowestWinning) {
    records_fakes::world().land_distance = 10;
    // One level for all ranks, so the result depends on the bounds alone.
    for (int r = 0; r < 64; ++r) g_field_monster_level_by_rank[r] = 40;
    struct Case {
        std::int32_t lo, hi, level;
    };
    // The highest bound is applied before the lowest, so the lowest wins when they cross: 60 and
    // 30 give 60. The cap of 99 comes last and overrides even a lowest bound of 120. A lowest
    // bound of -1 acts as a very large one, not as no bound.
    for (const Case c : {Case{0, 255, 40}, Case{50, 255, 50}, Case{0, 30, 30}, Case{60, 30, 60}, Case{0, 40, 40},
                         Case{120, 255, 99}, Case{-1, 255, 99}}) {
        set(FIELD_VAR_LOWEST_MONSTER_LEVEL, c.lo);
        set(FIELD_VAR_HIGHEST_MONSTER_LEVEL, c.hi);
        EXPECT_EQ(field_compute_base_monster_level(0), c.level) << c.lo << " " << c.hi;
    }
}

TEST_F(FieldMonsterLevelTest, TheJapaneseBalanceUsesItsOwnLevelTable) {
    records_fakes::world().land_distance = 30;
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 1);
    // The other table's level goes through the same cap of 99, and the expectation calls that
    // table directly, so it does not repeat its numbers.
    EXPECT_EQ(field_compute_base_monster_level(0), std::min(sov_japanese_balance_level(30), 99));
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 0);
    EXPECT_EQ(field_compute_base_monster_level(0), 99) << "the fixture table's 130, capped";
}

class FieldBossTest : public FieldRecordsTest {
protected:
    /// Scene records 3 and up: (trigger group, template index of the actor's state).
    void place(const std::vector<std::pair<int, int>>& actors) {
        // This field is the number of records in use; the first three are not set here, so one
        // placed actor makes it 4.
        g_field_runtime->state = static_cast<std::int32_t>(3 + actors.size());
        for (std::size_t i = 0; i < actors.size(); ++i) {
            FieldActorRecord& record = g_field_runtime->actors[3 + i];
            record.id = static_cast<std::uint8_t>(3 + i);
            record.flags = 0x80000000u | static_cast<std::uint32_t>(actors[i].first);
            // The template number starts at bit 8, so 9 is stored as 0x900. It is matched with the
            // id in the template, not with its place in the table.
            state(3 + static_cast<int>(i)).group = actors[i].second << 8;
        }
    }
};

TEST_F(FieldBossTest, FindsABossTemplateAmongTheGroupsActors) {
    records_fakes::set_battle_resource(battle_resource({{4, 0x00}, {9, 0x80}}));
    place({{1, 9}, {2, 4}});
    EXPECT_EQ(field_group_has_boss(1), 1);
    EXPECT_EQ(field_group_has_boss(2), 0);
    EXPECT_EQ(field_group_has_boss(3), 0);
    // Only the record count drops to 3; the records placed before are still in the array, and the
    // count alone keeps them out of the search.
    place({});
    EXPECT_EQ(field_group_has_boss(1), 0) << "three records or fewer";
}

TEST_F(FieldBossTest, NoResourceOrTemplatesOutsideTheSectionMeanNoBoss) {
    place({{1, 9}});
    EXPECT_EQ(field_group_has_boss(1), 0);
    std::vector<std::uint8_t> resource = battle_resource({{9, 0x80}});
    // Byte 20 is the first template's offset, right after the count at 16.
    put32(resource, 20, 0xFFFF0000u);
    records_fakes::set_battle_resource(resource);
    EXPECT_EQ(field_group_has_boss(1), 0);
    resource = battle_resource({{9, 0x80}});
    put32(resource, 16, 1000);  // a count past the section's end
    // The resource shrinks from 108 to 78 bytes. The template's id at byte 48 is still inside, but
    // its flags at 87 are not, so checking the id's position alone would not be enough.
    resource.resize(resource.size() - 30);  // the template's flags fall outside
    records_fakes::set_battle_resource(resource);
    EXPECT_EQ(field_group_has_boss(1), 0);
}

TEST_F(FieldRecordsTest, StatusRecordReadings) {
    FieldStatusRecord& r = fighter(0, 0);
    r.stats[4] = 0;
    r.stats[5] = 70;
    // A stat of 0 reads as 1, and so does index 8, which is past the last stat.
    EXPECT_EQ(field_get_status_stat(&r, 4), 1);
    EXPECT_EQ(field_get_status_stat(&r, 5), 70);
    EXPECT_EQ(field_get_status_stat(&r, 8), 1);
    r.status_slots[0] = 6;
    r.status_slots[2] = 6;
    EXPECT_EQ(field_count_status_slots(&r, 6), 2);
    EXPECT_EQ(field_count_status_slots(&r, 0), 1);

    // Records 1 and 2 are unused here as well, yet the first free one is record 3: the first three
    // are not handed out.
    EXPECT_EQ(field_find_free_status_record(), &g_field_battle_context.records[3]);
    // Filling records 3 to 10 exhausts the search, which then returns null.
    for (int i = 3; i < 11; ++i) fighter(i, i);
    EXPECT_EQ(field_find_free_status_record(), nullptr);

    fighter(2, 2);
    EXPECT_EQ(companion_status(), nullptr) << "no battle";
    run_battle();
    EXPECT_EQ(companion_status(), &g_field_battle_context.records[2]);
    // An occupied record 2 is not enough: without a character state there is no companion to
    // return.
    g_field_battle_context.records[2].state = nullptr;
    EXPECT_EQ(companion_status(), nullptr);
}

// Record 1 carries the ally flag and counts for the party, record 4 does not and counts for the
// monsters. Nothing is counted before the battle runs or after it has been stopped.
TEST_F(FieldRecordsTest, RevivedFightersCountBackIntoTheirSide) {
    fighter(1, 1).meta |= FIELD_STATUS_ALLY;
    fighter(4, 4);
    field_count_revived_record(1);
    EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 0) << "no battle";
    run_battle();
    field_count_revived_record(1);
    field_count_revived_record(4);
    // The function does not remember whom it has counted: the same record given twice adds two.
    field_count_revived_record(4);
    EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 1);
    EXPECT_EQ(var(0, FIELD_VAR_MONSTER_FIGHTERS), 2);
    g_field_battle_context.state |= FIELD_BATTLE_STOPPED;
    field_count_revived_record(4);
    EXPECT_EQ(var(0, FIELD_VAR_MONSTER_FIGHTERS), 2);
}

}  // namespace
