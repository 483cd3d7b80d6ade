// The program-image tables of each disc edition: load addresses, sizes and counts, the rows only the
// NTSC-U images have, the tables of another size and of one size, the rows at known addresses, the
// order of the lists (with the rows the field image lays over its resource entries) and the one
// address of the NTSC-J world map with two function rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/unit.h"
#include "overlays/field/field_session.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/title/title_menu.h"
#include "support/unit_image.h"

namespace {

struct Edition {
    std::uint32_t vram;
    std::uint32_t image_size;
    std::size_t globals;
    std::size_t plain;
    std::size_t functions;  ///< function rows the image has; the lists are filled as its code is built
};

struct ImageRow {
    const char* name;
    Edition us;
    Edition jp;
};

constexpr Edition of_this(const ImageRow& row) { return SOV_JP ? row.jp : row.us; }

// The images of each disc: load addresses, sizes and the counts of their rows.
const ImageRow k_images[] = {
    {"slus", {0x80010000, 0x2F000, 85, 62, 586}, {0x80010000, 0x2F000, 83, 60, 586}},
    {"field", {0x8004FC70, 0xD4368, 376, 320, 1169}, {0x8004FDD8, 0xD0C88, 376, 320, 1168}},
    {"wmap", {0x8004FC70, 0x163668, 1788, 1258, 3780}, {0x8004FDD8, 0x1635C8, 1786, 1256, 3780}},
    {"title", {0x8004FC70, 0xB2A5C, 32, 30, 76}, {0x8004FDD8, 0xB29B4, 32, 30, 76}},
    {"gname", {0x80140000, 0xF8D8, 9, 9, 31}, {0x80140000, 0xFE44, 9, 9, 31}},
    {"menu", {0x80140000, 0x2B9DC, 92, 71, 94}, {0x80140000, 0x2B0BC, 92, 71, 94}},
    {"shop", {0x80140000, 0x5CE4, 22, 17, 23}, {0x80140000, 0x586C, 22, 17, 23}},
    {"zukan", {0x80140000, 0x17D7C, 26, 23, 27}, {0x80140000, 0x174F4, 26, 23, 27}},
    {"golem", {0x80140000, 0xC28C, 32, 30, 24}, {0x80140000, 0xC0D4, 32, 30, 24}},
    {"gover", {0x80140000, 0x104C, 0, 0, 6}, {0x80140000, 0x104C, 0, 0, 6}},
    {"carda", {0x80140000, 0x2F000, 89, 82, 87}, {0x80140000, 0x2FD78, 89, 82, 87}},
    {"gosub", {0x80140000, 0x34A5C, 7, 7, 79}, {0x80140000, 0x348A4, 7, 7, 79}},
    {"wsel", {0x8004FC70, 0x7AC74, 32, 31, 67}, {0x8004FDD8, 0x7ABCC, 32, 31, 67}},
    {"cload", {0x80140000, 0x2B258, 67, 60, 72}, {0x80140000, 0x2C038, 67, 60, 72}},
    {"niki", {0x80140000, 0x2DA80, 73, 66, 71}, {0x80140000, 0x2E858, 73, 66, 71}},
    {"addhero", {0x80140000, 0x2D940, 74, 67, 70}, {0x80140000, 0x2E720, 74, 67, 70}},
};

const SovUnitGlobal* find_global(const SovUnit& unit, const char* name) {
    for (std::size_t i = 0; i < unit.global_count; ++i)
        if (std::strcmp(unit.globals[i].name, name) == 0) return &unit.globals[i];
    return nullptr;
}

const SovUnitFunction* find_function(const SovUnit& unit, const char* name) {
    for (std::size_t i = 0; i < unit.function_count; ++i)
        if (std::strcmp(unit.functions[i].name, name) == 0) return &unit.functions[i];
    return nullptr;
}

const SovUnit& unit(const char* name) {
    const SovUnit* u = sov_unit_find(name);
    if (u == nullptr) throw std::runtime_error(std::string("no unit ") + name);
    return *u;
}

TEST(EditionUnits, LoadAddressesSizesAndCounts) {
    ASSERT_EQ(sov_unit_image_count, std::size(k_images));
    for (const ImageRow& row : k_images) {
        const SovUnit& u = unit(row.name);
        const Edition want = of_this(row);
        EXPECT_EQ(u.vram, want.vram) << row.name;
        EXPECT_EQ(u.image_size, want.image_size) << row.name;
        EXPECT_EQ(u.global_count, want.globals) << row.name;
        std::size_t plain = 0;
        for (std::size_t i = 0; i < u.global_count; ++i) plain += u.globals[i].plain != 0;
        EXPECT_EQ(plain, want.plain) << row.name;
        EXPECT_LE(u.function_count, want.functions) << row.name;
        // The lower overlay area's images load 0x168 bytes higher on the Japanese disc.
        const bool lower = row.us.vram == 0x8004FC70;
        EXPECT_EQ(row.jp.vram - row.us.vram, lower ? 0x168u : 0u) << row.name;
    }
}

TEST(EditionUnits, RowsThatOnlyTheNtscUImagesHave) {
    struct Row {
        const char* image;
        const char* name;
        bool global;
    };
    const Row rows[] = {
        {"slus", "g_startup_unused_a", true},
        {"slus", "g_startup_unused_b", true},
        {"wmap", "g_wmap_special_effect_34_saved_cursor_column", true},
        {"wmap", "g_wmap_special_effect_34_saved_cursor_row", true},
        {"field", "field_clear_link_target_flag", false},
    };
    for (const Row& r : rows) {
        const bool present = r.global ? find_global(unit(r.image), r.name) != nullptr
                                      : find_function(unit(r.image), r.name) != nullptr;
        EXPECT_EQ(present, !SOV_JP) << r.image << " " << r.name;
    }
#if !SOV_JP
    // The codecs of the start-up global inside the image; the other lies beyond it and has none.
    EXPECT_NE(find_global(unit("slus"), "g_startup_unused_a")->decode, nullptr);
    EXPECT_EQ(find_global(unit("slus"), "g_startup_unused_b")->decode, nullptr);
    EXPECT_EQ(find_function(unit("field"), "field_clear_link_target_flag")->code, nullptr);
#endif
}

// The plain tables whose size the Japanese disc changes, with their sizes on each disc.
struct Resized {
    const char* image;
    const char* name;
    std::uint32_t us_bytes;
    std::uint32_t jp_bytes;
};
const Resized k_resized[] = {
    {"field", "g_field_ui_text_table", 408, 312},
    {"field", "g_field_technique_names", 2944, 2980},
    {"field", "g_field_command_names", 756, 708},
    {"field", "g_field_item_names", 2552, 2480},
    {"field", "g_field_weekday_names", 76, 68},
    {"field", "g_field_item_name_table", 2588, 2480},
    {"field", "g_golem_logic_block_icons", 232, 236},
    {"field", "g_field_scene_data_buffer", 30760, 18472},
    {"field", "g_field_progression_unlocks", 96, 64},
    {"title", "g_new_game_template", 14740, 13180},
    {"title", "g_field_party_portraits", 1992, 3552},
    {"gname", "g_kanji_cat_entries", 40, 200},
    {"gname", "g_panel_data_base", 17824, 19104},
    {"gname", "g_glyph_append_anim_frames", 88, 84},
    {"menu", "g_menu_state_data", 58276, 55948},
    {"menu", "g_menu_cursor_icon_ids", 4, 8},
    {"shop", "g_shop_text_archive", 8880, 7748},
    {"zukan", "g_zukan_resource_archive", 77060, 74876},
    {"golem", "g_golem_text_archive", 2096, 1656},
    {"gosub", "g_gosub_text_archive", 15224, 14836},
    {"carda", "g_carda_text_checking_card", 1180, 1508},
    {"carda", "g_carda_item_names", 2552, 2480},
    {"carda", "g_card_menu_location_names", 488, 380},
    {"carda", "g_card_menu_icon_offsets", 89468, 89520},
    {"carda", "g_glyph_chart_page_base", 12704, 12652},
    {"carda", "g_glyph_single_byte_chart", 824, 4164},
    {"carda", "g_glyph_hex_digits", 36, 40},
    {"cload", "g_card_menu_text_table", 1180, 1508},
    {"cload", "g_card_menu_location_names", 484, 376},
    {"cload", "g_glyph_single_byte_chart", 412, 464},
    {"niki", "g_card_menu_text_table", 1228, 1556},
    {"niki", "g_card_menu_location_names", 488, 380},
    {"niki", "g_card_menu_icon_offsets", 89436, 89488},
    {"niki", "g_glyph_chart_page_base", 12736, 12684},
    {"niki", "g_glyph_single_byte_chart", 824, 4164},
    {"niki", "g_glyph_hex_digits", 36, 40},
    {"addhero", "g_card_menu_text_table", 1228, 1556},
    {"addhero", "g_card_menu_location_names", 488, 380},
    {"addhero", "g_card_menu_icon_offsets", 89436, 89488},
    {"addhero", "g_glyph_chart_page_base", 12736, 12684},
    {"addhero", "g_glyph_single_byte_chart", 824, 4164},
};

// Each table copies exactly its own bytes both ways; on the Japanese disc it has that disc's size.
TEST(EditionUnits, ResizedTablesAreByteCopiesOfTheirEditionsSize) {
    ASSERT_EQ(std::size(k_resized), 41u);
    for (const Resized& r : k_resized) {
        const SovUnitGlobal* g = find_global(unit(r.image), r.name);
        ASSERT_NE(g, nullptr) << r.image << " " << r.name;
        EXPECT_EQ(g->size, SOV_JP ? r.jp_bytes : r.us_bytes) << r.image << " " << r.name;
        EXPECT_EQ(g->plain, 1) << r.name;
        EXPECT_EQ(g->host_size, g->size) << r.name;
        ASSERT_NE(g->decode, nullptr) << r.name;
        std::vector<std::uint8_t> bytes(g->size);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        g->decode(bytes.data(), nullptr);
        EXPECT_EQ(std::memcmp(g->host, bytes.data(), bytes.size()), 0) << r.name;
        std::vector<std::uint8_t> back(g->size, 0);
        g->encode(back.data());
        EXPECT_EQ(back, bytes) << r.name;
        std::memset(g->host, 0, g->host_size);
    }
}

// The game code's own declarations of tables of another size are the edition's table storage.
TEST(EditionUnits, NativeDeclarationsHaveTheTablesSizes) {
    struct Declared {
        const char* image;
        const char* name;
        const void* storage;
        std::size_t bytes;
    };
    const Declared declared[] = {
        {"field", "g_field_scene_data_buffer", g_field_scene_data_buffer, sizeof g_field_scene_data_buffer},
        {"gname", "g_kanji_cat_entries", g_kanji_cat_entries, sizeof g_kanji_cat_entries},
        {"gname", "g_panel_data_base", g_panel_data_base, sizeof g_panel_data_base},
        {"gname", "g_glyph_append_anim_frames", g_glyph_append_anim_frames, sizeof g_glyph_append_anim_frames},
        {"title", "g_new_game_template", g_new_game_template, sizeof g_new_game_template},
    };
    for (const Declared& d : declared) {
        const SovUnitGlobal* g = find_global(unit(d.image), d.name);
        ASSERT_NE(g, nullptr) << d.name;
        EXPECT_EQ(g->host, d.storage) << d.name;
        EXPECT_EQ(g->host_size, d.bytes) << d.name;
    }
}

// Tables of the same size on both discs, at the sizes the screens read them with.
TEST(EditionUnits, TablesWithTheSameSizeOnBothDiscs) {
    struct Sized {
        const char* image;
        const char* name;
        std::uint32_t bytes;
    };
    std::vector<Sized> rows = {
        {"field", "g_field_path_groups", 32 * 22 * 2},
        {"carda", "g_carda_selected_file", 640},
        {"carda", "g_carda_saved_record_copy", 96},
        {"carda", "g_carda_received_item_ids", 52},
        {"carda", "g_card_temp_save_path", 64},
        {"niki", "g_card_temp_save_path", 64},
        {"addhero", "g_card_temp_save_path", 64},
        {"cload", "g_cload_save_file", 16384},
    };
    for (const char* image : {"carda", "cload", "niki", "addhero"}) {
        rows.push_back({image, "g_glyph_decimal_digits", 12 * 2});
        rows.push_back({image, "g_glyph_raster_buffer", 256 * 128});
        rows.push_back({image, "g_glyph_cache", 256 * 4});
        rows.push_back({image, "g_card_entry_fields", 2 * 20 * 4});
        rows.push_back({image, "g_card_entry_suffix_values", 20 * 4});
        rows.push_back({image, "g_card_entry_ranks", 20 * 4});
        rows.push_back({image, "g_card_selected_save_path", 64});
    }
    for (const Sized& r : rows) {
        const SovUnitGlobal* g = find_global(unit(r.image), r.name);
        ASSERT_NE(g, nullptr) << r.image << " " << r.name;
        EXPECT_EQ(g->size, r.bytes) << r.image << " " << r.name;
    }
    // Ten icon-set offsets, then the sets.
    EXPECT_GE(find_global(unit("carda"), "g_carda_save_icon_offsets")->size, 40u);
    // The in-game save screen's message table has the name of its first message, not the kit's.
    EXPECT_EQ(find_global(unit("carda"), "g_card_menu_text_table"), nullptr);
}

// Rows at the console addresses the images have them at, on each disc where that is known (0: not known).
TEST(EditionUnits, RowsLieAtTheirStatedAddresses) {
    struct Stated {
        const char* image;
        const char* name;
        std::uint32_t us;
        std::uint32_t jp;
    };
    const Stated globals[] = {
        {"slus", "g_game_diagnostic_status", 0x80042FBC, 0},
        {"slus", "g_game_diagnostic_code", 0x80042FBE, 0},
        {"slus", "g_game_diagnostic_arg0", 0x80042FC0, 0},
        {"slus", "g_game_diagnostic_arg1", 0x80042FC2, 0},
        {"slus", "g_field_force_two_primitives", 0x80035248, 0x800353B4},
        {"slus", "g_startup_unused_a", 0x8003EC8C, 0},
        {"slus", "g_startup_unused_b", 0x80042FD0, 0},
        {"title", "g_title_idle_countdown", 0x801026A0, 0},
        {"wsel", "g_wsel_exit_state", 0x800CA89C, 0},
        {"wmap", "g_wmap_special_effect_34_saved_cursor_column", 0x801B3210, 0},
        {"wmap", "g_wmap_special_effect_34_saved_cursor_row", 0x801B3214, 0},
        {"field", "g_field_small_icon_frames", 0x800513E8, 0x800514A0},
        {"field", "g_field_menu_ops", 0x800F19D8, 0},
        {"carda", "g_carda_text_checking_card", 0x8014B038, 0x8014B00C},
    };
    for (const Stated& r : globals) {
        const std::uint32_t want = SOV_JP ? r.jp : r.us;
        if (want == 0) continue;
        const SovUnitGlobal* g = find_global(unit(r.image), r.name);
        ASSERT_NE(g, nullptr) << r.name;
        EXPECT_EQ(g->address, want) << r.name;
    }
    const SovUnitFunction* map_game = find_function(unit("wmap"), "wmap_update_map_game");
    ASSERT_NE(map_game, nullptr);
    EXPECT_EQ(map_game->address, SOV_JP ? 0x80054B94u : 0x80054A2Cu);
    // The resource cursor lies in the resource entries' last 80 bytes, its neighbours after it.
    const SovUnit& field = unit("field");
    const std::uint32_t cursor = find_global(field, "g_field_resource_cursor")->address;
    EXPECT_EQ(cursor, find_global(field, "g_field_resource_entries")->address + 180);
    EXPECT_EQ(find_global(field, "g_field_group_bounds")->address, cursor + 4);
    EXPECT_EQ(find_global(field, "g_field_group_bounds_count")->address, cursor + 68);
    EXPECT_EQ(find_global(field, "g_field_effect_records")->address, cursor + 76);
    // The rows the field and world-map images share lie at one address in both.
    for (const char* name : {"g_active_script", "g_pad_input", "g_pad_input_inject", "g_script_repeat_count",
                             "g_saved_game_ctx"})
        EXPECT_EQ(find_global(field, name)->address, find_global(unit("wmap"), name)->address) << name;
}

// Globals ascend and never overlap but where the image lays a row over the resource entries' tail;
// function rows ascend, only the Japanese world map has an address with two rows, and each routine
// has one row, at its one entry address.
TEST(EditionUnits, ListsAreSortedByConsoleAddress) {
    const std::set<std::string> inside_entries = {"g_field_resource_cursor", "g_field_group_bounds",
                                                  "g_field_group_bounds_count", "g_field_effect_records"};
    std::vector<std::string> repeated;
    std::vector<std::string> named_twice;
    for (const ImageRow& row : k_images) {
        const SovUnit& u = unit(row.name);
        std::uint32_t reach = 0;
        for (std::size_t i = 0; i < u.global_count; ++i) {
            const SovUnitGlobal& g = u.globals[i];
            if (i > 0) EXPECT_GE(g.address, u.globals[i - 1].address) << row.name << " " << g.name;
            const bool overlaps = i > 0 && g.address < reach;
            EXPECT_EQ(overlaps, std::string(row.name) == "field" && inside_entries.count(g.name) != 0)
                << row.name << " " << g.name;
            reach = std::max(reach, g.address + g.size);
        }
        std::set<std::string> names;
        for (std::size_t i = 0; i < u.function_count; ++i) {
            if (!names.insert(u.functions[i].name).second)
                named_twice.push_back(std::string(row.name) + " " + u.functions[i].name);
        }
        for (std::size_t i = 1; i < u.function_count; ++i) {
            EXPECT_GE(u.functions[i].address, u.functions[i - 1].address) << row.name << " " << u.functions[i].name;
            if (u.functions[i].address == u.functions[i - 1].address)
                repeated.push_back(std::string(row.name) + " " + u.functions[i - 1].name + " " + u.functions[i].name);
        }
    }
    EXPECT_EQ(named_twice, std::vector<std::string>{});
    const std::vector<std::string> want =
        SOV_JP ? std::vector<std::string>{"wmap field_sample_actor_route wmap_land_effect_17_run_sequence_9"}
               : std::vector<std::string>{};
    EXPECT_EQ(repeated, want);
#if SOV_JP
    // The land effect 17 timeline's sequence 9 has its native routine in the second row.
    const SovUnitFunction* sequence = find_function(unit("wmap"), "wmap_land_effect_17_run_sequence_9");
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->address, 0x8008C5ECu);
    EXPECT_NE(sequence->code, nullptr);
#endif
}

class EditionImageTest : public ::testing::Test {
protected:
    void SetUp() override { sov_unit_reset(); }
    void TearDown() override { sov_unit_reset(); }
};

#if SOV_JP
// A code address of the Japanese world map with two rows takes the first, which has no routine.
TEST_F(EditionImageTest, FirstWorldMapRowAtASharedAddressWins) {
    TestUnitImage image(unit("wmap"));
    sov_unit_load(&unit("wmap"), image.bytes.data(), image.bytes.data());
    EXPECT_DEATH(sov_unit_host_code(0x8008C5ECu, "land effect 17"),
                 "land effect 17: field_sample_actor_route isn't built natively");
}
#endif

#if !SOV_JP
// The menu operations' table read where the NTSC-U field image has it, its slots holding the
// operations' console entry addresses: each becomes the native operation.
TEST_F(EditionImageTest, MenuOperationsDecodeFromTheImagesAddressesOfThem) {
    const SovUnit& field = unit("field");
    TestUnitImage image(field);
    const auto put = [&](std::uint32_t slot, std::uint32_t entry) {
        std::memcpy(image.bytes.data() + (0x800F19D8u + 4 * slot - field.vram), &entry, 4);
    };
    put(0, 0x800C5760u);
    put(47, 0x800C7278u);
    put(95, 0x800C9DCCu);
    sov_unit_load(&field, image.bytes.data(), image.bytes.data());
    EXPECT_EQ(g_field_menu_ops[0], &field_menu_classify_golem_slot);
    EXPECT_EQ(g_field_menu_ops[47], &field_menu_store_gosub_result);
    EXPECT_EQ(g_field_menu_ops[95], &field_menu_publish_item_texts);
    EXPECT_EQ(g_field_menu_ops[1], nullptr);
}
#endif

// Console memory inside a table of another size belongs to it up to that size and no further.
TEST_F(EditionImageTest, ConsoleBytesOfTheSceneBufferEndWithItsSize) {
    const SovUnit& field = unit("field");
    TestUnitImage image(field);
    const std::uint32_t last = SOV_JP ? 18471 : 30759;
    image.put8("g_field_scene_data_buffer", last, 0x5A);
    sov_unit_load(&field, image.bytes.data(), image.bytes.data());
    const std::uint32_t base = image.address("g_field_scene_data_buffer");
    std::uint8_t byte = 0;
    ASSERT_EQ(sov_unit_read_ps1(base + last, &byte, 1), 1);
    EXPECT_EQ(byte, 0x5A);
    const std::uint8_t written = 0xA5;
    ASSERT_EQ(sov_unit_write_ps1(base + last, &written, 1), 1);
    EXPECT_EQ(g_field_scene_data_buffer[last], 0xA5);
    EXPECT_EQ(sov_unit_host_bytes_left(&g_field_scene_data_buffer[last]), 1u);
    EXPECT_EQ(sov_unit_ps1_address(&g_field_scene_data_buffer[last]), base + last);
    for (std::size_t i = 0; i < field.global_count; ++i) {
        const SovUnitGlobal& g = field.globals[i];
        const bool holds_next = base + last + 1 >= g.address && base + last + 1 < g.address + g.size;
        EXPECT_FALSE(holds_next && g.host == g_field_scene_data_buffer) << "byte " << last + 1;
    }
}

}  // namespace
