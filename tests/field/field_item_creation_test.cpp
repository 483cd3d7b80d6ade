// Forging, tempering and instrument making through the crafting result, on fixture equipment,
// name, grid and value tables; the item scripts are logged by the fixture.
#include <cstring>
#include <string>
#include <algorithm>
#include <array>
#include <map>

#include "core/game_random.h"
#include "mods/switches.h"
#include "overlays/field/records/field_item_creation.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "field_item_fixture.h"

namespace {

using item_fixture::steps;

constexpr int k_sword = 2;
constexpr int k_iron = 5;
// Secondary item kinds start at 64 in the tables, so kind 70 reads entry 6: a pool bonus in its
// first two bytes and a script number in the next two.
constexpr int k_oil = 70;

// Holds the resources as plain byte images and hands them to the game only through install().
// SetUp installs a default set, so a test that edits tables_, names_, grid_ or values_ afterwards
// has to call install() again before the code under test can see the change.
class FieldItemCreationTest : public FieldItemTest {
protected:
    void SetUp() override {
        FieldItemTest::SetUp();
        tables_.assign(FIELD_ITEM_TABLE_BYTES, 0);
        // The sword runs script 10 first and script 11 last; its weights and factors are
        // multiplied with those of the iron entry below.
        type(FIELD_ITEM_WEAPON, k_sword, 10, 11, {1, 2, 3, 4}, {64, 128, 32, 0});
        material(k_iron, 20, 10, {5, 6, 7, 8}, {64, 32, 16, 8});
        put16(tables_, FIELD_ITEM_SECONDARIES + 4 * (k_oil - 64), 6);
        put16(tables_, FIELD_ITEM_SECONDARIES + 4 * (k_oil - 64) + 2, 30);
        put16(tables_, FIELD_ITEM_SECONDARIES + 4 * 191 + 2, 31);  // the entry of "no secondary" (255)
        // A sword's name joins two entries: the material's, at 38 + 5 = 43, then the type's, at 4.
        // The space that parts the words belongs to the material's text.
        names_ = {"", "", "", "", "Sword"};
        names_.resize(64);
        names_[38 + k_iron] = "Iron ";
        game().item_counts[k_iron] = 3;
        game().item_counts[k_oil] = 2;
        game().guest_origin = {0x1234, 0x5678};
        // Word-wide variables in every class, so the crafting result reads back whole.
        std::memset(g_field_script_var_widths, 32, sizeof g_field_script_var_widths);
        install();
    }
    // Writes one equipment type: first script at byte 0, last script at 2, four weights at 4 and
    // four factors at 8. Weapons use the weights in the power sum, armour multiplies them into its
    // four values.
    void type(int category, int index, std::uint16_t first, std::uint16_t last, std::array<std::uint8_t, 4> weights,
              std::array<std::uint8_t, 4> factors) {
        const std::size_t at = (category == FIELD_ITEM_WEAPON ? FIELD_ITEM_WEAPON_TYPES : FIELD_ITEM_ARMOR_TYPES) +
                               FIELD_ITEM_TYPE_ENTRY * static_cast<std::size_t>(index);
        put16(tables_, at, first);
        put16(tables_, at + 2, last);
        std::memcpy(tables_.data() + at + 4, weights.data(), 4);
        std::memcpy(tables_.data() + at + 8, factors.data(), 4);
    }
    // Writes one material: script at byte 0, divisor at 2, weights at 4, multipliers at 8 and
    // eight further bytes from 12. A divisor of 0 is accepted and leads to weapon power 0.
    void material(int index, std::uint16_t script, std::uint16_t divisor, std::array<std::uint8_t, 4> weights,
                  std::array<std::uint8_t, 4> multipliers) {
        const std::size_t at = FIELD_ITEM_MATERIALS + FIELD_ITEM_MATERIAL_ENTRY * static_cast<std::size_t>(index);
        put16(tables_, at, script);
        put16(tables_, at + 2, divisor);
        std::memcpy(tables_.data() + at + 4, weights.data(), 4);
        std::memcpy(tables_.data() + at + 8, multipliers.data(), 4);
        for (int k = 0; k < 8; ++k) tables_[at + 12 + k] = static_cast<std::uint8_t>(k + 1);
    }
    /// The scene's resources: equipment tables, names, the instrument grid and the values.
    void install() {
        // The names resource is a four-byte head, one 16-bit offset per name, then the
        // zero-terminated texts. Offsets count from the end of the head, so with 64 names the
        // first text lies at offset 128.
        std::vector<std::uint8_t> names(4 + 2 * names_.size(), 0);
        for (std::size_t k = 0; k < names_.size(); ++k) {
            // The offset has to be stored before the text is appended, because the current size is
            // what marks where the text begins.
            put16(names, 4 + 2 * k, static_cast<std::uint16_t>(names.size() - 4));
            names.insert(names.end(), names_[k].begin(), names_[k].end());
            names.push_back(0);
        }
        std::map<int, std::vector<std::uint8_t>> resources{{FIELD_RESOURCE_ITEM_TABLE, tables_},
                                                            {FIELD_RESOURCE_ITEM_NAMES, names}};
        // An empty grid or value table is left out of the resource set instead of being passed
        // with zero length.
        if (!grid_.empty()) resources[FIELD_RESOURCE_ITEM_GRID] = grid_;
        if (!values_.empty()) resources[FIELD_RESOURCE_ITEM_VALUES] = values_;
        set_resources(resources);
    }
    // Passes the values the way a script subroutine would, through the global result list, then
    // reads the answer from a script variable. Kind 0 forges from type and material, 2 makes an
    // instrument from type, material and secondary, 3 tempers an inventory slot with a secondary.
    // The answer is the slot of the item or one of the FIELD_CRAFT codes. The list length is not
    // checked here.
    std::int32_t craft(std::int32_t kind, std::vector<std::int32_t> values) {
        g_gosub_result_count = static_cast<std::int32_t>(values.size());
        for (std::size_t k = 0; k < values.size(); ++k) g_gosub_result_values[k] = values[k];
        field_create_item_from_gosub_unchecked(kind);
        return field_get_script_var(0, FIELD_VAR_CRAFT_RESULT);
    }
    // The shared work area of a craft. The derive functions read the type, divisor, weights and
    // multipliers from it, so a test can fill it by hand and call them without a whole craft.
    FieldItemStaging& staging(void) { return g_field_runtime_context.item_staging; }

    std::vector<std::uint8_t> tables_, grid_, values_;
    std::vector<std::string> names_;
};

TEST_F(FieldItemCreationTest, ForgingRunsTheItemStepsInOrderAndNamesAndKeysTheItem) {
    // Occupies slot 0, so the new sword lands in slot 1 and the craft answers 1.
    game().items[0] = item_of(FIELD_ITEM_ARMOR, 0);
    EXPECT_EQ(craft(0, {k_sword, k_iron}), 1);
    EXPECT_EQ(game().item_counts[k_iron], 2);
    // The order is the type's first script, the material's, the secondary's, the slot and pending
    // steps, the type's last script, then the finish. Script 31 appears because no secondary was
    // given and 255 - 64 = 191 selects that entry.
    EXPECT_EQ(steps(), (std::vector<std::string>{"script 10", "script 20", "script 31", "slots", "pending", "script 11",
                                                 "finish"}));
    const FieldItemRecord& sword = game().items[1];
    EXPECT_STREQ(reinterpret_cast<const char*>(sword.name), "Iron Sword");
    EXPECT_EQ(sword.info.category, FIELD_ITEM_WEAPON);
    EXPECT_EQ(sword.info.item_type, static_cast<std::uint32_t>(k_sword));
    EXPECT_EQ(sword.info.material, static_cast<std::uint32_t>(k_iron));
    // The origin pair reads as the word 0x56781234. The first key word keeps its high nibbles,
    // 0x50701030, and the second its low ones, 0x06080204. The other nibbles are not compared.
    EXPECT_EQ(sword.key.first & 0xF0F0F0F0, 0x56781234 & 0xF0F0F0F0) << "high nibbles from the guest origin";
    EXPECT_EQ(sword.key.second & 0x0F0F0F0F, 0x56781234 & 0x0F0F0F0F);
    EXPECT_EQ(sword.stat_nibbles.word, 0x44444444u);
    EXPECT_EQ(sword.special_ids[0], 255);
    // q = 5 + 12 + 21 + 32 = 70, n = 10, P = 70: power 0; properties from the type.
    EXPECT_EQ(sword.derived.weapon.power, 0);
    EXPECT_EQ(sword.derived.weapon.stats[0], 32);
    EXPECT_EQ(sword.derived.weapon.stats[1], 32 | 12);
    EXPECT_EQ(sword.derived.weapon.stats[5], 255);
    // Each attribute is the type's factor times the material's multiplier over 64: 64 x 64 / 64 =
    // 64, 128 x 32 / 64 = 64 and 32 x 16 / 64 = 8.
    EXPECT_EQ(sword.attributes[0], 64);
    EXPECT_EQ(sword.attributes[1], 64);
    EXPECT_EQ(sword.attributes[2], 8);
}

TEST_F(FieldItemCreationTest, JapaneseBalanceSkipsThePendingLevelsAndItemScriptsRunOnEventRecordZero) {
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 1);
    craft(0, {k_sword, k_iron});
    for (const std::string& step : steps()) EXPECT_EQ(step.find("off-event"), std::string::npos) << step;
    // The two iterators belong together only if steps() returns a reference to one and the same
    // log.
    EXPECT_EQ(std::count(steps().begin(), steps().end(), "pending"), 0);
}

TEST_F(FieldItemCreationTest, AFullInventoryAnswers254AndConsumesNothing) {
    for (FieldItemRecord& item : game().items) item = item_of(FIELD_ITEM_WEAPON, 0);
    EXPECT_EQ(craft(0, {k_sword, k_iron}), FIELD_CRAFT_INVENTORY_FULL);
    // A finished instrument needs a free inventory record too, so it is refused in the same way as
    // a weapon.
    EXPECT_EQ(craft(2, {1, k_iron, k_oil}), FIELD_CRAFT_INVENTORY_FULL);
    EXPECT_EQ(game().item_counts[k_iron], 3);
    EXPECT_EQ(game().item_counts[k_oil], 2);
    // The inventory is still full here, so an empty value list is answered before the search for a
    // free slot matters.
    EXPECT_EQ(craft(0, {}), FIELD_CRAFT_NOTHING);
}

TEST_F(FieldItemCreationTest, ANewKeyDiffersFromEveryCarriedKeyAndTemperingKeepsIt) {
    // Seeding with 77 twice makes both generator calls start from the same draw. Without the
    // comparison against carried keys the second key would equal the first.
    sov_native_srand(77);
    FieldItemRecord probe{};
    field_generate_item_key(0xABCDEF01u, &probe);
    // The first draw now collides with a carried item; the next one must be taken.
    game().characters[0].instruments[2] = item_of(FIELD_ITEM_INSTRUMENT, 1);
    // Set after the whole record is assigned, which would overwrite it. The key sits on a
    // character's instrument, so the search has to cover equipped items as well as the inventory.
    game().characters[0].instruments[2].key = probe.key;
    sov_native_srand(77);
    FieldItemRecord fresh{};
    field_generate_item_key(0xABCDEF01u, &fresh);
    EXPECT_FALSE(fresh.key.first == probe.key.first && fresh.key.second == probe.key.second);

    FieldItemRecord& sword = game().items[0];
    sword = item_of(FIELD_ITEM_WEAPON, k_sword, k_iron);
    // Tempering rebuilds the record in place. The key, name, bonus nibbles, special ids and stat
    // bytes set here have to survive that, while the status flags are cleared.
    sword.key = {5, 6};
    sword.bonus_nibbles.word = 0x00000321u;
    sword.special_ids[0] = 40;
    sword.special_ids[3] = 41;
    sword.status_flags = 0x81;
    // The same storage is read back below as weapon stats, which begin at byte 2 of the derived
    // block.
    sword.derived.bytes[2] = 9;
    // The first value is the inventory slot, not a type; type and material come from the record.
    // One oil is used up, 2 to 1.
    EXPECT_EQ(craft(3, {0, k_oil}), 0);
    EXPECT_EQ(game().item_counts[k_oil], 1);
    EXPECT_EQ(sword.key.first, 5);
    EXPECT_EQ(sword.key.second, 6);
    EXPECT_STREQ(reinterpret_cast<const char*>(sword.name), "item") << "an existing name stays";
    EXPECT_EQ(staging().pool, 6) << "the secondary's pool bonus";
    EXPECT_EQ(staging().secondary_item, k_oil);
    EXPECT_EQ(sword.bonus_nibbles.word, 0x00000321u);
    EXPECT_EQ(sword.special_ids[0], 40);
    EXPECT_EQ(sword.special_ids[3], 41);
    EXPECT_EQ(sword.derived.weapon.stats[0], 9) << "the weapon's stat bytes carry over";
    EXPECT_EQ(sword.status_flags, 0) << "power flags only under Japanese balance";
    // The secondary's script runs third, in the place where a forge without secondary ran script
    // 31.
    EXPECT_EQ(steps()[2], "script 30");
}

TEST_F(FieldItemCreationTest, WeaponPowerStopsAt999) {
    type(FIELD_ITEM_WEAPON, 1, 0, 0, {128, 128, 128, 128}, {0, 0, 0, 0});
    install();
    FieldItemStaging& s = staging();
    s.item_type = 1;
    s.divisor = 1;
    // With all type weights at 128 and divisor 1 the power equals the sum of the material weights.
    // 250 + 250 + 250 + 248 = 998 passes unchanged, 999 is just reached, and 1000 is held at 999.
    const struct {
        std::array<std::uint8_t, 4> weights;
        std::uint16_t power;
    } cases[] = {{{250, 250, 250, 250}, 999}, {{250, 250, 250, 248}, 998}, {{250, 250, 250, 249}, 999}};
    for (const auto& c : cases) {
        std::memcpy(s.weights, c.weights.data(), 4);
        FieldItemRecord record{};
        field_derive_weapon_values(&record);
        EXPECT_EQ(record.derived.weapon.power, c.power);
    }
    // Zero has to be caught before the division.
    s.divisor = 0;
    FieldItemRecord record{};
    field_derive_weapon_values(&record);
    EXPECT_EQ(record.derived.weapon.power, 0) << "a material without divisor gives no power";
}

TEST_F(FieldItemCreationTest, ArmourValuesAreTheProductOver64Or999AboveItsLimit) {
    type(FIELD_ITEM_ARMOR, 3, 0, 0, {80, 251, 255, 0}, {0, 0, 0, 0});
    install();
    FieldItemStaging& s = staging();
    s.item_type = 3;
    // Against the type's weights: 80 x 80 / 64 = 100, 251 x 255 / 64 = 1000 becomes 999, 255 x 250
    // / 64 = 996 with the fraction dropped, and 0 x 9 = 0.
    const std::uint8_t multipliers[4] = {80, 255, 250, 9};
    std::memcpy(s.multipliers, multipliers, 4);
    FieldItemRecord record{};
    field_derive_armor_values(&record);
    EXPECT_EQ(record.derived.armor_values[0], 100);
    EXPECT_EQ(record.derived.armor_values[1], 999);
    EXPECT_EQ(record.derived.armor_values[2], 996);
    EXPECT_EQ(record.derived.armor_values[3], 0);
}

TEST_F(FieldItemCreationTest, AMadeNameIsCutAtAWholeCharacterInsideItsField) {
    names_[38 + k_iron] = "ABCDEFGHIJKLMNOPQ";
    // 0x1D leads a two-byte character. Seventeen letters and the X make 18 bytes that stay; the
    // pair after them is dropped whole, so no lone lead byte ends the name.
    names_[4] = std::string("X") + '\x1D' + 'Z';
    install();
    EXPECT_EQ(craft(0, {k_sword, k_iron}), 0);
    const FieldItemRecord& item = game().items[0];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.name)), "ABCDEFGHIJKLMNOPQX");
    EXPECT_EQ(item.info.category, FIELD_ITEM_WEAPON);
    EXPECT_EQ(item.info.material, static_cast<std::uint32_t>(k_iron)) << "nothing runs into the info word";
}

TEST_F(FieldItemCreationTest, InstrumentsTakeTheirSpellFromTheGridAndRunTheSecondaryScript) {
    grid_.assign(FIELD_ITEM_GRID_BYTES, 0);
    // One pair of bytes per material and instrument type. The first packs the column in its low
    // three bits and the row above them, here column 3 of row 5; the second is the instrument's
    // power.
    grid_[FIELD_ITEM_GRID_PAIRS + 8 * k_iron + 2 * 1] = 3 | (5 << 3);
    grid_[FIELD_ITEM_GRID_PAIRS + 8 * k_iron + 2 * 1 + 1] = 77;
    // Row 5, column 3 is cell 43, which holds the spell number.
    grid_[FIELD_ITEM_GRID + 8 * 5 + 3] = 42;
    put16(grid_, FIELD_ITEM_GRID_SECONDARIES + 2 * (k_oil - 64), 55);
    install();
    EXPECT_EQ(craft(2, {1, k_iron, k_oil}), 0);
    EXPECT_EQ(game().item_counts[k_iron], 2);
    EXPECT_EQ(game().item_counts[k_oil], 1);
    // An instrument runs the secondary's script alone, without the type, material, slot and finish
    // steps of a forge.
    EXPECT_EQ(steps(), std::vector<std::string>{"script 55"});
    const FieldItemRecord& flute = game().items[0];
    EXPECT_EQ(flute.info.category, FIELD_ITEM_INSTRUMENT);
    EXPECT_EQ(flute.derived.instrument.spell, 42);
    EXPECT_EQ(flute.derived.instrument.power, 77);
    EXPECT_EQ(flute.derived.instrument.spirit, 0);
}

TEST_F(FieldItemCreationTest, ValuesMultiplyTypeAndMaterialAndAddSpecials) {
    values_.assign(FIELD_ITEM_SPECIAL_VALUES + 2 * 256, 0);
    // Sixteen types to a category; armour is row 1, so its type 2 is entry 18. Material 7
    // multiplies it: 30 x 11 = 330.
    put16(values_, FIELD_ITEM_TYPE_VALUES + 2 * (16 * 1 + 2), 30);
    put16(values_, FIELD_ITEM_SUBTYPE_VALUES + 2 * 7, 11);
    put16(values_, FIELD_ITEM_SPECIAL_VALUES + 2 * 9, 500);
    install();
    FieldItemRecord item = item_of(FIELD_ITEM_ARMOR, 2, 7);
    std::memset(item.special_ids, 255, 4);
    EXPECT_EQ(field_get_item_value(&item), 330);
    // A special id adds its value after the multiplication: 330 + 500 = 830.
    item.special_ids[2] = 9;
    EXPECT_EQ(field_get_item_value(&item), 830);
    game().items[0] = item;
    game().items[1] = item;
    // A value already present is not recomputed, even though the parts of this record would give
    // 830.
    game().items[1].value = 7;
    field_cache_inventory_values();
    EXPECT_EQ(game().items[0].value, 830);
    EXPECT_EQ(game().items[1].value, 7) << "a cached value stays";
}

}  // namespace
