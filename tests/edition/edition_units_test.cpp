// The program-image tables of each disc edition: load addresses, sizes and counts, the rows only the
// NTSC-U images have, the tables of another size, the order of the lists and the one address of the
// NTSC-J world map with two function rows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/unit.h"
#include "overlays/field/field_session.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/title/title_menu.h"
#include "support/unit_image.h"

namespace {

struct Edition {
    std::uint32_t vram;
    std::uint32_t image_size;
    std::size_t globals;
    std::size_t plain;
};

struct ImageRow {
    const char* name;
    Edition us;
    Edition jp;
};

constexpr Edition of_this(const ImageRow& row) { return SOV_JP ? row.jp : row.us; }

// Counts as this tree's tables have them: the NTSC-J images lack two plain globals of slus and of wmap.
const ImageRow k_images[] = {
    {"slus", {0x80010000, 0x2F000, 86, 64}, {0x80010000, 0x2F000, 84, 62}},
    {"field", {0x8004FC70, 0xD4368, 404, 348}, {0x8004FDD8, 0xD0C88, 404, 348}},
    {"wmap", {0x8004FC70, 0x163668, 1788, 1258}, {0x8004FDD8, 0x1635C8, 1786, 1256}},
    {"title", {0x8004FC70, 0xB2A5C, 32, 30}, {0x8004FDD8, 0xB29B4, 32, 30}},
    {"gname", {0x80140000, 0xF8D8, 9, 9}, {0x80140000, 0xFE44, 9, 9}},
    {"menu", {0x80140000, 0x2B9DC, 92, 71}, {0x80140000, 0x2B0BC, 92, 71}},
    {"shop", {0x80140000, 0x5CE4, 22, 17}, {0x80140000, 0x586C, 22, 17}},
    {"zukan", {0x80140000, 0x17D7C, 26, 23}, {0x80140000, 0x174F4, 26, 23}},
    {"golem", {0x80140000, 0xC28C, 32, 30}, {0x80140000, 0xC0D4, 32, 30}},
    {"gover", {0x80140000, 0x104C, 0, 0}, {0x80140000, 0x104C, 0, 0}},
    {"carda", {0x80140000, 0x2F000, 89, 82}, {0x80140000, 0x2FD78, 89, 82}},
    {"gosub", {0x80140000, 0x34A5C, 7, 7}, {0x80140000, 0x348A4, 7, 7}},
    {"wsel", {0x8004FC70, 0x7AC74, 32, 31}, {0x8004FDD8, 0x7ABCC, 32, 31}},
    {"cload", {0x80140000, 0x2B258, 67, 60}, {0x80140000, 0x2C038, 67, 60}},
    {"niki", {0x80140000, 0x2DA80, 73, 66}, {0x80140000, 0x2E858, 73, 66}},
    {"addhero", {0x80140000, 0x2D940, 74, 67}, {0x80140000, 0x2E720, 74, 67}},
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

// The plain tables whose size the Japanese disc changes, with that size.
struct Resized {
    const char* image;
    const char* name;
    std::uint32_t jp_bytes;
};
const Resized k_resized[] = {
    {"field", "g_field_ui_text_table", 312},
    {"field", "g_field_technique_names", 2980},
    {"field", "g_field_command_names", 708},
    {"field", "g_field_item_names", 2480},
    {"field", "g_field_weekday_names", 68},
    {"field", "g_field_item_name_table", 2480},
    {"field", "g_golem_logic_block_icons", 236},
    {"field", "g_field_scene_data_buffer", 18472},
    {"field", "g_field_progression_unlocks", 64},
    {"title", "g_new_game_template", 13180},
    {"title", "g_field_party_portraits", 3552},
    {"gname", "g_kanji_cat_entries", 200},
    {"gname", "g_panel_data_base", 19104},
    {"gname", "g_glyph_append_anim_frames", 84},
    {"menu", "g_menu_state_data", 55948},
    {"menu", "g_menu_cursor_icon_ids", 8},
    {"shop", "g_shop_text_archive", 7748},
    {"zukan", "g_zukan_resource_archive", 74876},
    {"golem", "g_golem_text_archive", 1656},
    {"gosub", "g_gosub_text_archive", 14836},
    {"carda", "g_card_menu_text_table", 1508},
    {"carda", "g_carda_item_names", 2480},
    {"carda", "g_card_menu_location_names", 380},
    {"carda", "g_card_menu_icon_offsets", 89520},
    {"carda", "g_glyph_chart_page_base", 12652},
    {"carda", "g_glyph_single_byte_chart", 4164},
    {"carda", "g_glyph_hex_digits", 40},
    {"cload", "g_card_menu_text_table", 1508},
    {"cload", "g_card_menu_location_names", 376},
    {"cload", "g_glyph_single_byte_chart", 464},
    {"niki", "g_card_menu_text_table", 1556},
    {"niki", "g_card_menu_location_names", 380},
    {"niki", "g_card_menu_icon_offsets", 89488},
    {"niki", "g_glyph_chart_page_base", 12684},
    {"niki", "g_glyph_single_byte_chart", 4164},
    {"niki", "g_glyph_hex_digits", 40},
    {"addhero", "g_card_menu_text_table", 1556},
    {"addhero", "g_card_menu_location_names", 380},
    {"addhero", "g_card_menu_icon_offsets", 89488},
    {"addhero", "g_glyph_chart_page_base", 12684},
    {"addhero", "g_glyph_single_byte_chart", 4164},
};

// Each table copies exactly its own bytes both ways; on the Japanese disc it has that disc's size.
TEST(EditionUnits, ResizedTablesAreByteCopiesOfTheirEditionsSize) {
    ASSERT_EQ(std::size(k_resized), 41u);
    for (const Resized& r : k_resized) {
        const SovUnitGlobal* g = find_global(unit(r.image), r.name);
        ASSERT_NE(g, nullptr) << r.image << " " << r.name;
        if (SOV_JP) {
            EXPECT_EQ(g->size, r.jp_bytes) << r.image << " " << r.name;
        }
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

// Globals ascend without overlapping; function rows ascend, and only the Japanese world map has an
// address with two rows.
TEST(EditionUnits, ListsAreSortedByConsoleAddress) {
    std::vector<std::string> repeated;
    for (const ImageRow& row : k_images) {
        const SovUnit& u = unit(row.name);
        for (std::size_t i = 1; i < u.global_count; ++i)
            EXPECT_GE(u.globals[i].address, u.globals[i - 1].address + u.globals[i - 1].size)
                << row.name << " " << u.globals[i].name;
        for (std::size_t i = 1; i < u.function_count; ++i) {
            EXPECT_GE(u.functions[i].address, u.functions[i - 1].address) << row.name << " " << u.functions[i].name;
            if (u.functions[i].address == u.functions[i - 1].address)
                repeated.push_back(std::string(row.name) + " " + u.functions[i - 1].name + " " + u.functions[i].name);
        }
    }
    const std::vector<std::string> want =
        SOV_JP ? std::vector<std::string>{"wmap field_sample_actor_route wmap_land_effect_17_run_sequence_9"}
               : std::vector<std::string>{};
    EXPECT_EQ(repeated, want);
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
