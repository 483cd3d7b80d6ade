// Golem records built from the crafting result, the golem party member, and the golem joining,
// moving between workshop slots and leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_golem_party_fixture.h"
#include "main/main_globals.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_golems.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr int k_claw = 5;  ///< a weapon item type giving logic class 3

class FieldGolemsTest : public FieldGolemPartyTest {
protected:
    void SetUp() override {
        FieldGolemPartyTest::SetUp();
        // Strings 0-9 digits, 10 the tail, 11 and up a head per 50 golems.
        std::vector<std::string> strings = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-go",
                                            "Clay", "Iron", "Jade", "Ruby", "Onyx", "Opal"};
        std::vector<std::uint8_t> names(4 + 2 * (strings.size() + 1), 0);
        // Offsets count from byte 4, just past the header. With 17 strings the table ends at byte
        // 40, so the first offset is 36.
        std::size_t text = names.size() - 4;
        // Writes one offset more than there are strings; the extra one marks the end of the last
        // string.
        for (std::size_t k = 0; k <= strings.size(); ++k) {
            put16(names, 4 + 2 * k, static_cast<std::uint16_t>(text));
            if (k < strings.size()) text += strings[k].size();
        }
        for (const std::string& s : strings) names.insert(names.end(), s.begin(), s.end());
        set_resources({{FIELD_RESOURCE_GOLEM_NAMES, names}});
        // Entries are four bytes apart, so item type 5 uses byte 20. The class is the low nibble,
        // 3; the filled high nibble would show up if the whole byte were taken.
        g_field_golem_weapon_classes[4 * k_claw] = 0xA3;
        // A stat nibble is an index into this table and not the modifier itself: nibble 1 gives +2
        // and nibble 2 gives -3.
        g_field_stat_modifier_values[1] = 2;
        g_field_stat_modifier_values[2] = -3;
    }
    /// An armour item in inventory slot `slot` with defence totals and bonus nibbles.
    static void armor(int slot, std::uint16_t total, std::uint32_t bonus = 0x11111111) {
        FieldItemRecord& item = game().items[slot];
        item = item_of(FIELD_ITEM_ARMOR, 1);
        for (std::uint16_t& v : item.derived.armor_values) v = total;
        item.bonus_nibbles.word = bonus;
        item.stat_nibbles.word = 0x00000011;  // +2 on stats 0 and 1
        // One bit per slot lets a test see which armours were merged: slots 0, 1 and 2 together
        // give 0x07. The slot must stay below 8 for its bit to survive the cast.
        item.status_flags = static_cast<std::uint8_t>(1u << slot);
        item.element_flags = 0x10;
    }
    static void weapon(int slot, std::uint16_t power, int item_type = k_claw) {
        FieldItemRecord& item = game().items[slot];
        item = item_of(FIELD_ITEM_WEAPON, static_cast<std::uint32_t>(item_type));
        item.derived.weapon.power = power;
        // Eight different nibbles, so a bonus that ends up in the wrong place changes the word.
        item.bonus_nibbles.word = 0x76543210;
        item.stat_nibbles.word = 0x00000200;  // -3 on stat 2
        item.status_flags = 0x40;
    }
    static void choose(std::vector<std::int32_t> slots) {
        // The count sets the length of the list. Values beyond it stay from an earlier call and
        // must not be read.
        g_gosub_result_count = static_cast<std::int32_t>(slots.size());
        for (std::size_t k = 0; k < slots.size(); ++k) g_gosub_result_values[k] = slots[k];
    }
    // Reads at most 21 bytes, so a name that fills its field without a terminator is still
    // handled.
    static std::string name(const std::uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), 21)); }
};

TEST_F(FieldGolemsTest, ThreeArmourAndAWeaponGiveTheWidestGridAndFewestFailures) {
    armor(0, 10);
    armor(1, 20);
    armor(2, 30);
    weapon(3, 150);
    // 62 / 50 = 1 picks the second head, "Iron", and 62 % 50 + 1 = 13 is the number before the
    // tail.
    game().golems_created = 62;
    choose({0, 1, 2, 3});
    field_golem_build_group_record(1);
    const GolemRecord& g = game().golem_records[1];
    EXPECT_EQ(name(g.name), "Iron13-go");
    EXPECT_EQ(g.logic_layout.grid_bound, 6);
    EXPECT_EQ(g.logic_layout.logic_class, 3);
    EXPECT_EQ(g.failure_rate, 15);
    EXPECT_EQ(g.power, 150);
    // The totals of the three armours add up: 10 + 20 + 30 = 60.
    for (const std::uint16_t total : g.equipment_totals) EXPECT_EQ(total, 60);
    // (150 + 4 x 60) x 5 / 2
    EXPECT_EQ(g.hp, 975);
    // Bonuses add nibble by nibble over the armours, 1 + 1 + 1 = 3, while the weapon's bonus stays
    // in a word of its own.
    EXPECT_EQ(g.armor_bonus.word, 0x33333333u);
    EXPECT_EQ(g.weapon_bonus.word, 0x76543210u);
    // Three armours with +2 each make 6, and a point is worth 5 on top of the base of 20, giving
    // 50.
    EXPECT_EQ(g.stats[0].effective, 20 + 5 * 6);
    // The weapon's -3 would give 20 - 15 = 5, but the sum is held at zero before it is scaled.
    EXPECT_EQ(g.stats[2].effective, 20) << "a negative sum gives 20";
    EXPECT_EQ(g.stats[3].effective, 20);
    EXPECT_EQ(g.stats[0].base, 0);
    EXPECT_EQ(g.armor_flags, 0x07);
    EXPECT_EQ(g.weapon_flags, 0x40);
    EXPECT_EQ(g.armor_flags2, 0x10);
    EXPECT_EQ(g.companion_ability, 1);
}

TEST_F(FieldGolemsTest, TheArmourCountSetsTheGridBoundAndFailureRate) {
    struct Case {
        int armour;
        int bound, failure;
    };
    // One to three armours step through the bounds 4, 5 and 6. Four armours fall outside the steps
    // and get the same values as none.
    for (const Case c : {Case{0, 4, 35}, Case{1, 4, 35}, Case{2, 5, 25}, Case{3, 6, 15}, Case{4, 4, 35}}) {
        std::vector<std::int32_t> slots;
        for (int k = 0; k < c.armour; ++k) {
            armor(k, 1);
            slots.push_back(k);
        }
        // Slot 10 keeps the weapon clear of the armours, which use slots 0 to 3 at most.
        weapon(10, 5);
        slots.push_back(10);
        choose(slots);
        field_golem_build_group_record(0);
        EXPECT_EQ(game().golem_records[0].logic_layout.grid_bound, c.bound) << c.armour << " armour";
        EXPECT_EQ(game().golem_records[0].failure_rate, c.failure) << c.armour << " armour";
    }
}

TEST_F(FieldGolemsTest, ArmourOnlyGivesClassZeroAndTheLeastPower) {
    armor(0, 99);
    armor(1, 99);
    choose({0, 1});
    field_golem_build_group_record(2);
    const GolemRecord& g = game().golem_records[2];
    EXPECT_EQ(g.logic_layout.logic_class, 0);
    // Without a weapon the power is the minimum of 10, which the hit points below are then worked
    // out from.
    EXPECT_EQ(g.power, 10);
    EXPECT_EQ(g.equipment_totals[0], 99) << "totals are capped at 99";
    EXPECT_EQ(g.hp, 999) << "(10 + 396) x 5 / 2 capped";
}

TEST_F(FieldGolemsTest, From200CreatedEveryBonusGainsTwoUpToNineAndTheNameIsTheHeadAlone) {
    weapon(0, 300);
    // Zero defence leaves the hit points to the weapon alone: 300 is capped at 200, and 200 x 5 /
    // 2 = 500.
    armor(1, 0, 0x98765432);
    game().golems_created = 200;
    choose({0, 1});
    field_golem_build_group_record(0);
    const GolemRecord& g = game().golem_records[0];
    // 200 / 50 = 4 picks the fifth head, string 15 of the table.
    EXPECT_EQ(name(g.name), "Onyx");
    EXPECT_EQ(g.weapon_bonus.word, 0x98765432u);
    // Adding 2 to each nibble turns 0x76543210 into 0x98765432. In the armour word the nibbles 9,
    // 8 and 7 all end at 9, with no carry into a neighbour.
    EXPECT_EQ(g.armor_bonus.word, 0x99987654u);
    EXPECT_EQ(g.power, 200);
    EXPECT_EQ(g.hp, 500);
    // Below 200 the number runs 1 to 50 under each head.
    for (const auto& [created, expected] : std::vector<std::pair<int, std::string>>{{0, "Clay1-go"}, {49, "Clay50-go"}, {199, "Ruby50-go"}}) {
        game().golems_created = static_cast<std::uint8_t>(created);
        field_golem_build_group_record(0);
        // g refers to the record itself, so it shows the rebuilt name on each pass.
        EXPECT_EQ(name(g.name), expected);
    }
}

TEST_F(FieldGolemsTest, AnEmptyListKeepsTheStatsAndResetsTheLayout) {
    GolemRecord& g = game().golem_records[0];
    std::strcpy(reinterpret_cast<char*>(g.name), "Kept");
    // The power is kept on an empty list and still feeds the hit points: 40 x 5 / 2 = 100.
    g.power = 40;
    g.weapon_flags = 9;
    g.palette = 77;
    choose({});
    field_golem_build_group_record(0);
    EXPECT_EQ(name(g.name), "Kept");
    EXPECT_EQ(g.weapon_flags, 0);
    EXPECT_EQ(g.companion_ability, 1);
    // The grid bound is in the high nibble and the logic class in the low one, so bound 4 with
    // class 0 reads as 0x40.
    EXPECT_EQ(*reinterpret_cast<const std::uint8_t*>(&g.logic_layout), 0x40);
    EXPECT_EQ(g.failure_rate, 35);
    EXPECT_EQ(g.palette, 0);
    EXPECT_EQ(g.hp, 100);
}

TEST_F(FieldGolemsTest, BadRecordsAndListEntriesCountAsNone) {
    // Slot 0 is the one usable entry. The other two leave a diagnostic, and the build still
    // finishes with that single armour.
    choose({0, 250, -1});
    armor(0, 5);
    field_golem_build_group_record(0);
    EXPECT_EQ(diagnostic()[0], 0x8001);
    EXPECT_EQ(game().golem_records[0].equipment_totals[0], 5);
    // Record 3 is refused, and its number is left in the third diagnostic entry.
    field_golem_build_group_record(3);
    EXPECT_EQ(diagnostic()[2], 3);
}

TEST_F(FieldGolemsTest, TheCompanionCarriesTheGolemAndItsLayoutForBattles) {
    weapon(0, 120);
    armor(1, 7);
    choose({0, 1});
    field_golem_build_group_record(2);
    GolemRecord& g = game().golem_records[2];
    g.palette = 0x1234;
    FieldCharacterRecord& member = game().characters[2];
    // Old data goes into two places with opposite outcomes: the third equipment name must be
    // cleared by the build, while the skill byte must survive it.
    member.equipment[2].name[0] = 'x';
    member.info.actions.skills[3] = 0x5A;
    field_golem_build_companion(2, &member);
    EXPECT_EQ(std::memcmp(member.name, g.name, 21), 0);
    EXPECT_EQ(member.info.kind.type, 4);
    EXPECT_EQ(member.info.actions.variant, 3);
    EXPECT_EQ(member.info.actions.commands[0], 0);
    EXPECT_EQ(member.info.actions.skills[3], 0x5A);
    EXPECT_EQ(member.progress.level, 99u);
    EXPECT_EQ(member.power, 120);
    // The first name byte marks a filled equipment slot. The weapon takes slot 0 and the merged
    // armour slot 1, with slot 2 left empty.
    EXPECT_EQ(member.equipment[0].name[0], 1);
    EXPECT_EQ(member.equipment[1].name[0], 1);
    EXPECT_EQ(member.equipment[2].name[0], 0);
    EXPECT_EQ(member.equipment[0].derived.weapon.power, 120);
    EXPECT_EQ(member.equipment[1].derived.armor_values[3], 7);
    EXPECT_EQ(member.equipment[0].status_flags, 0x40);
    EXPECT_EQ(member.equipment[1].element_flags, 0x10);
    EXPECT_EQ(member.equipment[1].bonus_nibbles.word, g.armor_bonus.word);
    const FieldItemDerived& source = member.instruments[0].derived;
    // The layout travels in the derived bytes of the first instrument: bound 4 and class 3 make
    // 0x43, and the failure rate of 35 sits two bytes on.
    EXPECT_EQ(source.bytes[0], 0x43);
    EXPECT_EQ(source.bytes[2], 35);
    EXPECT_EQ(source.golem_source.palette, 0x1234);
}

TEST_F(FieldGolemsTest, JoiningRebuildsThePartyGridAndReturnsTheClassPlus65) {
    weapon(0, 10);
    choose({0});
    field_golem_build_group_record(1);
    set_shape(0, shape_of({{0, 0}}));
    game().logic_block_count = 1;
    game().logic_blocks[0] = LogicBlock{1, 9, 4, 0, 1, 0, 2, 2, 0};
    EXPECT_EQ(field_join_golem(1), 3 + 65);
    EXPECT_EQ(game().joined_golem, 1);
    // Cell 14 is column 2, row 2 of a grid six cells wide. Finding the block there shows that
    // joining rebuilt the grid from the block list.
    EXPECT_EQ(game().golem_grid[14].block_id, 9);
    EXPECT_EQ(game().characters[2].info.kind.type, 4);
}

TEST_F(FieldGolemsTest, Command37564SwapsTheOrderEntries) {
    game().golem_order[0] = 2;
    game().golem_order[1] = 0;
    game().golem_order[2] = 1;
    // Golem 0 stands in slot 1 and local 0 names slot 2, so entries 1 and 2 trade places and slot
    // 0 is left alone.
    game().joined_golem = 0;
    g_field_runtime->locals[0] = 2;
    field_golem_commit_group_edit(FIELD_GOLEM_COMMIT_TO_SLOT);
    EXPECT_EQ(game().golem_order[1], 1);
    EXPECT_EQ(game().golem_order[2], 0);
    EXPECT_EQ(game().golem_order[0], 2);
    // The results are read back as signed 16-bit values, so these indexes count two-byte steps
    // from the start of the locals.
    const auto* locals = reinterpret_cast<const std::int16_t*>(g_field_runtime->locals);
    EXPECT_EQ(locals[3], 1) << "slot status 0: the golem now in the joined golem's old slot";
    EXPECT_EQ(locals[13], 0) << "joined group";
    // A joined golem in no slot: the checked form does nothing.
    game().golem_order[2] = 3;
    game().golem_order[1] = 3;
    game().golem_order[0] = 2;
    field_golem_commit_group_edit(FIELD_GOLEM_COMMIT_TO_SLOT);
    EXPECT_EQ(game().golem_order[2], 3);
}

TEST_F(FieldGolemsTest, TypeThreeRestoresTheGolemThatLeftWithItsPartyName) {
    weapon(0, 10);
    choose({0});
    field_golem_build_group_record(1);
    field_golem_select_logic_type(1);
    std::strcpy(reinterpret_cast<char*>(game().characters[2].name), "Boulder");
    // The low nibble, 2, must survive the commit. The high nibble receives the number of the golem
    // that left, 1, which gives 0x12.
    game().golem_count = 0x02;
    field_golem_commit_group_edit(0);
    EXPECT_EQ(game().joined_golem, 3);
    EXPECT_EQ(game().golem_count, 0x12);
    // Leaving copies the party member's name back into the record, so a name changed while in the
    // party is kept.
    EXPECT_EQ(name(game().golem_records[1].name), "Boulder");
    // Wiping the member means that the name checked below can only have come from the record.
    std::memset(&game().characters[2], 0, sizeof(FieldCharacterRecord));
    field_golem_select_logic_type(3);
    EXPECT_EQ(game().joined_golem, 1);
    EXPECT_EQ(name(game().characters[2].name), "Boulder");
    // Nothing to commit without a golem in the party.
    game().joined_golem = 3;
    field_golem_commit_group_edit(0);
    EXPECT_EQ(game().golem_count, 0x12);
}

}  // namespace
