// Experience awards, level-ups of party members and pets, the party reset and money, on a fixture
// growth table and saved game.
#include <cstring>

#include "field_records_fakes.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

using records_fakes::entries;
using records_fakes::last_diagnostic;

// Three members start at level 1 with 50 HP. The growth word is read as one nibble per stat from
// the low end: stat 0 gains 1 a level, stat 4 gains 5 and stat 7 gains 8.
class FieldExperienceTest : public FieldRecordsTest {
protected:
    void SetUp() override {
        FieldRecordsTest::SetUp();
        name_party(2);
        for (int k = 0; k < 3; ++k) {
            FieldCharacterRecord& m = member(k);
            m.progress.level = 1;
            m.hp = 50;
            fighter(k, k);
        }
        // Weapon type 2 grows stat k by k + 1 per level.
        g_field_item_type_stat_growth[2] = 0x87654321u;
    }
    std::uint32_t experience(int k) { return member(k).progress.experience; }
    std::uint32_t level(int k) { return member(k).progress.level; }
    // The name is what makes a pet record count as taken, so tests go through here for a pet that
    // should exist and write to the array directly for one that should not.
    PetRecord& pet(int slot) {
        PetRecord& p = game().pets[slot];
        std::strcpy(reinterpret_cast<char*>(p.name), "pet");
        return p;
    }
};

// The stats grow first and the HP gain follows from the new stat 4: 45 / 4 = 11 gives 8. The old
// value, 40 / 4 = 10, would give only 7.
TEST_F(FieldExperienceTest, ALevelUpGrowsStatsAndHpByTheWeaponType) {
    FieldCharacterRecord& hero = member(0);
    hero.stats[4].base = 40;    // 45 after the level: effective 11, HP + 8
    hero.stats[7].base = 395;   // capped at 396
    hero.stats[0].effective = 0;
    // The level totals in these tests all fit 10 * (n - 1) * (2n - 3): 10 for level 2, 60 for
    // level 3, 1530 for level 10, 1900 for level 11 and 191100 for level 99.
    field_award_experience(0, 10);
    EXPECT_EQ(level(0), 2u) << "60 needed for level 3";
    EXPECT_EQ(experience(0), 10u);
    EXPECT_EQ(hero.stats[0].base, 1u);
    EXPECT_EQ(hero.stats[4].base, 45u);
    EXPECT_EQ(hero.stats[7].base, 396u);
    EXPECT_EQ(hero.stats[4].effective, 11u) << "refreshed";
    EXPECT_EQ(hero.hp, 50 + 8);
    // The new HP must also reach the object state.
    EXPECT_EQ(state(0).maximum_hp, 58u);
    EXPECT_EQ(entries("animation"), std::vector<std::string>{"animation 0 35"});
}

TEST_F(FieldExperienceTest, ExperienceStopsAtItsCeilingAndLevel99Stays) {
    member(1).progress.level = 99;
    member(1).progress.experience = FIELD_MAX_EXPERIENCE;
    field_award_experience(1, 500);
    EXPECT_EQ(experience(1), static_cast<std::uint32_t>(FIELD_MAX_EXPERIENCE));
    EXPECT_EQ(level(1), 99u);
    member(2).progress.level = 98;
    // Exactly the total for level 99; reaching a total is enough, it need not be passed.
    member(2).progress.experience = 191'100;
    // Returns -1 when a level was gained and 0 when not, so a caller can repeat it until it gives
    // 0.
    EXPECT_EQ(field_try_character_level_up(2, 0), -1);
    EXPECT_EQ(level(2), 99u);
    EXPECT_EQ(field_try_character_level_up(2, 0), 0);
    EXPECT_EQ(level(2), 99u);
    // A level gained with 0 as the second argument plays no animation.
    EXPECT_TRUE(entries("animation").empty());
    // There is no level 100, so level 99 keeps answering with its own total.
    EXPECT_EQ(field_get_next_level_experience(2), 191'100);
    member(0).progress.level = 10;
    EXPECT_EQ(field_get_next_level_experience(0), 1'900);
}

TEST_F(FieldExperienceTest, SharedExperienceSplitsAmongTheLivingMembers) {
    // Bit 2 in the fighter's status flags turns the award into a shared one. 5 among three gives 1
    // each and the remaining 2 are lost.
    g_field_battle_context.records[0].status_flags = 1u << 2;
    field_award_experience(0, 5);
    EXPECT_EQ(experience(0), 1u);
    EXPECT_EQ(experience(1), 1u);
    EXPECT_EQ(experience(2), 1u);

    state(1).current_hp = 0;
    // A member without a name is not counted, and member 1 has no HP left, so the whole 9 goes to
    // member 0: 1 + 9 = 10.
    member(2).name[0] = 0;
    field_award_experience(0, 9);
    EXPECT_EQ(experience(0), 10u);
    EXPECT_EQ(experience(1), 1u);
    EXPECT_EQ(experience(2), 1u);

    // Set only now, because the 10 points above bring level 2, and a level-up refresh restores the
    // HP.
    state(0).current_hp = 0;
    field_award_experience(0, 9);
    EXPECT_EQ(experience(0), 10u) << "nobody alive, nobody gets any";
}

TEST_F(FieldExperienceTest, GuestsAndGrazingPetsEarnAlongside) {
    member(1).info.actions.variant = 3;
    // A guest's experience lives in word 104 + variant, here 107. Adding 20 would pass the ceiling
    // by 15, so it stops there, while the member gets the full 20.
    game().words[104 + 3] = FIELD_MAX_EXPERIENCE - 5;
    field_award_experience(1, 20);
    EXPECT_EQ(game().words[107], FIELD_MAX_EXPERIENCE);
    EXPECT_EQ(experience(1), 20u);

    // 104 + 40 = 144 lies beyond word 127, so the variant has to be checked before it is used as
    // an index.
    member(1).info.actions.variant = 40;  // no guest word: nothing written past the guest words
    const std::int32_t after = game().words[127];
    field_award_experience(1, 20);
    EXPECT_EQ(game().words[127], after);

    pet(0).status.flags.grazing = 1;
    // Named but not grazing, so it earns nothing. The next pet is the opposite case; a pet needs
    // both.
    pet(1);
    game().pets[2].status.flags.grazing = 1;  // no name
    field_award_experience(0, 100);
    EXPECT_EQ(game().pets[0].progress.experience, 12u);
    EXPECT_EQ(game().pets[1].progress.experience, 0u);
    EXPECT_EQ(game().pets[2].progress.experience, 0u);
    // The member id is checked before the pets get their part, or pet 0 would go up to 24.
    field_award_experience(3, 100);
    EXPECT_EQ(game().pets[0].progress.experience, 12u) << "ids above 2 are ignored";
}

// The pet exists twice, as the member record in party slot 2 and as its own pet record. A level-up
// has to write its results to both.
TEST_F(FieldExperienceTest, APetInThePartyGrowsFromItsAccumulators) {
    FieldCharacterRecord& slot = member(2);
    slot.info.kind.type = FIELD_CHARACTER_PET;
    slot.power = 20;
    slot.equipment_totals[1] = 7;
    slot.stats[4].base = 40;
    slot.progress.experience = 10;
    // Used directly as an index into the pets, so this is the record filled in below.
    game().joined_pet = 1;
    PetRecord& p = pet(1);
    // The accumulator's 5 points go into the base, 40 to 45, and the rate then refills it to 3 for
    // the next level.
    p.stat_growth[4] = {3, 5};      // rate 3, accumulator 5
    p.extra_growth.rate = 2;
    p.extra_growth.accumulator = 9;  // bit 3: +1 power, then 1 + 2
    p.total_growth[1] = {6, 4};     // no bit 3: totals unchanged, 4 + 6
    p.status.flags.applied_effects = 5;
    field_apply_character_level_ups(2, 0);
    EXPECT_EQ(level(2), 2u);
    EXPECT_EQ(slot.stats[4].base, 45u);
    EXPECT_EQ(p.stat_growth[4].accumulator, 3u);
    EXPECT_EQ(p.power, 21);
    // The new value must be in the weapon slot before the refresh, which sets the member's power
    // from there. A power raised only in the member would fall back to 20.
    EXPECT_EQ(slot.equipment[0].derived.armor_values[0], 21);
    EXPECT_EQ(slot.power, 21) << "the refresh reads the weapon's value";
    EXPECT_EQ(p.extra_growth.accumulator, 3u);
    EXPECT_EQ(p.equipment_totals[1], 7);
    EXPECT_EQ(slot.equipment[1].derived.armor_values[1], 7);
    // 10 has bit 3 set, so the point for this total falls due at the next level.
    EXPECT_EQ(p.total_growth[1].accumulator, 10u);
    EXPECT_EQ(slot.hp, 50 + 8);
    EXPECT_EQ(p.hp, 58);
    EXPECT_EQ(p.progress.level, 2u);
    EXPECT_EQ(p.status.flags.applied_effects, 0u);
    EXPECT_EQ(p.status.flags.pending_effects, 0xFFFFFFu);
}

TEST_F(FieldExperienceTest, APetMemberWithoutAJoinedPetGrowsNoPet) {
    member(2).info.kind.type = FIELD_CHARACTER_PET;
    member(2).progress.experience = 10;
    member(2).stats[0].base = 8;
    // The pets are numbered 0 to 4, so 5 names none. The level still rises, but the growth is
    // skipped and a diagnostic carries the bad number.
    game().joined_pet = 5;
    // The last valid pet is ready to grow, so a number clamped to 4 would show up in its level.
    PetRecord& p = pet(4);
    p.stat_growth[0] = {1, 1};
    EXPECT_EQ(field_try_character_level_up(2, 1), -1);
    EXPECT_EQ(level(2), 2u);
    // Nor does the member fall back on the weapon growth table, which would make this 9.
    EXPECT_EQ(member(2).stats[0].base, 8u);
    EXPECT_EQ(p.progress.level, 0u);
    EXPECT_EQ(last_diagnostic().code, 121);
    EXPECT_EQ(last_diagnostic().first, 5);
}

TEST_F(FieldExperienceTest, PetsAtHomeLevelWhileTheirExperienceAllows) {
    PetRecord& idle = pet(0);
    // Level 1 has a total of 0, so comparing totals alone would raise this pet. No experience has
    // to be ruled out separately.
    idle.progress.level = 0;
    idle.progress.experience = 0;
    field_apply_pet_level_ups(0);
    EXPECT_EQ(idle.progress.level, 0u) << "no experience, no level";

    PetRecord& p = pet(3);
    p.progress.level = 1;
    p.progress.experience = 60;  // two levels
    p.stats[4].base = 40;
    // The first level adds 2 (base 42, effective 10, 7 HP) and refills to 4. The second adds 4
    // (base 46, effective 11, 8 HP).
    p.stat_growth[4] = {4, 2};
    p.extra_growth.rate = 4;
    p.extra_growth.accumulator = 6;  // no point, then 6 + 4 = 10: a point
    // The price grows by this amount per level: 100 + 2 * 30 = 160.
    p.extra_growth.price_growth = 30;
    p.extra_growth.sale_price = 100;
    p.hp = 30;
    field_apply_pet_level_ups(3);
    EXPECT_EQ(p.progress.level, 3u);
    EXPECT_EQ(p.stats[4].base, 46u);
    EXPECT_EQ(p.stats[4].effective, 11u);
    EXPECT_EQ(p.power, 1);
    EXPECT_EQ(p.extra_growth.accumulator, 6u);
    EXPECT_EQ(p.extra_growth.sale_price, 160u);
    EXPECT_EQ(p.hp, 30 + 7 + 8);

    p.progress.level = 99;
    p.progress.experience = FIELD_MAX_EXPERIENCE;
    field_apply_pet_level_ups(3);
    EXPECT_EQ(p.progress.level, 99u);
    // An unchanged price shows that no growth step ran at level 99.
    EXPECT_EQ(p.extra_growth.sale_price, 160u);

    field_apply_pet_level_ups(5);
    EXPECT_EQ(last_diagnostic().code, 499);
}

TEST_F(FieldExperienceTest, ResettingThePartyGivesExactlyTheLevelsExperience) {
    // Without growth the stats stay at 20 through the climb, so each level adds the same HP.
    g_field_item_type_stat_growth[2] = 0;
    // The reset takes in the nameless member as well; the loop below expects the same level from
    // all three.
    member(1).name[0] = 0;
    field_reset_party_to_level(10);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(level(k), 10u) << k;
        EXPECT_EQ(experience(k), 1'530u) << k;
        EXPECT_EQ(member(k).stats[3].base, 20u);
    }
    EXPECT_EQ(member(0).hp, 50 + 9 * 5) << "nine levels of f(5)";
    // Going down from 10 works too, so the reset starts afresh and does not build on the current
    // level.
    field_reset_party_to_level(1);
    EXPECT_EQ(level(0), 1u);
    EXPECT_EQ(experience(0), 0u);
}

// Bit 0 of the flags damps large increases: 5 counts in full, but 9 counts as 7. Bit 1 caps the
// result at 999. With both, 995 + 7 = 1002 becomes 999; with neither, 1004 stands.
TEST_F(FieldExperienceTest, StatIncreases) {
    struct Case {
        std::int32_t value, increase, flags, result;
    };
    for (const Case c : {Case{10, 5, 1, 15}, Case{10, 9, 1, 17}, Case{10, 9, 0, 19}, Case{990, 9, 2, 999},
                         Case{990, 8, 2, 998}, Case{995, 9, 3, 999}, Case{995, 9, 0, 1004}}) {
        EXPECT_EQ(field_add_stat_increase(c.value, c.increase, c.flags), c.result)
            << c.value << " + " << c.increase << " flags " << c.flags;
    }
}

TEST_F(FieldExperienceTest, MoneyStaysUnderItsCeilingAndSpendingAllIsRefused) {
    game().money = 9'999'990;
    EXPECT_EQ(field_receive_money(100), 1);
    EXPECT_EQ(game().money, FIELD_MAX_MONEY);
    // In 32-bit arithmetic this sum wraps to one below the ceiling, so comparing after the
    // addition would not notice the overflow.
    EXPECT_EQ(field_receive_money(0xFFFFFFFFu), 1);
    EXPECT_EQ(game().money, FIELD_MAX_MONEY);

    game().money = 500;
    // A purchase must leave at least 1, so 499 of 500 is the most that can be spent.
    EXPECT_EQ(field_spend_money(500), 0);
    EXPECT_EQ(game().money, 500u);
    EXPECT_EQ(field_spend_money(499), 1);
    EXPECT_EQ(game().money, 1u);

    // The first argument selects what to do with the amount: 3 leaves the money alone, 2 adds to
    // it.
    field_add_money(3, 50);
    EXPECT_EQ(game().money, 1u);
    field_add_money(2, 50);
    EXPECT_EQ(game().money, 51u);
}

}  // namespace
