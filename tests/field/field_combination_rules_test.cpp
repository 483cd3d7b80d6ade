// The combination rules over every pair of combined item types, and the recipe's level and shape,
// against the rule rows kept in tests/fixtures/field.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "field_item_fixture.h"
#include "overlays/field/records/field_combination_rules.h"

namespace {

/// The rule that accepts each unordered pair of combined types, from the fixture.
std::map<std::pair<int, int>, int> expected_rules(void) {
    // A file that can't be opened gives an empty map and no error here; the size check in the test
    // that uses the map catches it.
    std::ifstream in(std::string(SOV_SOURCE_DIR) + "/tests/fixtures/field/combination_rules.txt");
    std::map<std::pair<int, int>, int> rules;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        // A row is a rule number followed by the pairs it accepts, such as 7 12-13. Rows that are
        // empty or start with # are skipped.
        int rule = 0;
        row >> rule;
        std::string pair;
        while (row >> pair) {
            const int a = std::stoi(pair.substr(0, pair.find('-')));
            const int b = std::stoi(pair.substr(pair.find('-') + 1));
            // Storing both orders lets a lookup ignore which item comes first. A pair of equal
            // types lands on one key, which is why 99 mixed and 23 equal pairs make 221 entries.
            rules[{a, b}] = rule;
            rules[{b, a}] = rule;
        }
    }
    return rules;
}

/// An item whose combined type is `combined` (0-26).
FieldItemRecord combined_item(int combined, std::uint32_t material = 0) {
    // Combined types number the categories one after another: 0-10 weapons, 11-22 armour, 23-26
    // instruments. Type 18, for example, is armour 7.
    if (combined < 11) return item_of(FIELD_ITEM_WEAPON, combined, material);
    if (combined < 23) return item_of(FIELD_ITEM_ARMOR, combined - 11, material);
    return item_of(FIELD_ITEM_INSTRUMENT, combined - 23, material);
}

class FieldCombinationTest : public FieldItemTest {
protected:
    void SetUp() override {
        FieldItemTest::SetUp();
        int n = 0;
// Each entry of the included list expands to one assignment, so a rule's place in the list is its
// index in the table. Reordering the list would change the number each rule is reported under.
#define SOV_COMBINATION_RULE(id) g_golem_logic_block_recipe_table[n++] = equipment_combination_rule_##id;
#include "overlays/field/records/field_combination_rule_list.h"
#undef SOV_COMBINATION_RULE
        // The scales cycle through 1 to 5 and are never 0, so a level of 0 can only come from the
        // strength factor. Rule 8 gets 4 and rule 11 gets 2.
        for (int k = 0; k < GOLEM_LOGIC_BLOCK_RULES; ++k) g_golem_logic_block_level_scale[k] = static_cast<std::uint8_t>(k % 5 + 1);
    }
    std::int32_t recipe(const FieldItemRecord& first, const FieldItemRecord& second) {
        game().items[0] = first;
        game().items[1] = second;
        std::int32_t indices[2] = {0, 1};
        return golem_find_logic_block_recipe(indices, &level, &shape);
    }
    // -7 is a marker for not written: a shape is a remainder from 0 to 10, and the levels expected
    // here are not negative.
    std::int32_t level = -7;
    std::int32_t shape = -7;
};

TEST_F(FieldCombinationTest, EveryPairOfCombinedTypesGivesItsRowsRuleInBothOrders) {
    const auto rules = expected_rules();
    ASSERT_EQ(rules.size(), 2u * 99 + 23) << "122 unordered pairs: 99 of two types, 23 of one";
    int accepted = 0, refused = 0;
    for (int a = 0; a < 27; ++a) {
        for (int b = a; b < 27; ++b) {
            const auto found = rules.find({a, b});
            const int want = found == rules.end() ? 0 : found->second;
            for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
                // Both are reset before each call, or values left by an accepted pair would hide
                // whether a refused one wrote anything.
                level = shape = -7;
                EXPECT_EQ(recipe(combined_item(x), combined_item(y)), want) << "types " << x << ", " << y;
                if (want == 0) EXPECT_TRUE(level == -7 && shape == -7) << "nothing written for " << x << ", " << y;
            }
            (want != 0 ? accepted : refused) += 1;
        }
    }
    EXPECT_EQ(accepted, 122);
    // 27 types give 27 * 28 / 2 = 378 unordered pairs, and 378 - 122 leaves 256.
    EXPECT_EQ(refused, 256);
}

TEST_F(FieldCombinationTest, NamedPairsAndAWeaponTypeBeyond10ReadAsArmour) {
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_WEAPON, 1), item_of(FIELD_ITEM_WEAPON, 2)), 11);
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_WEAPON, 0), item_of(FIELD_ITEM_WEAPON, 0)), 21);
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_WEAPON, 0), item_of(FIELD_ITEM_WEAPON, 1)), 12);
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_INSTRUMENT, 0), item_of(FIELD_ITEM_INSTRUMENT, 0)), 35);
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_INSTRUMENT, 3), item_of(FIELD_ITEM_WEAPON, 10)), 28);
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_ARMOR, 1), item_of(FIELD_ITEM_ARMOR, 1)), 50);
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_ARMOR, 1), item_of(FIELD_ITEM_ARMOR, 2)), 7);
    // The weapon's type is used as the combined type without a limit at 10, so 12 means armour 1
    // and the pair gives the same rule as armour 1 with armour 2 above.
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_WEAPON, 12), item_of(FIELD_ITEM_ARMOR, 2)), 7) << "weapon 12 is combined 12";
    EXPECT_EQ(recipe(item_of(FIELD_ITEM_OTHER, 1), item_of(FIELD_ITEM_WEAPON, 2)), 11) << "category 3 counts as weapons";
}

TEST_F(FieldCombinationTest, ShapeIsTheMaterialSumMod11AndLevelScalesTheStrength) {
    FieldItemRecord first = item_of(FIELD_ITEM_WEAPON, 1, 5);
    FieldItemRecord second = item_of(FIELD_ITEM_WEAPON, 2, 6);
    first.derived.weapon.power = 8;
    second.derived.weapon.power = 8;  // sum 16: factor 0
    ASSERT_EQ(recipe(first, second), 11);
    // The materials 5 + 6 = 11 leave remainder 0. The strength factor is the sum divided by 17, so
    // 16 still gives 0.
    EXPECT_EQ(shape, 0);
    EXPECT_EQ(level, 0);

    first.info.material = 63;
    second.info.material = 63;
    second.derived.weapon.power = 162;  // sum 170: factor 9
    ASSERT_EQ(recipe(first, second), 11);
    // 63 + 63 = 126 leaves 5 after 11 * 11. The sum 170 would give 170 / 17 = 10, but the factor
    // is capped at 9, and with scale 2 the level is 18.
    EXPECT_EQ(shape, 5);
    EXPECT_EQ(level, 9 * g_golem_logic_block_level_scale[11]);

    second.derived.weapon.power = 1000;  // far beyond: still 9
    recipe(first, second);
    EXPECT_EQ(level, 9 * g_golem_logic_block_level_scale[11]);
}

TEST_F(FieldCombinationTest, StrengthCountsArmourValuesInstrumentPowerAndNothingForCategory3) {
    FieldItemRecord armour = item_of(FIELD_ITEM_ARMOR, 7);  // combined 18
    for (std::uint16_t& v : armour.derived.armor_values) v = 10;
    FieldItemRecord instrument = item_of(FIELD_ITEM_INSTRUMENT, 0);  // combined 23
    instrument.derived.instrument.power = 11;
    ASSERT_EQ(recipe(armour, instrument), 8);
    // Four armour values of 10 and the instrument's 11 add up to 51, a factor of 3, so with scale
    // 4 the level is 12.
    EXPECT_EQ(level, g_golem_logic_block_level_scale[8] * (51 / 17));

    FieldItemRecord other = item_of(FIELD_ITEM_OTHER, 1);
    // If this 900 counted, the factor would reach its cap of 9. The weapon's 34 alone gives 2.
    other.derived.weapon.power = 900;
    FieldItemRecord weapon = item_of(FIELD_ITEM_WEAPON, 2);
    weapon.derived.weapon.power = 34;
    ASSERT_EQ(recipe(other, weapon), 11);
    EXPECT_EQ(level, g_golem_logic_block_level_scale[11] * 2);
}

TEST_F(FieldCombinationTest, IndicesOutsideTheInventoryMakeNothing) {
    game().items[0] = item_of(FIELD_ITEM_WEAPON, 0);
    // Each pair has one valid index, 0, and one outside the inventory, in second and then first
    // place, so either index alone is enough for a refusal that writes nothing.
    for (const auto& indices : {std::pair{0, 100}, std::pair{-1, 0}}) {
        std::int32_t pair[2] = {indices.first, indices.second};
        EXPECT_EQ(golem_find_logic_block_recipe(pair, &level, &shape), 0);
        EXPECT_EQ(level, -7);
    }
}

}  // namespace
