// The field's numbers in each disc edition: the NTSC-U disc's own numbers, or the Japanese ones under
// the Japanese-balance switch, and the Japanese disc's numbers whatever the switch says.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "field_item_fixture.h"
#include "mods/switches.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/records/field_item_creation.h"
#include "overlays/field/records/field_item_staging.h"
#include "overlays/field/records/field_menu_slots.h"
#include "overlays/field/runtime/field_battle_rules.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/text/field_text.h"

// Level-ups announce themselves with an animation actor; here nothing is spawned.
std::int32_t field_spawn_shared_animation_actor(std::int32_t, std::int32_t) { return 0; }

namespace {

// Checks field formulas and limits against the numbers of each disc edition. Most tests pass their
// body to with_switch, which runs it with the Japanese-balance switch off and then on. The
// expected value tells which rule applies: one chosen by SOV_JP alone belongs to the disc and must
// ignore the switch, while one chosen by japanese(on) also changes on the NTSC-U disc when the
// switch is on. Item tests share the staging area of the runtime context and a zeroed item table,
// which type() fills in.
constexpr int k_japanese_balance = SOV_SWITCH_JAPANESE_BALANCE;

class FieldEditionNumbersTest : public FieldItemTest {
protected:
    void SetUp() override {
        FieldItemTest::SetUp();
        tables_.assign(FIELD_ITEM_TABLE_BYTES, 0);
        // The global pointer and staging() lead to the same object, so what a test stages is what
        // the field code reads through the pointer.
        g_field_item_staging = &g_field_runtime_context.item_staging;
    }
    /// Runs `check` with the Japanese-balance switch off, then on.
    template <typename F> void with_switch(F check) {
        for (int on = 0; on < 2; ++on) {
            // Both passes work on the same fixture, so a check must set again whatever it changes.
            // The switch is still held on when the loop ends.
            sov_native_switch_hold(k_japanese_balance, on);
            check(on != 0);
        }
    }
    /// Whether these numbers are the Japanese ones: always on the Japanese disc.
    static bool japanese(bool switch_on) { return SOV_JP || switch_on; }
    // Writes the four weight bytes, which start at byte 4 of the type's entry, and installs the
    // table again as a resource. A category other than FIELD_ITEM_WEAPON is taken as armour.
    void type(int category, int index, std::array<std::uint8_t, 4> weights) {
        const std::size_t at = (category == FIELD_ITEM_WEAPON ? FIELD_ITEM_WEAPON_TYPES : FIELD_ITEM_ARMOR_TYPES) +
                               FIELD_ITEM_TYPE_ENTRY * static_cast<std::size_t>(index);
        std::memcpy(tables_.data() + at + 4, weights.data(), 4);
        set_resources({{FIELD_RESOURCE_ITEM_TABLE, tables_}});
    }
    FieldItemStaging& staging(void) { return g_field_runtime_context.item_staging; }
    std::vector<std::uint8_t> tables_;
};

// The curve follows the disc alone. At level 10 the next level needs 1900 experience, or 2400 on
// the Japanese disc, and reaching that number exactly is enough.
TEST_F(FieldEditionNumbersTest, ExperienceCurveIsSteeperOnTheJapaneseDisc) {
    with_switch([&](bool on) {
        FieldCharacterRecord& m = game().characters[0];
        // Set on every pass, because the end of the previous one leaves the party at level 1.
        m.progress.level = 10;
        m.progress.experience = 0;
        EXPECT_EQ(field_get_next_level_experience(0), SOV_JP ? 2400 : 1900) << "switch " << on;
        m.progress.experience = SOV_JP ? 2399 : 1899;
        EXPECT_EQ(field_try_character_level_up(0, 0), 0) << "one short of the curve";
        m.progress.experience += 1;
        // A level gained is reported as -1, and 0 means that the experience did not suffice.
        EXPECT_EQ(field_try_character_level_up(0, 0), -1);
        EXPECT_EQ(m.progress.level, 11u);

        field_reset_party_to_level(10);
        for (int k = 0; k < 3; ++k) {
            // A reset to level 10 gives the experience at which that level begins, 1530 against
            // the 1900 that level 11 needs. Level 1 begins at 0.
            EXPECT_EQ(game().characters[k].progress.experience, SOV_JP ? 1935u : 1530u) << k;
            EXPECT_EQ(game().characters[k].progress.level, 10u) << k;
        }
        field_reset_party_to_level(1);
        EXPECT_EQ(game().characters[0].progress.experience, 0u);
        EXPECT_EQ(game().characters[0].progress.level, 1u);
    });
}

TEST_F(FieldEditionNumbersTest, AttackDefenceAndWeaknessUseTheEditionsConstants) {
    FieldStatusRecord a{}, t{};
    a.stats[0] = 30;
    a.element_attack[0] = 4;
    t.stats[0] = 30;
    t.weak_elements = 1;
    // The context keeps pointers to these two records, so they have to live as long as the calls
    // below.
    g_field_battle_context.attacker = &a;
    g_field_battle_context.target = &t;
    g_field_battle_context.power = 100;
    with_switch([&](bool on) {
        std::uint32_t attack = 0;
        field_compute_attack(0, &attack);
        EXPECT_EQ(attack, japanese(on) ? 250u : 160u) << "switch " << on;
        // A round 100 replaces the computed attack so that the weakness factor shows by itself:
        // 100 * 8 / 4 = 200 or 100 * 9 / 4 = 225.
        attack = 100;
        field_apply_element_modifiers(1, &attack);
        EXPECT_EQ(attack, japanese(on) ? 200u : 225u) << "weakness sum 4 scales by (4 + 4) / 4 or (4 + 5) / 4";
    });
}

// The cap depends on the disc and not on the switch. With a divisor of 1, an armour value is the
// type's weight times the staged multiplier over 64: 255 * 255 / 64 = 1016, which is cut to 999,
// and 80 * 80 / 64 = 100, which is not.
TEST_F(FieldEditionNumbersTest, DerivedValuesAreCappedAt999OnlyOnTheNtscUDisc) {
    type(FIELD_ITEM_WEAPON, 1, {240, 240, 240, 240});
    type(FIELD_ITEM_ARMOR, 3, {255, 80, 0, 0});
    FieldItemStaging& s = staging();
    s.divisor = 1;
    std::memset(s.weights, 160, sizeof s.weights);
    const std::uint8_t multipliers[4] = {255, 80, 0, 0};
    std::memcpy(s.multipliers, multipliers, sizeof multipliers);
    with_switch([&](bool on) {
        FieldItemRecord weapon{};
        // The index given to type() above for the weapon; the armour below uses 3 in the same way.
        s.item_type = 1;
        field_derive_weapon_values(&weapon);
        EXPECT_EQ(weapon.derived.weapon.power, SOV_JP ? 1200 : 999) << "switch " << on;
        FieldItemRecord armour{};
        s.item_type = 3;
        field_derive_armor_values(&armour);
        EXPECT_EQ(armour.derived.armor_values[0], SOV_JP ? 65025 / 64 : 999);
        EXPECT_EQ(armour.derived.armor_values[1], 100) << "below the cap both agree";
    });
}

TEST_F(FieldEditionNumbersTest, StagedLevelsRiseWithoutATopOnlyOnTheJapaneseDisc) {
    FieldItemStaging& s = staging();
    field_staging_cost(s, 2) = 0;  // counts as 1
    with_switch([&](bool on) {
        field_staging_level(s, 2) = 15;
        // Exactly the price of the step from level 15 at a cost of 1. A refused rise must leave
        // the pool at 32768, and an accepted one empties it.
        s.pool = 1u << 15;
        field_raise_staged_level(2);
        EXPECT_EQ(field_staging_level(s, 2), SOV_JP ? 16 : 15) << "switch " << on;
        EXPECT_EQ(s.pool, SOV_JP ? 0u : 1u << 15);
        // One level lower, the price is halved to 1 << 14 and the rise to 15 is allowed in both
        // editions.
        field_staging_level(s, 2) = 14;
        s.pool = 1u << 14;
        field_raise_staged_level(2);
        EXPECT_EQ(field_staging_level(s, 2), 15) << "level 14 rises in both";
    });
}

TEST_F(FieldEditionNumbersTest, AStagedLevelAbove15IsWrittenAs15) {
    FieldItemRecord item = item_of(FIELD_ITEM_WEAPON, 1);
    item.key = {1, 2};
    FieldItemStaging& s = staging();
    s.record_word = 1;
    s.category = FIELD_ITEM_WEAPON;
    s.item_type = 1;
    g_field_item_staging_record = &item;
    // Levels are stored in four bits. 16 and 17 are the telling cases, since a plain mask would
    // turn them into 0 and 1; 31 and 255 would give 15 either way.
    const std::uint8_t levels[8] = {0, 1, 14, 15, 16, 17, 31, 255};
    for (int k = 0; k < 8; ++k) field_staging_level(s, k) = levels[k];
    field_write_staged_item();
    const std::uint32_t written[8] = {0, 1, 14, 15, 15, 15, 15, 15};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(item.bonus_nibbles.get(k), written[k]) << "level " << int{levels[k]};
}

TEST_F(FieldEditionNumbersTest, APetsArmourTotalsFollowTheJapaneseRules) {
    with_switch([&](bool on) {
        FieldCharacterRecord& pet = game().characters[2];
        // A new record for each pass, or the second would start from the total that the first one
        // left.
        pet = FieldCharacterRecord{};
        pet.info.kind.type = FIELD_CHARACTER_PET;
        pet.equipment_totals[0] = 7;
        pet.equipment[1] = item_of(FIELD_ITEM_ARMOR, 3);
        pet.equipment[1].derived.armor_values[0] = 40;
        pet.equipment[2] = item_of(FIELD_ITEM_ARMOR, 3);
        pet.equipment[2].derived.armor_values[0] = 2;
        field_refresh_equipment_stats(&pet);
        // By the Japanese rules the total is rebuilt from the two armour pieces, 40 + 2 = 42.
        // Otherwise the 7 set beforehand stays as it was.
        EXPECT_EQ(pet.equipment_totals[0], japanese(on) ? 42 : 7) << "switch " << on;
    });
}

TEST_F(FieldEditionNumbersTest, ItemNamesInTheItemMacroAreCutAt10OnTheJapaneseDisc) {
    with_switch([&](bool on) {
        field_receive_item(4);
        EXPECT_EQ(g_field_text_macros[0].character_limit, SOV_JP ? 10 : 21) << "switch " << on;
        // Cleared between calls so that the next one has to set the limit itself.
        g_field_text_macros[0].character_limit = 0;
        field_get_item_count(4);
        EXPECT_EQ(g_field_text_macros[0].character_limit, SOV_JP ? 10 : 21);
        g_field_text_macros[0].character_limit = 0;
        field_consume_item(4);
        EXPECT_EQ(g_field_text_macros[0].character_limit, SOV_JP ? 10 : 21);
    });
}

TEST_F(FieldEditionNumbersTest, TotalGrowthDeltasBothAddOnTheJapaneseDisc) {
    std::vector<std::uint8_t> effects(4 + 40 * 20, 0);
    // The low nibble is the gain and the high nibble the loss, so 0x21 takes an accumulator of 5
    // to 5 + 1 - 2 = 4.
    effects[4 + 1] = 0x21;      // stat 1: gain 1, lose 2 in both editions
    effects[4 + 8] = 0x21;      // total 0
    effects[4 + 9] = 0xF9;      // total 1
    effects[4 + 12] = 200;      // a flag bit past the byte: nothing
    set_resources({{FIELD_RESOURCE_PET_EFFECTS, effects}});
    with_switch([&](bool on) {
        PetRecord& pet = game().pets[0];
        pet = PetRecord{};
        std::strcpy(reinterpret_cast<char*>(pet.name), "Moss");
        pet.status.effects[0] = 96;
        pet.status.effects[1] = pet.status.effects[2] = 255;
        pet.stat_growth[1] = FieldGrowth{3, 5};
        pet.total_growth[0] = FieldGrowth{3, 5};
        pet.total_growth[1] = FieldGrowth{3, 5};
        field_apply_pending_region_effects();
        EXPECT_EQ(pet.stat_growth[1].accumulator, 4) << "switch " << on;
        // On the Japanese disc the loss nibble of a total is added too: 5 + 1 + 2 = 8 instead of
        // 4.
        EXPECT_EQ(pet.total_growth[0].accumulator, SOV_JP ? 8 : 4);
        // 0xF9 reaches both limits: 5 + 9 + 15 = 29 is held at 15, and 5 + 9 - 15 = -1 is held at
        // 0.
        EXPECT_EQ(pet.total_growth[1].accumulator, SOV_JP ? 15 : 0) << "limited to 0..15";
        EXPECT_EQ(pet.total_growth[0].rate, 3);
    });
}

TEST_F(FieldEditionNumbersTest, TemperingKeepsTheItemsFlagsAndDefersPendingLevelsWithJapaneseNumbers) {
    set_resources({{FIELD_RESOURCE_ITEM_TABLE, tables_}});
    with_switch([&](bool on) {
        // The step log outlasts a pass; a pending step left by the first would be counted in the
        // second.
        item_fixture::steps().clear();
        FieldItemRecord armour = item_of(FIELD_ITEM_ARMOR, 3);
        armour.key = {1, 2};
        armour.element_flags = 0x05;
        armour.status_flags = 0x09;
        field_temper_item(&armour, 70);
        // Outside the Japanese rules armour loses its element flags but keeps its status flags,
        // whereas the weapon below loses its status flags.
        EXPECT_EQ(armour.element_flags, japanese(on) ? 0x05 : 0) << "switch " << on;
        EXPECT_EQ(armour.status_flags, 0x09);
        const auto& steps = item_fixture::steps();
        // Counted before the weapon is tempered, so the steps are those of the armour alone.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "pending"), japanese(on) ? 0 : 1)
            << "pending levels are spent by the last pass instead";

        FieldItemRecord weapon = item_of(FIELD_ITEM_WEAPON, 1);
        weapon.key = {3, 4};
        weapon.status_flags = 0x30;
        field_temper_item(&weapon, 70);
        EXPECT_EQ(weapon.status_flags, japanese(on) ? 0x30 : 0);
    });
}

TEST_F(FieldEditionNumbersTest, RuntimeSetUpLimitsTheWeekdayAndLeavesThePadVariableOnTheJapaneseDisc) {
    std::memset(g_field_script_var_widths, 32, sizeof g_field_script_var_widths);
    std::memset(g_field_weekday_names, 0, sizeof g_field_weekday_names);
    g_field_weekday_names[2 * 3] = 16;  // weekday 3's name at offset 16
    // Sixteen characters and the terminator. The text is longer than the Japanese limit of 10, but
    // the macro still points at the whole name and just its limit differs.
    std::memcpy(g_field_weekday_names + 16, "Thundersday-long", 17);
    game().control.weekday = 3;
    game().characters[1].info.kind.pad_controlled = 1;
    // Starts at 0, so a 1 read back at the end can come only from the set-up.
    field_set_script_var(0, 0x0a03, 0);
    FieldLayoutRecord layout{};
    layout.minimum = 1;  // the record itself stays inactive
    field_install_actor_action(&layout, 0);
    EXPECT_EQ(g_field_text_macros[12].text, g_field_weekday_names + 16);
    EXPECT_EQ(g_field_text_macros[12].character_limit, SOV_JP ? 10 : 255);
    EXPECT_EQ(g_field_text_macros[13].character_limit, 21) << "character names as in both editions";
    EXPECT_EQ(field_get_script_var(0, 0x0a03), SOV_JP ? 0 : 1) << "set from the second character's pad";
}

}  // namespace
