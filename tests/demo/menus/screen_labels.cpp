/*
 * Collects the texts behind a picture by asking the game's own lookups and globals, chosen by the
 * picture's snapshot name. screen_labels picks one helper per screen, and the helpers share three
 * readers: one for terminated strings, one for fixed 20-byte names and one for offset tables
 * inside an archive. Nothing is cached, so the call has to come while the screen in question is
 * still up. A text that can't be found mostly becomes an empty label, which keeps the gap visible
 * to whoever compares the list.
 */
#include "demo/menus/screen_labels.h"

#include <cstring>
#include <string>

#include "demo/battle/blow_steps.h"
#include "demo/field/talk_steps.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "overlays/carda/carda_private.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/ui/field_item_drop_menu.h"
#include "overlays/field/ui/field_ring_menu.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/gosub/gosub.h"
#include "overlays/gosub/gosub_globals.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/shop/shop.h"
#include "overlays/shop/shop_globals.h"
#include "overlays/zukan/zukan_globals.h"

namespace demo_play {

namespace {

using Labels = std::vector<std::string>;

// A null pointer becomes an empty label, since building a std::string from null is undefined.
std::string text(const std::uint8_t* t) { return t != nullptr ? reinterpret_cast<const char*>(t) : ""; }
// A name may fill its 20 bytes with no terminator, so the length is capped at the field's size.
std::string name(const std::uint8_t (&n)[20]) { return std::string(reinterpret_cast<const char*>(n), strnlen(reinterpret_cast<const char*>(n), 20)); }

// Text n of a table of u16 offsets counted from `table` inside `bytes`.
std::string table_text(const std::uint8_t* bytes, std::size_t size, std::size_t table, int n) {
    // The whole two-byte offset must lie inside the archive: with the table at 100 and n = 3 it
    // occupies bytes 106 and 107, so size must be at least 108.
    if (table + 2 * static_cast<std::size_t>(n) + 2 > size) return "";
    std::uint16_t at;
    // Copied bytewise because the offset may sit at an odd address.
    std::memcpy(&at, bytes + table + 2 * n, 2);
    if (table + at >= size) return "";
    // The search for the terminator is limited to what is left of the archive, so an unterminated
    // last text ends with it.
    return std::string(reinterpret_cast<const char*>(bytes + table + at), strnlen(reinterpret_cast<const char*>(bytes + table + at), size - table - at));
}

Labels name_entry(void) {
    int first = 0, count = 0;
    // Fills in the panel's first cell, whose text stands for the panel's characters in the labels;
    // the count isn't used further.
    gname_panel_cells(g_char_panel, &first, &count);
    return {text(gname_panel_label()), text(gname_table_text(GNAME_TABLE_PANEL, 12)),
            text(gname_table_text(GNAME_TABLE_PANEL, first)), text(g_active_name)};
}

// The menu's node under the cursor and the shown page's title.
Labels menu_page(void) {
    const MenuNode& active = g_menu_nodes[g_menu_active_node];
    // The node under the cursor and the page on show can differ, so the two labels come from
    // separate nodes. A negative scene type can't index the table and falls back to node 0.
    const MenuNode& shown = g_menu_nodes[g_menu_scene_type >= 0 ? g_menu_scene_type : 0];
    return {text(menu_text(0, active.label_id)), text(menu_text(1, shown.label_id))};
}

Labels menu_equipment(void) {
    Labels l = menu_page();
    const FieldCharacterRecord& hero = g_saved_game.layout.characters[0];
    l.push_back(name(hero.equipment[0].name));
    return l;
}

Labels menu_weapon_details(void) {
    Labels l = menu_page();
    const FieldItemRecord& weapon = g_saved_game.layout.characters[0].equipment[0];
    l.push_back(name(weapon.name));
    // Three of the record's derived bytes serve as indexes into text table 24, giving one label
    // each after the weapon's name.
    for (int b = 4; b <= 6; ++b) l.push_back(text(menu_text(24, weapon.derived.bytes[b])));
    return l;
}

Labels menu_compare(void) { return {text(menu_text(1, 72)), text(menu_text(1, 73)), name(g_saved_game.layout.characters[0].equipment[0].name)}; }

Labels menu_skills(void) {
    Labels l = menu_page();
    l.push_back(name(g_saved_game.layout.characters[0].instruments[0].name));
    return l;
}

// The bag's item window: its two rows and the record it acts on.
Labels menu_item_window(void) {
    // With no record the third label stays as an empty string, so the list keeps its length of
    // three.
    return {text(menu_text(1, 68)), text(menu_text(1, 69)), g_menu_item_ptr != nullptr ? name(g_menu_item_ptr->name) : ""};
}

// The bag record's status page: the page, the record and its attributes.
Labels menu_item_status(void) {
    Labels l = menu_page();
    // Without a record the list ends after the two page labels, unlike the item window's, which
    // keeps an empty entry.
    if (g_menu_item_ptr == nullptr) return l;
    l.push_back(name(g_menu_item_ptr->name));
    for (int b = 4; b <= 6; ++b) l.push_back(text(menu_text(24, g_menu_item_ptr->derived.bytes[b])));
    return l;
}

Labels golem(void) {
    const std::uint8_t* a = g_golem_text_archive;
    std::int32_t names, descriptions;
    // The archive holds the offsets of its two text tables at bytes 4 and 8. Both are counted from
    // the archive's start, as table_text expects.
    std::memcpy(&names, a + 4, 4);
    std::memcpy(&descriptions, a + 8, 4);
    // The id comes from the save's first logic block and indexes both tables, so name and
    // description belong to the same block.
    const int id = static_cast<int>(g_saved_game.layout.logic_blocks[0].id);
    return {table_text(a, golem_text_archive_bytes, static_cast<std::size_t>(names), id),
            table_text(a, golem_text_archive_bytes, static_cast<std::size_t>(descriptions), id)};
}

Labels crafting(void) {
    Labels l = {text(g_gosub_title_text)};
    // At most the first three rows are kept, and fewer when the list is shorter.
    for (std::int32_t r = 0; r < g_gosub_row_count && r < 3; ++r) l.push_back(text(g_gosub_rows[r].name));
    return l;
}

// The colour materials: the title, then each row's name and its colour's name.
Labels crafting_colours(void) {
    Labels l = {text(g_gosub_title_text)};
    // Each row adds two labels, so three rows and the title make seven.
    for (std::int32_t r = 0; r < g_gosub_row_count && r < 3; ++r) {
        l.push_back(text(g_gosub_rows[r].name));
        l.push_back(text(g_gosub_rows[r].desc));
    }
    return l;
}

// The field's item drop list: the listed items' names as the list draws them.
Labels drop_list(void) {
    Labels l;
    for (std::uint32_t i = 0; i < g_field_item_list_count; ++i)
        l.push_back(text(field_image_text("g_field_item_names", g_field_item_list[i].item_id)));
    return l;
}

// The field's ring menu: its number and the position in front.
Labels ring(void) { return {"menu " + std::to_string(g_field_ring_menu_id), "position " + std::to_string(g_field_ring_cursor)}; }

// The equipment page with the bag's armour worn.
Labels menu_armour_worn(void) {
    Labels l = menu_page();
    l.push_back(name(g_saved_game.layout.characters[0].equipment[1].name));
    return l;
}

Labels encyclopedia(bool page) {
    const std::size_t size = zukan_archive_size();
    ZukanArchiveHeader head;
    std::memcpy(&head, g_zukan_resource_archive, sizeof head);
    Labels l = {table_text(g_zukan_resource_archive, size, static_cast<std::size_t>(head.category_names_offset), g_zukan_category)};
    // Each entry carries its own index into the names table; its position in the list isn't that
    // index.
    for (std::int32_t e = 0; e < g_zukan_entry_count; ++e)
        l.push_back(table_text(g_zukan_resource_archive, size, static_cast<std::size_t>(head.entry_names_offset),
                               g_zukan_list_entries[e].name_index));
    // The page's lines are appended after the category and entry names, so those keep their
    // positions in both pictures.
    if (page) {
        const ZukanPageView view = zukan_page();
        for (const int line : {0, 1, 3}) l.push_back(text(zukan_page_line(view, line)));
    }
    return l;
}

Labels shop(void) {
    Labels l = {text(shop_field_text(g_shop_title_text_id)), text(shop_field_text(0))};
    for (std::int32_t i = 0; i < g_shop_entry_count; ++i) {
        const ShopEntry& e = g_shop_entries[i];
        // This test must come first: 0xFFFF also has the high bit set and would otherwise be read
        // as record 0xFF.
        if (e.id == 0xFFFF) continue;
        // The high bit selects the source. 0x8003 is the item record at index 3, named by its own
        // bytes, while 0x0012 is text 0x12 of the archive's table 1.
        l.push_back((e.id & 0x8000) != 0 ? name(g_shop_item_records[e.id & 0xFF].name) : text(shop_archive_text(1, e.id)));
    }
    return l;
}

// The shop's prompt: its question and answers.
Labels shop_prompt(void) { return {text(shop_field_text(26)), text(shop_field_text(27)), text(shop_field_text(28))}; }

// The equipment window's five rows (text table 1, in the order the window lists them).
Labels menu_equipment_window(void) {
    Labels l;
    for (const int row : {63, 65, 66, 64, 67}) l.push_back(text(menu_text(1, row)));
    return l;
}

// Where the leader stands, in whole map units.
Labels leader_place(void) {
    // Positions carry 256 steps to a map unit, and the division drops the fraction towards zero:
    // 5000 gives 19 and -300 gives -1.
    return {"x " + std::to_string(g_field_actors[0].x / 256), "z " + std::to_string(g_field_actors[0].z / 256)};
}

// The card screens' title, the row's kind and, for a save of this game, its land.
Labels card(const CardScreen& s, int title) {
    // The caller passes the title's text number because the save and continue screens use
    // different ones; text 3 is common to both.
    Labels l = {text(card_text(s, title)), text(card_text(s, 3))};
    return l;
}

}  // namespace

// The names must match the steps' snapshot fields exactly. One that matches nothing here, such as
// "hero_select", yields an empty list, which means no labels and not blank ones.
std::vector<std::string> screen_labels(const std::string& snapshot) {
    if (snapshot == "name_entry") return name_entry();
    if (snapshot == "menu") return menu_page();
    if (snapshot == "menu_equipment") return menu_equipment();
    if (snapshot == "menu_weapon_details") return menu_weapon_details();
    if (snapshot == "menu_compare") return menu_compare();
    if (snapshot == "menu_skills") return menu_skills();
    if (snapshot == "menu_item_window") return menu_item_window();
    if (snapshot == "menu_item_status") return menu_item_status();
    if (snapshot == "golem" || snapshot == "golem_placed") return golem();
    if (snapshot == "crafting_kinds" || snapshot == "crafting_materials") return crafting();
    if (snapshot == "crafting_colours") return crafting_colours();
    if (snapshot == "drop_list") return drop_list();
    if (snapshot == "ring_menu" || snapshot == "ring_remembered" || snapshot == "ring_second_remembered") return ring();
    if (snapshot == "menu_armour_worn") return menu_armour_worn();
    if (snapshot == "encyclopedia_list") return encyclopedia(false);
    if (snapshot == "encyclopedia_page") return encyclopedia(true);
    if (snapshot == "shop_buy" || snapshot == "shop_sell") return shop();
    if (snapshot == "shop_buy_prompt" || snapshot == "shop_sell_prompt") return shop_prompt();
    if (snapshot == "menu_equipment_window") return menu_equipment_window();
    if (snapshot == "right_wall" || snapshot == "left_wall" || snapshot == "behind_stone") return leader_place();
    if (snapshot == "save_screen" || snapshot == "save_details") return card(carda_screen().card.screen, 5);
    if (snapshot == "continue_screen") return card(cload_screen(), 22);
    // rfind with position 0 can match only at the start, so this is a prefix test. The full name
    // is passed on for the callee to tell its pictures apart.
    if (snapshot.rfind("blow_", 0) == 0) return blow_labels(snapshot);
    if (snapshot.rfind("talk_", 0) == 0) return talk_labels(snapshot);
    return {};
}

}  // namespace demo_play
