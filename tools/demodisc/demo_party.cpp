// The demo disc's new game in the TITLE image: the hero's templates, the starting weapons and the
// saved game's bag, stacks, money and golem.
#include "demodisc/demo_party.h"

#include <cstddef>
#include <cstring>

#include "cd/cd_test_compressor.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_title.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/saved_game_layout.h"
#include "support/unit_image.h"

// Describes the TITLE image: the file is read by it, and the records are found in the image by
// symbol name through it.
extern const SovUnit sov_unit_title;

namespace demo_disc {

namespace {

// Clears the whole field first, so no old characters stay behind a shorter name. A text that
// doesn't fit is cut to leave a final zero: "Sword" in 4 bytes becomes "Swo". `room` must be at
// least 1.
void put_name(std::uint8_t* name, std::size_t room, const char* text) {
    std::memset(name, 0, room);
    std::memcpy(name, text, std::strlen(text) < room ? std::strlen(text) : room - 1);
}

// The common part of the demo's item records; what isn't set here stays zero until the caller
// fills it. The four records below pass keys 1 to 4, so no two of them share a key.
FieldItemRecord item(const char* name, int category, int item_type, int material, std::int32_t key) {
    FieldItemRecord r{};
    put_name(r.name, sizeof r.name, name);
    r.info.category = static_cast<std::uint32_t>(category);
    r.info.item_type = static_cast<std::uint32_t>(item_type);
    r.info.material = static_cast<std::uint32_t>(material);
    std::memset(r.special_ids, 255, sizeof r.special_ids);
    r.key = {1, key};
    return r;
}

// Stat nibbles of a record: each names an entry of the field's stat modifier values.
constexpr std::uint32_t k_plain_stats = 0x44444444;

// The two templates differ only in the type kept in the low bits of the first action byte: 0x80
// for type 0, 0x81 for type 1.
FieldCharacterRecord hero_template(int hero_type) {
    FieldCharacterRecord hero{};
    put_name(hero.name, sizeof hero.name, k_demo_hero_name);
    // Pad 1 plays the hero; its commands and skill slots start empty.
    hero.info.actions =
        FieldCharacterActions{static_cast<std::uint8_t>(0x80 | hero_type), 0, {255, 255}, {255, 255, 255, 255}};
    hero.progress.level = 3;
    hero.hp = 40;
    // Set by hand, as is the weapon record's power of 12; neither is computed from the other, so a
    // change to one leaves the other as it was.
    hero.power = 12;
    for (int k = 0; k < 4; ++k) hero.equipment_totals[k] = static_cast<std::uint16_t>(4 - k);
    // The pairs rise with s, from 40 and 10 for the first stat to 68 and 17 for the last, so no
    // two stats are alike.
    for (int s = 0; s < 8; ++s)
        hero.stats[s] = FieldStat{static_cast<std::uint16_t>(40 + 4 * s), static_cast<std::uint16_t>(10 + s)};
    for (int b = 0; b < 8; ++b) hero.button_actions[b] = static_cast<std::uint8_t>(b);
    hero.equipment[0] = demo_hero_weapon();
    return hero;
}

// Changes only the fields named here. The rest of the saved game, such as the home land, keeps
// what the template already held.
void put_new_game(SavedGameLayout& game) {
    game.money = k_demo_money;
    game.items[k_demo_bag_weapon_record] = demo_bag_weapon();
    game.items[k_demo_bag_armor_record] = demo_bag_armor();
    game.items[k_demo_bag_instrument_record] = demo_bag_instrument();
    // Stacks are counted by kind: the index is the kind itself, not a place in the bag.
    game.item_counts[k_demo_material_kind] = k_demo_material_count;
    game.item_counts[k_demo_produce_kind] = k_demo_produce_count;

    GolemRecord& golem = game.golem_records[0];
    // Emptied first, so nothing of the template's earlier record 0 shows through.
    golem = GolemRecord{};
    put_name(golem.name, sizeof golem.name, k_demo_golem_name);
    golem.hp = 50;
    golem.power = 8;
    golem.logic_layout.grid_bound = k_demo_golem_grid;
    // The count, the order and the record must agree: one golem, with workshop slot 0 naming
    // record 0 and the other two slots naming none.
    game.golem_count = 1;
    game.golems_created = 1;
    game.joined_golem = SAVED_GAME_NO_GOLEM;
    game.golem_order[0] = 0;
    game.golem_order[1] = SAVED_GAME_NO_GOLEM;
    game.golem_order[2] = SAVED_GAME_NO_GOLEM;
    game.logic_block_count = 1;
    LogicBlock block{};
    // The no-golem marker leaves the block free instead of giving it to golem 0, which a plain
    // zero would name.
    block.logic_type = SAVED_GAME_NO_GOLEM;
    block.id = k_demo_logic_block_id;
    block.level = k_demo_logic_block_level;
    block.shape = k_demo_logic_block_shape;
    game.logic_blocks[0] = block;
    // Every cell is emptied, so the block counted above lies on no grid.
    for (GolemGridCell& cell : game.golem_grid) cell = GolemGridCell{0, 0, GOLEM_GRID_NONE, GOLEM_GRID_NONE};
}

}  // namespace

// Used for the hero's equipment and for each starting weapon, so a change here reaches both.
FieldItemRecord demo_hero_weapon(void) {
    FieldItemRecord r = item("Sword", FIELD_ITEM_WEAPON, 0, 1, 1);
    r.derived.weapon.power = 12;
    // Its three attributes (derived bytes 4 to 6) and two status effects it inflicts.
    r.derived.bytes[4] = 1;
    r.derived.bytes[5] = 2;
    r.derived.bytes[6] = 3;
    // One bit for each effect: 0x09 sets bits 0 and 3.
    r.status_flags = 0x09;
    r.stat_nibbles.word = k_plain_stats;
    return r;
}

// Differs from the hero's weapon in type, material, key, power, attributes and status bits (0x22
// sets bits 1 and 5), so the two can be told apart by any of these.
FieldItemRecord demo_bag_weapon(void) {
    FieldItemRecord r = item("Axe", FIELD_ITEM_WEAPON, 1, 2, 2);
    r.derived.weapon.power = 18;
    r.derived.bytes[4] = 4;
    r.derived.bytes[5] = 5;
    r.derived.bytes[6] = 6;
    r.status_flags = 0x22;
    r.stat_nibbles.word = k_plain_stats;
    return r;
}

FieldItemRecord demo_bag_armor(void) {
    FieldItemRecord r = item("Mail", FIELD_ITEM_ARMOR, 0, 1, 3);
    const std::uint16_t values[4] = {6, 4, 3, 2};
    // Copies all four 16-bit values, eight bytes, into the derived part.
    std::memcpy(r.derived.armor_values, values, sizeof values);
    r.status_flags = 0x04;
    r.element_flags = 0x03;
    r.stat_nibbles.word = k_plain_stats;
    return r;
}

// Sets no status or element flags; they stay zero from item().
FieldItemRecord demo_bag_instrument(void) {
    FieldItemRecord r = item("Flute", FIELD_ITEM_INSTRUMENT, 0, 3, 4);
    r.derived.instrument.spirit = 1;
    r.derived.instrument.spell = 2;
    r.derived.instrument.power = 5;
    r.stat_nibbles.word = k_plain_stats;
    return r;
}

// Takes the image as plain bytes, not compressed. The edits are made in a copy, which replaces the
// caller's image at the end.
void put_demo_party(std::vector<std::uint8_t>& title_image) {
    TestUnitImage title(sov_unit_title);
    title.bytes = title_image;
    const FieldCharacterRecord heroes[2] = {hero_template(0), hero_template(1)};
    std::memcpy(title.at("g_hero_template_type_0"), &heroes[0], sizeof heroes[0]);
    std::memcpy(title.at("g_hero_template_type_1"), &heroes[1], sizeof heroes[1]);
    for (std::uint32_t k = 0; k < 11; ++k) {
        const FieldItemRecord weapon = demo_hero_weapon();
        // The records lie one after another, so record k starts k record sizes after the symbol.
        std::memcpy(title.at("g_starting_weapon_records", k * sizeof weapon), &weapon, sizeof weapon);
    }
    // The template is not aligned in the image: it is edited in a copy.
    SavedGameLayout game;
    // Loaded before the edit, since put_new_game leaves many fields alone and the whole layout is
    // written back.
    std::memcpy(&game, title.at("g_new_game_template"), sizeof game);
    put_new_game(game);
    std::memcpy(title.at("g_new_game_template"), &game, sizeof game);
    title_image = title.bytes;
}

// Both put steps work on the same plain bytes, which are compressed and written once at the end.
// If the image can't be read, nothing is written.
bool write_demo_party(const std::filesystem::path& disc_root) {
    std::vector<std::uint8_t> bytes;
    if (!read_disc_image(disc_root / "BIN/TITLE.BIN", sov_unit_title, bytes)) return false;
    put_demo_party(bytes);
    put_demo_title_screens(bytes);
    return write_disc_file(disc_root, "BIN/TITLE.BIN", cd_test::compress(bytes));
}

}  // namespace demo_disc
