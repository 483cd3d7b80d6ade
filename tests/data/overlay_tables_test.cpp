/*
 * Pins what the overlay table functions return: the game number for a serial, tables by index or
 * name, field values, item kinds, spare ids and file places. Some tests walk the tables and check
 * that entries agree with each other, others compare single entries with literals, so an edit to
 * the table data may need a matching edit here. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/overlay_tables.h"

TEST(OverlayTables, GameFromSerialIsExact) {
    EXPECT_EQ(sov_game_from_serial("SLUS-04729"), 0);
    EXPECT_EQ(sov_game_from_serial("SLPS-03958"), 1);
    // Near misses: lower case, a trailing space, a missing digit, nothing at all and another
    // prefix. A prefix or case-blind comparison would let some of them through.
    for (const char* other : {"slus-04729", "SLUS-04729 ", "SLUS-0472", "", "SLES-04729"}) {
        EXPECT_EQ(sov_game_from_serial(other), -1) << other;
    }
    EXPECT_EQ(sov_game_from_serial(nullptr), -1);
}

TEST(OverlayTables, LookupsAndFieldsFitTheirRecords) {
    ASSERT_EQ(sov_overlay_table_count(), 3);
    EXPECT_EQ(sov_overlay_table_at(3), nullptr);
    EXPECT_EQ(sov_overlay_table_at(-1), nullptr);
    for (int i = 0; i < sov_overlay_table_count(); ++i) {
        const SovOverlayTable* table = sov_overlay_table_at(i);
        ASSERT_NE(table, nullptr);
        // Compares pointers, so a name used by two tables would fail for one of them.
        EXPECT_EQ(sov_overlay_table_find(table->name), table);
        for (std::uint32_t f = 0; f < table->field_count; ++f) {
            const SovOverlayField& field = table->fields[f];
            // The last byte of a field, arrays included, has to lie within the entry. In a 12-byte
            // entry a single u32 can start no later than offset 8.
            EXPECT_LE(field.offset + sov_overlay_field_size(field.type) * field.count, table->entry_size)
                << table->name << "." << field.name;
        }
    }
    const SovOverlayTable* essences = sov_overlay_table_find("land_essences");
    ASSERT_NE(essences, nullptr);
    EXPECT_STREQ(essences->path, "BIN/WMAP.BIN");
    EXPECT_EQ(essences->offset[0], 0x8015Cu);
    EXPECT_EQ(essences->offset[1], 0x800C8u);
    EXPECT_EQ(essences->entry_size, 12u);
    EXPECT_EQ(essences->count, 64u);
    ASSERT_EQ(essences->field_count, 2u);
    EXPECT_STREQ(essences->fields[1].name, "flags");
    EXPECT_EQ(essences->fields[1].type, SOV_OVERLAY_U32);
    EXPECT_EQ(sov_overlay_table_find("Drop_slots"), nullptr);
    EXPECT_EQ(sov_overlay_table_find(nullptr), nullptr);
}

TEST(OverlayTables, ValuesAreLittleEndianOfTheTypesSize) {
    const std::uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56};
    EXPECT_EQ(sov_overlay_value(bytes, SOV_OVERLAY_U8), 0x34u);
    EXPECT_EQ(sov_overlay_value(bytes, SOV_OVERLAY_U16), 0x1234u);
    EXPECT_EQ(sov_overlay_value(bytes, SOV_OVERLAY_U32), 0x56781234u);
    // A type number other than the three named ones is read as one byte, and its size agrees.
    EXPECT_EQ(sov_overlay_value(bytes, 7), 0x34u);
    EXPECT_EQ(sov_overlay_field_size(7), 1u);
    // With the top bit set, a signed or narrower intermediate value would show up here.
    const std::uint8_t high[] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(sov_overlay_value(high, SOV_OVERLAY_U32), 0xFFFFFFFFu);
}

TEST(OverlayTables, ItemKindsCoverEveryIdOnce) {
    ASSERT_EQ(sov_item_kind_count(), 7);
    EXPECT_EQ(sov_item_kind_at(7), nullptr);
    // Holds the first id not yet covered. Each range has to start there, which rules out gaps and
    // overlaps, and the final 256 shows that the last range ends at id 255.
    std::uint32_t next = 0;
    for (int i = 0; i < sov_item_kind_count(); ++i) {
        EXPECT_EQ(sov_item_kind_at(i)->first, next);
        next = sov_item_kind_at(i)->last + 1;
    }
    EXPECT_EQ(next, 256u);
    const struct {
        std::uint32_t id;
        const char* kind;
    } cases[] = {{0, "material"}, {64, "coin"},  {87, "stone"},      {95, "seed"},
                 {132, "produce"}, {133, "meat"}, {255, "secondary"}};
    for (const auto& c : cases) EXPECT_STREQ(sov_item_kind(c.id), c.kind) << c.id;
    EXPECT_EQ(sov_item_kind(256), nullptr);
}

TEST(OverlayTables, SpareItemsAndLands) {
    // Mostly the edges of the spare ranges, with their neighbours in the next list: 10 and 14 are
    // spare, 9 and 15 are not. Ids from 256 up count as spare too.
    for (std::uint32_t id : {10u, 14u, 57u, 60u, 151u, 174u, 175u, 191u, 223u, 251u, 254u, 255u, 256u, 0xFFFFFFFFu}) {
        EXPECT_EQ(sov_item_spare(id), 1) << id;
    }
    for (std::uint32_t id : {0u, 9u, 15u, 56u, 61u, 150u, 176u, 180u, 252u, 253u}) {
        EXPECT_EQ(sov_item_spare(id), 0) << id;
    }
    for (std::uint32_t land : {6u, 14u, 20u, 22u, 28u, 29u, 34u, 63u, 64u, 1000u}) {
        EXPECT_EQ(sov_land_spare(land), 1) << land;
    }
    for (std::uint32_t land : {0u, 5u, 7u, 21u, 27u, 30u, 33u}) {
        EXPECT_EQ(sov_land_spare(land), 0) << land;
    }
}

TEST(OverlayTables, Places) {
    const SovItemNamesPlace* names = sov_item_names_place();
    EXPECT_STREQ(names->path, "BIN/FIELD.BIN");
    EXPECT_EQ(names->count, 256u);
    const SovLandsPlace* lands = sov_lands_place();
    EXPECT_STREQ(lands->path, "BIN/MENU.BIN");
    // Both are indexes into the tables of the text resource, so they have to stay below its table
    // count.
    EXPECT_LT(lands->artifact_names, lands->table_count);
    EXPECT_LT(lands->artifact_help, lands->table_count);
    EXPECT_EQ(lands->count, 64u);
    const SovTextChartPlace* chart = sov_text_chart_place();
    EXPECT_STREQ(chart->path, "BIN/CLOAD.BIN");
    // For either game the single-byte grid comes first, then the two-byte grid, then the end.
    for (int game = 0; game < 2; ++game) {
        EXPECT_LT(chart->chart[game], chart->double_byte[game]);
        EXPECT_LT(chart->double_byte[game], chart->end[game]);
    }
}
