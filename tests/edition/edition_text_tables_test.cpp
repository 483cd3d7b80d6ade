// The text tables of each disc edition at their full sizes: each is decoded from an image whose last
// text ends at the table's last byte, and the game's own lookup finds that text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "core/unit.h"
#include "overlays/field/records/field_item_drops.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/golem/golem.h"
#include "overlays/gosub/gosub.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/shop/shop.h"
#include "remaster/remaster_text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const SovUnitGlobal& row(const char* image, const char* name) {
    const SovUnit* unit = sov_unit_find(image);
    for (std::size_t i = 0; unit != nullptr && i < unit->global_count; ++i)
        if (std::strcmp(unit->globals[i].name, name) == 0) return unit->globals[i];
    throw std::runtime_error(std::string("no row ") + image + " " + name);
}

void put16(Bytes& b, std::size_t at, std::size_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::size_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// `text` with its terminator ending at the last byte of `bytes`; the offset it lies at.
std::size_t put_last_text(Bytes& bytes, const std::string& text) {
    const std::size_t at = bytes.size() - text.size() - 1;
    std::memcpy(bytes.data() + at, text.c_str(), text.size() + 1);
    return at;
}

// A table of `entries` offsets from its start: the earlier entries an empty text after the
// offsets, the last one `text` at the table's end.
Bytes offset_table(std::uint32_t size, std::size_t entries, const std::string& text) {
    Bytes bytes(size, 0);
    for (std::size_t n = 0; n + 1 < entries; ++n) put16(bytes, 2 * n, 2 * entries);
    put16(bytes, 2 * (entries - 1), put_last_text(bytes, text));
    return bytes;
}

// An archive of `tables` tables whose offsets from the archive's start are words from byte 4 (their
// count at byte 0): all of them one table of two texts, an empty one and `text` at the archive's end.
Bytes archive(std::uint32_t size, std::size_t tables, const std::string& text) {
    Bytes bytes(size, 0);
    const std::size_t table = 4 + 4 * tables;
    put32(bytes, 0, tables);
    for (std::size_t t = 0; t < tables; ++t) put32(bytes, 4 + 4 * t, table);
    put16(bytes, table, 4);
    put16(bytes, table + 2, put_last_text(bytes, text) - table);
    return bytes;
}

// The table's row decodes `bytes`, which must be its whole console size.
void decode(const SovUnitGlobal& g, const Bytes& bytes) {
    ASSERT_EQ(g.size, bytes.size()) << g.name;
    g.decode(bytes.data(), nullptr);
}

std::string text(const std::uint8_t* t) { return reinterpret_cast<const char*>(t); }

struct Table {
    const char* image;
    const char* name;
    std::uint32_t us_bytes;
    std::uint32_t jp_bytes;
};

std::uint32_t bytes_of(const Table& t) { return SOV_JP ? t.jp_bytes : t.us_bytes; }

class EditionTextTables : public ::testing::Test {
protected:
    void TearDown() override {
        for (const SovUnitGlobal* g : used_) std::memset(g->host, 0, g->host_size);
    }
    const SovUnitGlobal& take(const Table& t) {
        const SovUnitGlobal& g = row(t.image, t.name);
        EXPECT_EQ(g.size, bytes_of(t)) << t.name;
        used_.push_back(&g);
        return g;
    }
    std::vector<const SovUnitGlobal*> used_;
};

// The field's tables of 16-bit offsets: interface words, techniques, commands and items.
TEST_F(EditionTextTables, FieldTablesReachTheirLastText) {
    const Table ui{"field", "g_field_ui_text_table", 408, 312};
    decode(take(ui), offset_table(bytes_of(ui), 40, "last word"));
    EXPECT_EQ(text(field_ui_text(39)), "last word");
    const Table named[] = {{"field", "g_field_technique_names", 2944, 2980},
                           {"field", "g_field_command_names", 756, 708},
                           {"field", "g_field_item_names", 2552, 2480}};
    for (const Table& t : named) {
        decode(take(t), offset_table(bytes_of(t), 100, std::string("last of ") + t.name));
        EXPECT_EQ(text(field_image_text(t.name, 99)), std::string("last of ") + t.name);
    }
}

// The stackable items' names: an offset for each of the 255 kinds, then the names.
TEST_F(EditionTextTables, TheLastStackableKindHasItsName) {
    const Table names{"field", "g_field_item_name_table", 2588, 2480};
    decode(take(names), offset_table(bytes_of(names), 255, "Last kind"));
    EXPECT_EQ(text(field_item_name(254)), "Last kind");
}

// The weekday names: the runtime's set-up makes the saved weekday's name text macro 12.
TEST_F(EditionTextTables, TheLastWeekdayNamesItself) {
    const Table weekdays{"field", "g_field_weekday_names", 76, 68};
    decode(take(weekdays), offset_table(bytes_of(weekdays), 6, "Sixth"));
    std::memset(g_field_script_var_widths, 32, sizeof g_field_script_var_widths);
    g_saved_game.layout.control.weekday = 5;
    FieldLayoutRecord layout{};
    layout.minimum = 1;
    field_install_actor_action(&layout, 0);
    EXPECT_EQ(text(g_field_text_macros[12].text), "Sixth");
    g_saved_game = SavedGame{};
}

// The card screens' message tables, through the screens' own bindings and lookups.
TEST_F(EditionTextTables, CardMessageTablesReachTheirLastText) {
    const Table carda{"carda", "g_carda_text_checking_card", 1180, 1508};
    decode(take(carda), offset_table(bytes_of(carda), 92, "last card text"));
    const CardProgram own = card_image_global("carda", "g_carda_text_checking_card");
    EXPECT_EQ(text(card_menu_text(CardTextTable{own.bytes, own.size}, sov_native_text_card, 91)), "last card text");
    const Table kit[] = {{"cload", "g_card_menu_text_table", 1180, 1508},
                         {"niki", "g_card_menu_text_table", 1228, 1556},
                         {"addhero", "g_card_menu_text_table", 1228, 1556}};
    for (const Table& t : kit) {
        decode(take(t), offset_table(bytes_of(t), 92, std::string("last of ") + t.image));
        CardScreen screen;
        card_screen_bind_image(screen, CARD_SCREEN_CONTINUE, t.image);
        EXPECT_EQ(text(card_text(screen, 91)), std::string("last of ") + t.image);
    }
    const Table items{"carda", "g_carda_item_names", 2552, 2480};
    decode(take(items), offset_table(bytes_of(items), 256, "last item"));
    const CardProgram names = card_image_global("carda", "g_carda_item_names");
    EXPECT_EQ(text(card_menu_text(CardTextTable{names.bytes, names.size}, [](const void* t) { return t; }, 255)),
              "last item");
}

// The menu's text block, 34 tables; the shop's archive, four sections (its word 0 unused); the
// crafting screens' archive, here 12 tables.
TEST_F(EditionTextTables, ArchivesReachTheirLastText) {
    const Table block{"menu", "g_menu_state_data", 58276, 55948};
    decode(take(block), archive(bytes_of(block), 34, "last menu text"));
    EXPECT_EQ(text(menu_text(33, 1)), "last menu text");
    const Table shop{"shop", "g_shop_text_archive", 8880, 7748};
    decode(take(shop), archive(bytes_of(shop), 4, "last shop text"));
    EXPECT_EQ(text(shop_archive_text(3, 1)), "last shop text");
    const Table crafting{"gosub", "g_gosub_text_archive", 15224, 14836};
    decode(take(crafting), archive(bytes_of(crafting), 12, "last crafting text"));
    EXPECT_EQ(text(gosub_text(11, 1)), "last crafting text");
}

// The workshop's archive: the names' and the descriptions' sections, each 64 offsets from its own
// start; the last block's description ends the archive.
TEST_F(EditionTextTables, TheWorkshopsLastDescriptionEndsItsArchive) {
    const Table workshop{"golem", "g_golem_text_archive", 2096, 1656};
    Bytes bytes(bytes_of(workshop), 0);
    constexpr std::size_t names = 12, descriptions = names + 2 * 64 + 2;  // an empty text between
    put32(bytes, 0, 2);
    put32(bytes, 4, names);
    put32(bytes, 8, descriptions);
    for (std::size_t id = 0; id < 64; ++id) put16(bytes, names + 2 * id, 2 * 64);
    for (std::size_t id = 0; id < 63; ++id) put16(bytes, descriptions + 2 * id, 2 * 64);
    put16(bytes, descriptions + 2 * 63, put_last_text(bytes, "last block's use") - descriptions);
    decode(take(workshop), bytes);
    EXPECT_EQ(text(golem_archive_text(1, 63)), "last block's use");
    EXPECT_EQ(text(golem_archive_text(0, 63)), "");
}

}  // namespace
