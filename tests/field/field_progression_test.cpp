// Proficiency growth and the abilities and techniques a won battle unlocks, on fixture rule tables.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_results_fakes.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/field_progression.h"

namespace {

constexpr std::uint8_t k_none = 255;

class FieldProgression : public ::testing::Test {
protected:
    void SetUp() override {
        results_fakes::reset();
        // Every rule asks for an ability nobody has, so only the rules a test writes can apply.
        for (int r = 0; r < 18; ++r) ability_rule(r, 87, 100, 87, 100, 95);
        std::memset(g_field_technique_unlock_rules, 0, sizeof g_field_technique_unlock_rules);
        for (int r = 0; r < FIELD_TECHNIQUE_RULES; ++r) technique_rule(r, {87, 100}, 0, 0, 0, 0);
    }
    SavedGameLayout& game() { return g_saved_game.layout; }
    void fighter(int k, int weapon, int command0, int command1, int type = 0) {
        g_field_player_records[k].head = 1;
        FieldCharacterRecord& c = game().characters[k];
        c.name[0] = 'A';
        c.info.actions.type = static_cast<std::uint8_t>(type);
        c.info.actions.commands[0] = static_cast<std::uint8_t>(command0);
        c.info.actions.commands[1] = static_cast<std::uint8_t>(command1);
        c.equipment[0].info.item_type = static_cast<std::uint32_t>(weapon);
    }
    void ability_rule(int r, int a, int pa, int b, int pb, int granted) {
        std::uint8_t* rule = g_field_ability_unlock_rules + 5 * r;
        rule[0] = static_cast<std::uint8_t>(a);
        rule[1] = static_cast<std::uint8_t>(pa);
        rule[2] = static_cast<std::uint8_t>(b);
        rule[3] = static_cast<std::uint8_t>(pb);
        rule[4] = static_cast<std::uint8_t>(granted);
    }
    struct Need {
        int ability, minimum;
    };
    void technique_rule(int r, Need first, int group, int weapon, int bit, int weapon_minimum) {
        std::uint8_t* rule = g_field_technique_unlock_rules + FIELD_TECHNIQUE_RULE_BYTES * r;
        for (int q = 0; q < 4; ++q) rule[2 * q] = k_none;
        rule[0] = static_cast<std::uint8_t>(first.ability);
        rule[1] = static_cast<std::uint8_t>(first.minimum);
        rule[8] = static_cast<std::uint8_t>(group << 4 | weapon);
        rule[9] = static_cast<std::uint8_t>(bit);
        rule[10] = static_cast<std::uint8_t>(weapon_minimum);
    }
    /// The list as 16-bit entries (a technique has the top bit set).
    std::vector<int> unlocks() {
        std::vector<int> out;
        for (int i = 0; i < g_field_progression_unlock_count; ++i)
            out.push_back(static_cast<std::uint16_t>(g_field_progression_unlocks[i]));
        return out;
    }
};

TEST_F(FieldProgression, GrowthStepsAndStopsAtOneHundred) {
    struct Case {
        int before, scene_flag, after;
    };
    const Case cases[] = {{98, 1, 100}, {99, 0, 100}, {100, 0, 100}, {100, 1, 100}, {50, 0, 51}, {50, 1, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " flag " << c.scene_flag);
        SetUp();
        fighter(0, 3, 10, 11);
        game().weapon_proficiency[3] = static_cast<std::uint8_t>(c.before);
        game().ability_proficiency[10] = static_cast<std::uint8_t>(c.before);
        game().ability_proficiency[11] = static_cast<std::uint8_t>(c.before);
        g_field_last_actor_multi_image = c.scene_flag;
        field_advance_ability_progression();
        EXPECT_EQ(game().weapon_proficiency[3], c.after);
        EXPECT_EQ(game().ability_proficiency[10], c.after);
        EXPECT_EQ(game().ability_proficiency[11], c.after);
    }
}

TEST_F(FieldProgression, OnlyActiveHeroesTrainAndSharedWeaponTypesAddUp) {
    fighter(0, 2, 1, 2);
    fighter(1, 2, 3, 4);
    fighter(2, 11, 5, 6);  // no weapon proficiency of its own: only the two commands
    field_advance_ability_progression();
    EXPECT_EQ(game().weapon_proficiency[2], 2);
    for (int a : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(game().ability_proficiency[a], 1) << a;
    for (int w = 0; w < 11; ++w) {
        if (w != 2) EXPECT_EQ(game().weapon_proficiency[w], 0) << w;
    }

    SetUp();
    fighter(0, 2, 1, 2, /*type=*/2);  // not a hero
    fighter(1, 4, 3, 4);
    g_field_player_records[1].head = 0;  // not in the fight
    field_advance_ability_progression();
    EXPECT_EQ(game().weapon_proficiency[2] + game().weapon_proficiency[4], 0);
    for (int a : {1, 2, 3, 4}) EXPECT_EQ(game().ability_proficiency[a], 0) << a;
}

TEST_F(FieldProgression, AbilityRulesGrantInTableOrderAndBuildOnEachOther) {
    ability_rule(0, k_none, 0, k_none, 0, 20);  // free on the first battle won
    ability_rule(1, 20, 0, k_none, 0, 21);      // builds on rule 0 in the same pass
    ability_rule(2, 30, 5, k_none, 0, 22);      // ability 30 is known but not trained enough
    ability_rule(3, k_none, 0, k_none, 0, 23);  // already known: not listed again
    game().ability_bits[0] = 1u << 30;
    game().ability_bits[0] |= 1u << 23;
    game().ability_proficiency[30] = 4;
    field_advance_ability_progression();
    EXPECT_EQ(unlocks(), (std::vector<int>{20, 21}));
    EXPECT_EQ(game().ability_bits[0], (1u << 30) | (1u << 23) | (1u << 20) | (1u << 21));
}

TEST_F(FieldProgression, ATechniqueIsLearnedOnceAndListedAfterTheAbilities) {
    fighter(0, 5, 1, 2);
    fighter(1, 5, 1, 2);
    game().weapon_proficiency[5] = 29;  // grows to 30 in this battle
    technique_rule(0, {k_none, 0}, 3, 5, 7, 30);
    ability_rule(5, k_none, 0, k_none, 0, 40);
    field_advance_ability_progression();
    EXPECT_EQ(unlocks(), (std::vector<int>{40, 0x8000 + 3 * 24 + 7}));
    EXPECT_EQ(game().technique_bits[3], 1u << 7);
}

TEST_F(FieldProgression, TechniquesNeedTheWeaponItsProficiencyAndTheRequirements) {
    fighter(0, 5, 1, 2);
    game().weapon_proficiency[5] = 50;
    technique_rule(0, {k_none, 0}, 1, 6, 0, 0);   // another weapon type
    technique_rule(1, {k_none, 0}, 1, 5, 1, 52);  // not proficient enough
    technique_rule(2, {12, 9}, 1, 5, 2, 0);       // ability 12 not known
    technique_rule(3, {1, 1}, 1, 5, 3, 0);        // command ability 1 has grown to 1 and is known
    game().ability_bits[0] = 1u << 1;
    field_advance_ability_progression();
    EXPECT_EQ(game().technique_bits[1], 1u << 3);
    EXPECT_EQ(unlocks(), (std::vector<int>{0x8000 + 24 + 3}));
}

TEST_F(FieldProgression, SilentTechniquesSetTheirBitWithoutAnEntry) {
    fighter(0, 0, 1, 2);
    technique_rule(0, {k_none, 0}, 0, 0, 0x80 | 9, 0);
    field_advance_ability_progression();
    EXPECT_EQ(game().technique_bits[0], 1u << 9);
    EXPECT_EQ(g_field_progression_unlock_count, 0);
}

TEST_F(FieldProgression, TheListKeepsTheImagesRoomButEveryBitIsSet) {
    // The field image keeps 96 bytes for the list, the Japanese one 64.
    constexpr int k_room = SOV_JP ? 32 : 48;
    fighter(0, 0, 1, 2);
    for (int r = 0; r < 18; ++r) ability_rule(r, k_none, 0, k_none, 0, r);
    for (int r = 0; r < 40; ++r) technique_rule(r, {k_none, 0}, r / 24, 0, r % 24, 0);
    field_advance_ability_progression();
    ASSERT_EQ(g_field_progression_unlock_count, k_room);
    EXPECT_EQ(g_field_progression_unlocks[17], 17);
    EXPECT_EQ(unlocks()[k_room - 1], 0x8000 + (k_room - 1 - 18));  // technique rule r lists 0x8000 + r
    EXPECT_EQ(game().ability_bits[0], (1u << 18) - 1);
    EXPECT_EQ(game().technique_bits[0], (1u << 24) - 1);
    EXPECT_EQ(game().technique_bits[1], (1u << 16) - 1);
}

TEST_F(FieldProgression, AbilitiesEightyEightToNinetyFiveUseTheBytesAfterTheEightyEight) {
    // The weapon proficiencies follow the 88 ability bytes: ability 88 + w reads and grows weapon type w's.
    fighter(0, 11, 88, 95);
    game().weapon_proficiency[7] = 40;
    game().weapon_proficiency[2] = 30;
    game().ability_bits[2] = 1u << (90 - 64);
    ability_rule(0, 90, 30, k_none, 0, 20);  // ability 90 known at 30
    ability_rule(1, 90, 31, k_none, 0, 21);  // not trained enough
    ability_rule(2, 91, 0, k_none, 0, 22);   // not known
    ability_rule(3, 96, 0, k_none, 0, 23);   // past the 96 ability bits: no ability
    technique_rule(0, {90, 30}, 2, 0, 5, 0);
    fighter(1, 0, 1, 2);
    field_advance_ability_progression();
    EXPECT_EQ(game().weapon_proficiency[0], 2);  // ability 88 grown by fighter 0, weapon type 0 by fighter 1
    EXPECT_EQ(game().weapon_proficiency[7], 41);
    EXPECT_EQ(game().weapon_proficiency[2], 30);
    EXPECT_EQ(unlocks(), (std::vector<int>{20, 0x8000 + 2 * 24 + 5}));
}

TEST_F(FieldProgression, RulesAndCommandsPastTheTablesWriteNothingElse) {
    fighter(0, 0, 200, 1);  // a command number past the 88 proficiencies
    technique_rule(0, {k_none, 0}, 12, 0, 0, 0);  // group 12 of 11
    ability_rule(0, k_none, 0, k_none, 0, 120);   // ability 120 of 96 bits
    const SavedGameLayout before = game();
    field_advance_ability_progression();
    EXPECT_EQ(g_field_progression_unlock_count, 0);
    EXPECT_EQ(std::memcmp(game().ability_bits, before.ability_bits, sizeof before.ability_bits), 0);
    EXPECT_EQ(std::memcmp(game().weapon_proficiency + 1, before.weapon_proficiency + 1, 10), 0);
    EXPECT_EQ(game().ability_proficiency[1], 1);
    EXPECT_EQ(std::memcmp(game().words, before.words, sizeof before.words), 0);
}

}  // namespace
