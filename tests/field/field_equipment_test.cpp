// Equipping with the type conflicts between pieces, the derived values of a character and the
// equipped stats that battles read, on fixture conflict and modifier tables.
#include <cstring>

#include "field_records_fakes.h"
#include "mods/switches.h"
#include "overlays/field/records/field_equipment.h"

namespace {

constexpr std::uint32_t k_weapon = FIELD_ITEM_WEAPON;
constexpr std::uint32_t k_armor = FIELD_ITEM_ARMOR;
constexpr std::uint32_t k_instrument = FIELD_ITEM_INSTRUMENT;

// Compares the full storage of the two records, so a change in any field, set by the test or not,
// makes them differ.
bool same(const FieldItemRecord& a, const FieldItemRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Adds small conflict and modifier tables to the shared records fixture. Two pieces clash when
// their table entries have a bit in common.
class FieldEquipmentTest : public FieldRecordsTest {
protected:
    void SetUp() override {
        FieldRecordsTest::SetUp();
        // Weapon type 2 and armour type 5 clash (bit 0); armour types 5 and 6 clash (bit 1).
        g_field_weapon_type_conflicts[2] = 0x01;
        // Type 5 carries both bits, so it clashes with weapon type 2 (0x01) and with armour type 6
        // (0x02). Those two share no bit and can be worn together.
        g_field_armor_type_conflicts[5] = 0x03;
        g_field_armor_type_conflicts[6] = 0x02;
        // Nibble 0 means -8, nibble 8 means no change and nibble 15 means +7. The nibble values in
        // the tests below are picked from this scale.
        for (int i = 0; i < 16; ++i) g_field_stat_modifier_values[i] = static_cast<std::int8_t>(i - 8);
    }
};

// A refusal returns 0 and must leave both the character and the offered item as they were, since
// an accepted equip writes to both.
TEST_F(FieldEquipmentTest, RefusedEquipsMoveNothing) {
    FieldCharacterRecord& hero = member(0);
    hero.equipment[0] = make_item(k_weapon, 1, "sword");
    hero.equipment[2] = make_item(k_armor, 6, "helm");
    struct Case {
        const char* what;
        std::uint32_t category, item_type;
        int slot;
    };
    // Slot 0 takes the weapon, slots 1 to 3 armour and slots 4 to 7 instruments. In the last row
    // the slot is empty and of the right kind, so only the clash with the helm in slot 2 (0x03 &
    // 0x02) can refuse it.
    const Case cases[] = {
        {"armour into the weapon slot", k_armor, 1, 0},
        {"weapon into an armour slot", k_weapon, 1, 2},
        {"instrument into an armour slot", k_instrument, 0, 1},
        {"armour into an instrument slot", k_armor, 1, 4},
        {"category 3 anywhere", FIELD_ITEM_OTHER, 0, 1},
        {"slot past the instruments", k_instrument, 0, 8},
        {"negative slot", k_weapon, 0, -1},
        {"armour clashing with another armour piece", k_armor, 5, 1},
    };
    for (const Case& c : cases) {
        FieldItemRecord item = make_item(c.category, c.item_type, "new");
        const FieldItemRecord before_item = item;
        // Both copies are taken anew for each row, so a failure points at the row that caused it.
        const FieldCharacterRecord before = hero;
        EXPECT_EQ(field_equip_item(&hero, c.slot, &item), 0) << c.what;
        EXPECT_TRUE(same(item, before_item)) << c.what;
        EXPECT_EQ(std::memcmp(&hero, &before, sizeof hero), 0) << c.what;
    }
    // A weapon whose type clashes with a worn armour piece.
    hero.equipment[3] = make_item(k_armor, 5, "mail");
    // With the helm gone, the mail in slot 3 is the only armour left to refuse the blade: 0x01 &
    // 0x03 leaves bit 0 set.
    hero.equipment[2] = FieldItemRecord{};
    FieldItemRecord blade = make_item(k_weapon, 2, "blade");
    EXPECT_EQ(field_equip_item(&hero, 0, &blade), 0);
}

// The conflict check has to skip the piece in the target slot, because that piece comes off in the
// same swap. Otherwise a worn helm would block its own replacement.
TEST_F(FieldEquipmentTest, TheReplacedPieceNoLongerCountsAsAConflict) {
    FieldCharacterRecord& hero = member(0);
    hero.equipment[1] = make_item(k_armor, 6, "helm");
    FieldItemRecord mail = make_item(k_armor, 5, "mail");
    // Slot 2 would leave the helm on in slot 1, and types 5 and 6 share bit 1, so this is refused.
    // The mail is unchanged and can be offered again below.
    EXPECT_EQ(field_equip_item(&hero, 2, &mail), 0);
    // A successful equip returns -1, and the item passed in then holds the piece that came off.
    EXPECT_EQ(field_equip_item(&hero, 1, &mail), -1);
    EXPECT_EQ(hero.equipment[1].info.item_type, 5u);
    EXPECT_EQ(mail.info.item_type, 6u);
}

TEST_F(FieldEquipmentTest, EquippingSwapsWithTheSlotAndRefreshesDerivedValues) {
    FieldCharacterRecord& hero = member(0);
    hero.equipment[0] = make_item(k_weapon, 1, "old");
    hero.equipment[0].derived.weapon.power = 7;
    // Effective is base / 4 rounded down, so 41 gives 10. It is checked after the weapon change to
    // show that equipping refreshes the stats too.
    hero.stats[2].base = 41;
    FieldItemRecord* inventory = game().items;
    inventory[10] = make_item(k_weapon, 3, "new");
    inventory[10].derived.weapon.power = 30;
    inventory[11] = make_item(k_armor, 1, "cap");
    // Together with the vest's 0x20 this makes 0x10010, of which a 16-bit total keeps 0x0010.
    inventory[11].derived.armor_values[0] = 0xFFF0;
    inventory[11].derived.armor_values[3] = 4;
    hero.equipment[1] = make_item(k_armor, 1, "vest");
    hero.equipment[1].derived.armor_values[0] = 0x20;
    inventory[12] = make_item(k_instrument, 0, "flute");

    // The item is passed by its place in the inventory, so the old sword lands in entry 10, where
    // the new one was.
    EXPECT_EQ(field_equip_item(&hero, 0, &inventory[10]), -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(hero.equipment[0].name), "new");
    EXPECT_STREQ(reinterpret_cast<const char*>(inventory[10].name), "old");
    // Power is taken over from the new weapon, not added to the old 7.
    EXPECT_EQ(hero.power, 30);
    EXPECT_EQ(hero.stats[2].effective, 10u);

    EXPECT_EQ(field_equip_item(&hero, 3, &inventory[11]), -1);
    EXPECT_EQ(inventory[11].name[0], 0) << "an empty slot leaves an empty record in the inventory";
    EXPECT_EQ(hero.equipment_totals[0], 0x0010) << "totals wrap at 16 bits";
    EXPECT_EQ(hero.equipment_totals[3], 4);

    // Slots from 4 on index the instruments, so slot 6 is instrument 6 - 4 = 2.
    EXPECT_EQ(field_equip_item(&hero, 6, &inventory[12]), -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(hero.instruments[2].name), "flute");
}

// A pet's totals are stored values, so a refresh normally leaves the 55 alone. With the switch on
// they are rebuilt from the worn pieces: 9, neither 55 + 9 nor the 109 that the absent piece would
// give.
TEST_F(FieldEquipmentTest, PetsKeepTheirTotalsUnlessTheJapaneseBalanceIsOn) {
    FieldCharacterRecord& pet = member(2);
    pet.info.kind.type = FIELD_CHARACTER_PET;
    pet.equipment_totals[1] = 55;
    pet.equipment[2] = make_item(k_armor, 1, "shell");
    pet.equipment[2].derived.armor_values[1] = 9;
    pet.equipment[3].derived.armor_values[1] = 100;  // not present: not counted
    field_refresh_equipment_stats(&pet);
    EXPECT_EQ(pet.equipment_totals[1], 55);
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 1);
    field_refresh_equipment_stats(&pet);
    EXPECT_EQ(pet.equipment_totals[1], 9);
}

// An equipped stat is base / 4 plus the modifiers of the weapon and armour worn, held within 1 and
// 99.
TEST_F(FieldEquipmentTest, EquippedStatsStayWithin1And99AndIgnoreInstruments) {
    FieldCharacterRecord& hero = member(0);
    EXPECT_EQ(field_get_equipped_stat(&hero, 0), 1) << "base 0 without modifiers";
    // 396 / 4 is already 99, so the +7 would give 106 without the upper limit.
    hero.stats[1].base = 396;
    hero.equipment[0] = make_item(k_weapon, 1);
    hero.equipment[0].stat_nibbles.set(1, 15);  // +7
    EXPECT_EQ(field_get_equipped_stat(&hero, 1), 99);

    hero.stats[2].base = 80;  // 20
    hero.equipment[0].stat_nibbles.set(2, 12);  // +4
    hero.equipment[2] = make_item(k_armor, 1);
    hero.equipment[2].stat_nibbles.set(2, 5);  // -3
    hero.equipment[3].stat_nibbles.set(2, 15);  // absent
    hero.instruments[0] = make_item(k_instrument, 0);
    hero.instruments[0].stat_nibbles.set(2, 15);
    // 20 + 4 - 3 = 21. The absent piece or the instrument would each add 7 more if it were
    // counted.
    EXPECT_EQ(field_get_equipped_stat(&hero, 2), 21);
    // Stats run from 0 to 7; index 8 gets the lower limit.
    EXPECT_EQ(field_get_equipped_stat(&hero, 8), 1);
}

TEST_F(FieldEquipmentTest, ItemModifiersAddWithinTheSevenBitFieldAndKeepTheBase) {
    FieldCharacterRecord& hero = member(0);
    // 300 / 4 would be 75. The effective value is set apart from it to show that the modifier adds
    // to the current effective value, 97 + 7 = 104, and does not start again from the base.
    hero.stats[0].base = 300;
    hero.stats[0].effective = 97;
    hero.stats[1].base = 12;
    hero.stats[1].effective = 3;
    hero.stats[2].effective = 40;
    hero.stats[3].base = 396;
    hero.stats[3].effective = 124;
    // 120 + 7 reaches 127 exactly, the largest value the field holds.
    hero.stats[4].effective = 120;
    FieldItemRecord item = make_item(k_instrument, 0);
    item.stat_nibbles.set(0, 15);  // +7
    item.stat_nibbles.set(1, 0);   // -8
    item.stat_nibbles.set(2, 10);  // +2
    item.stat_nibbles.set(3, 15);  // +7
    item.stat_nibbles.set(4, 15);  // +7
    // The other stats need nibble 8 to stay out of the test; nibble 0 would take 8 from each.
    for (int k = 5; k < 8; ++k) item.stat_nibbles.set(k, 8);
    field_add_item_stat_modifiers(&item, &hero);
    EXPECT_EQ(hero.stats[0].effective, 104u);  // exact above 99: the field holds 0-127
    EXPECT_EQ(hero.stats[0].base, 300u);
    EXPECT_EQ(hero.stats[1].effective, 0u);  // a penalty past 0 holds there
    EXPECT_EQ(hero.stats[1].base, 12u);
    EXPECT_EQ(hero.stats[2].effective, 42u);
    EXPECT_EQ(hero.stats[3].effective, 127u);  // 131 would wrap to 3
    EXPECT_EQ(hero.stats[3].base, 396u);
    EXPECT_EQ(hero.stats[4].effective, 127u);
}

// The refresh copies the record's HP into the maximum and current HP of the member's object state,
// so a wounded member comes back full.
TEST_F(FieldEquipmentTest, RefreshingAPartyMemberRestoresHpAndClearsStatusEffects) {
    member(1).hp = 240;
    FieldObjectState& s = state(1);
    s.current_hp = 3;
    // Only the low part takes the new HP, 240 = 0xF0. The top byte 0xAB has to survive.
    s.hp_display = 0xAB000003u;
    s.flags = 0x7FFF;
    field_refresh_party_member(1);
    EXPECT_EQ(s.maximum_hp, 240u);
    EXPECT_EQ(s.current_hp, 240u);
    EXPECT_EQ(s.hp_display, 0xAB0000F0u);
    EXPECT_EQ(s.flags, 0u);
    // A record with 0 HP still gives a maximum of 1.
    member(2).hp = 0;
    field_refresh_party_member(2);
    EXPECT_EQ(state(2).maximum_hp, 1u);
}

}  // namespace
