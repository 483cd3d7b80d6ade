#include "demo/menus/menus_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "common/card_save_file.h"
#include "demo/demo_run.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_gname.h"
#include "demodisc/demo_golem.h"
#include "demodisc/demo_gosub.h"
#include "demodisc/demo_menu_pages.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_save.h"
#include "demodisc/demo_strings.h"
#include "demodisc/demo_texts.h"
#include "demodisc/demo_town.h"
#include "demodisc/demo_zukan.h"
#include "overlays/field/records/saved_game.h"
#include "saves/memory_card.h"

namespace demo_play {

namespace fs = std::filesystem;

namespace {

std::string name_of(const std::uint8_t* bytes, std::size_t room) {
    return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), room));
}

bool same_record(const FieldItemRecord& a, const FieldItemRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A number in full-width Shift-JIS digits, without leading zeros.
std::string full_width(int value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (const char d : digits) out += {'\x82', static_cast<char>(0x4F + d - '0')};
    return out;
}

}  // namespace

void expect_screen_labels(const fs::path& out) {
    // Every screen the play-through looked at showed texts, none of them empty.
    int screens = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.path().extension() != ".labels") continue;
        ++screens;
        const std::vector<std::string> labels = read_lines(entry.path());
        EXPECT_FALSE(labels.empty()) << entry.path();
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_FALSE(labels[i].empty()) << entry.path().filename() << " label " << i << " is empty";
    }
    EXPECT_GE(screens, 14) << "screens with texts";
    // And the texts are the demo disc's own.
    const auto labels = [&out](const char* name) { return read_lines(out / (std::string(name) + ".labels")); };
    const std::vector<std::vector<std::string>> menu = demo_menu::menu_texts();
    EXPECT_EQ(labels("name_entry"), (std::vector<std::string>{demo_disc::demo_gname_panel_texts()[0], "Choose a letter", "A", demo_disc::k_demo_typed_name}));
    EXPECT_EQ(labels("menu_weapon_details"),
              (std::vector<std::string>{menu[0][demo_menu::k_title_weapon], menu[1][demo_menu::k_title_weapon], "Sword",
                                        menu[24][1], menu[24][2], menu[24][3]}));
    EXPECT_EQ(labels("menu_compare"), (std::vector<std::string>{menu[1][72], menu[1][73], "Axe"}));
    EXPECT_EQ(labels("menu_skills")[2], "Flute");
    const FieldItemRecord axe = demo_disc::demo_bag_weapon();
    EXPECT_EQ(labels("menu_item_window"), (std::vector<std::string>{menu[1][68], menu[1][69], "Axe"}));
    EXPECT_EQ(labels("menu_item_status"),
              (std::vector<std::string>{menu[0][demo_menu::k_title_weapon], menu[1][demo_menu::k_title_weapon], "Axe",
                                        menu[24][axe.derived.bytes[4]], menu[24][axe.derived.bytes[5]],
                                        menu[24][axe.derived.bytes[6]]}));
    const std::string block = demo_disc::k_demo_logic_block_name;
    EXPECT_EQ(labels("golem"), (std::vector<std::string>{block, demo_disc::k_demo_logic_block_description}));
    const std::vector<std::string> types = demo_disc::demo_equipment_type_names();
    const std::vector<std::string> messages = demo_disc::demo_gosub_messages();
    EXPECT_EQ(labels("crafting_kinds"), (std::vector<std::string>{messages[29], types[0], types[1], types[2]}));
    EXPECT_EQ(labels("crafting_materials"),
              (std::vector<std::string>{messages[25], demo_disc::demo_item_kind_name(demo_disc::k_demo_material_kind),
                                        demo_disc::demo_item_kind_name(demo_disc::k_demo_dropped_item)}));
    // The colour materials' list: the herb and its colour's name, from the crafting image's table.
    const int herb = demo_disc::k_demo_produce_kind;
    EXPECT_EQ(labels("crafting_colours"), (std::vector<std::string>{messages[45], demo_disc::demo_item_kind_name(herb),
                                                                     demo_disc::demo_item_colour_name(herb)}));
    EXPECT_EQ(labels("menu_armour_worn")[2], name_of(demo_disc::demo_bag_armor().name, 20));
    // The villager's rings: each opens where it was picked last, ring 0 after two turns, ring 1 after one.
    EXPECT_EQ(labels("ring_menu"), (std::vector<std::string>{"menu 0", "position 0"}));
    EXPECT_EQ(labels("ring_remembered"), (std::vector<std::string>{"menu 0", "position 2"}));
    EXPECT_EQ(labels("ring_second_remembered"), (std::vector<std::string>{"menu 1", "position 1"}));
    // The field's item drop list: the carried items of ids 96-143 (the herbs and the tonic bought).
    EXPECT_EQ(labels("drop_list"), (std::vector<std::string>{demo_disc::demo_item_kind_name(herb),
                                                              demo_disc::demo_item_kind_name(demo_disc::k_demo_tonic_kind)}));
    std::vector<std::string> list = {demo_disc::demo_zukan_category_name(0)};
    for (int k = 1; k <= demo_disc::k_demo_zukan_entries; ++k) list.push_back(demo_disc::demo_zukan_entry_name(k));
    EXPECT_EQ(labels("encyclopedia_list"), list);
    for (const int line : {0, 1, 3}) list.push_back(demo_disc::demo_zukan_page_line(1, line));
    EXPECT_EQ(labels("encyclopedia_page"), list);
    // The shop's buy and sell prompts ask the demo's question above its answers.
    const std::vector<std::string> words = demo_disc::demo_interface_words();
    for (const char* prompt : {"shop_buy_prompt", "shop_sell_prompt"})
        EXPECT_EQ(labels(prompt), (std::vector<std::string>{words[26], words[27], words[28]})) << prompt;
    EXPECT_EQ(labels("shop_buy"), (std::vector<std::string>{"Buy", "G", demo_disc::demo_item_kind_name(demo_disc::k_demo_tonic_kind), "Cap"}));
    const std::vector<std::string> sell = labels("shop_sell");
    ASSERT_GE(sell.size(), 2u);
    EXPECT_EQ(sell[0], "Sell");
    EXPECT_NE(std::find(sell.begin(), sell.end(), demo_disc::demo_item_kind_name(demo_disc::k_demo_produce_kind)), sell.end());
}

void expect_menus_save(const std::string& file) {
    ASSERT_EQ(file.size(), SAVE_FILE_BYTES);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    // The launcher's save import takes it.
    EXPECT_EQ(sov::launcher::SovSave::validate(bytes, file.size()), sov::launcher::SovSave::Status::Valid);

    SavedGameLayout game;
    std::memcpy(&game, bytes + offsetof(SaveFile, saved_game), sizeof game);
    const FieldCharacterRecord& hero = game.characters[0];
    // The name typed on the name entry, also the card listing's summary name.
    EXPECT_EQ(name_of(hero.name, sizeof hero.name), demo_disc::k_demo_typed_name);
    EXPECT_EQ(name_of(game.summary_name, sizeof game.summary_name), demo_disc::k_demo_typed_name);
    // The battle's toll; the shop: a tonic bought, one of the three herbs sold; the crafting took one
    // of the two irons.
    EXPECT_EQ(game.money, demo_disc::k_demo_money - demo_disc::k_demo_battle_toll - demo_disc::k_demo_tonic_price +
                              demo_disc::k_demo_produce_sell_price);
    EXPECT_EQ(game.item_counts[demo_disc::k_demo_tonic_kind], 1);
    EXPECT_EQ(game.item_counts[demo_disc::k_demo_produce_kind], demo_disc::k_demo_produce_count - 1);
    EXPECT_EQ(game.item_counts[demo_disc::k_demo_material_kind], demo_disc::k_demo_material_count - 1);
    // The menu: the weapon's change undone, the armour's kept, the instrument in the first skill
    // slot (its byte 125 + 3); the bag keeps the axe, and the crafted weapon follows it.
    EXPECT_TRUE(same_record(hero.equipment[0], demo_disc::demo_hero_weapon())) << "the weapon's change was undone";
    EXPECT_TRUE(same_record(hero.equipment[1], demo_disc::demo_bag_armor())) << "the armour was kept";
    EXPECT_EQ(hero.equipment[2].name[0], 0);
    EXPECT_TRUE(same_record(hero.instruments[0], demo_disc::demo_bag_instrument()));
    EXPECT_EQ(hero.info.actions.skills[0], 128);
    EXPECT_TRUE(same_record(game.items[0], demo_disc::demo_bag_weapon()));
    const FieldItemRecord& made = game.items[1];
    EXPECT_EQ(name_of(made.name, sizeof made.name), demo_disc::k_demo_forged_name);
    EXPECT_EQ(made.info.category, FIELD_ITEM_WEAPON);
    EXPECT_EQ(made.info.item_type, 0u);
    EXPECT_EQ(made.info.material, static_cast<std::uint32_t>(demo_disc::k_demo_material_kind));
    EXPECT_EQ(game.items[2].name[0], 0) << "nothing else in the bag";
    // The workshop: the block belongs to golem 0 and lies where the 4-cell grid starts it.
    const LogicBlock& block = game.logic_blocks[0];
    EXPECT_EQ(block.placed, 1u);
    EXPECT_EQ(block.logic_type, 0u);
    EXPECT_EQ(block.id, static_cast<std::uint32_t>(demo_disc::k_demo_logic_block_id));
    EXPECT_EQ(block.level, static_cast<std::uint32_t>(demo_disc::k_demo_logic_block_level));
    EXPECT_EQ(block.rotation, 0u);
    EXPECT_EQ(block.grid_x, 1);
    EXPECT_EQ(block.grid_y, 1);

    // The card header: "SC", two icon frames, two blocks; the title (the template's 18 bytes, save
    // number 1, a dash, the hours, a colon, the minutes in two digits and the hero's name in
    // full-width letters) and icon set 0 (the game has one placed land's artifact).
    EXPECT_EQ(std::memcmp(bytes, "SC\x12\x02", 4), 0);
    const int hours = game.play_time / 216000, minutes = game.play_time / 3600 - 60 * hours;
    std::string title = "\x82\x72\x82\x6E\x82\x75\x81\x40\x82\x63\x82\x64\x82\x6C\x82\x6E\x81\x40";
    title += full_width(1) + "\x81\x7C" + full_width(hours) + "\x81\x46";
    if (minutes < 10) title += full_width(0);
    title += full_width(minutes) + "\x82\x63\x82\x64\x82\x6C\x82\x6E";
    EXPECT_EQ(name_of(bytes + 4, 64), title);
    const std::vector<std::uint8_t> palette = demo_disc::demo_save_icon_palette();
    EXPECT_EQ(std::memcmp(bytes + 96, palette.data(), palette.size()), 0) << "the icon's palette";
    for (int f = 0; f < 2; ++f) {
        const std::vector<std::uint8_t> frame = demo_disc::demo_save_icon_frame(f);
        EXPECT_EQ(std::memcmp(bytes + 128 + 128 * f, frame.data(), frame.size()), 0) << "icon frame " << f;
    }
}

}  // namespace demo_play
