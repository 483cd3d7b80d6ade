// Land layout, placement rules, spirit influence, sprite tables and pending land events on a
// synthetic 1,208-byte layout and attribute table.
#include <cstring>
#include <vector>

#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/field_world.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_layout.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;
using wmap_test::world;

// Checks the land layout code against hand-worked numbers on small synthetic saves. Tests place
// lands, set terrain and influence, call a routine, and compare its return value, the saved game,
// the cell lookup or a caller-owned table of spirit levels. Two conventions run through the
// numbers: computed levels stay within 0 to 6 with 3 as neutral, and 255 stands for no land in the
// lookup. Input past the tables is expected to give a fixed fallback together with this status in
// g_game_diagnostic_status, which is set back to 0 between such checks.
constexpr std::int16_t k_bad_data = static_cast<std::int16_t>(0x8001);

struct Neighbour {
    int record, x, y;
    bool cleared;
};

// The attribute goes to the record being placed and the terrain to the target cell alone; the
// neighbours' cells keep the fixture's terrain.
struct PlacementCase {
    const char* name;
    int record, x, y;
    std::uint32_t attribute;
    std::uint16_t terrain;
    std::vector<Neighbour> lands;
    int expected;
};

using WmapPlacementTest = WmapTest;

TEST_F(WmapPlacementTest, RuleByTerrainAttributeCountAndNeighbours) {
    // Once a land is on the grid, a new one needs a cleared land directly above, below, left or
    // right. The row at (5, 5) with a land at (0, 5) shows that the search does not wrap round the
    // edge, and the 0x05 row that terrain 0x04 outweighs 0x01 for a 0x400 land.
    const PlacementCase cases[] = {
        {"first land needs no neighbour", 4, 2, 2, 0, 0, {}, 1},
        {"first land refused on terrain 0x01", 4, 2, 2, 0, WMAP_TERRAIN_REFUSES_LANDS, {}, 0},
        {"record 24 ignores terrain 0x01", 24, 2, 2, 0, WMAP_TERRAIN_REFUSES_LANDS, {}, 1},
        {"record 25 ignores terrain 0x01", 25, 2, 2, 0, WMAP_TERRAIN_REFUSES_LANDS, {}, 1},
        {"record 31 ignores terrain 0x01", 31, 2, 2, 0, WMAP_TERRAIN_REFUSES_LANDS, {}, 1},
        {"0x400 land needs terrain 0x04", 4, 2, 2, 0x400, 0, {}, 0},
        {"0x400 land on terrain 0x04 and 0x01", 4, 2, 2, 0x400, 0x05, {}, 1},
        {"beside an uncleared land", 4, 2, 2, 0, 0, {{7, 2, 1, false}}, 0},
        {"above a cleared land", 4, 2, 2, 0, 0, {{7, 2, 3, true}}, 1},
        {"left of a cleared land", 4, 2, 2, 0, 0, {{7, 3, 2, true}}, 1},
        {"diagonal to a cleared land", 4, 2, 2, 0, 0, {{7, 3, 3, true}}, 0},
        {"0x100 land without terrain 0x02 once a land is placed", 4, 2, 2, 0x100, 0, {{7, 1, 2, true}}, 0},
        {"0x100 land on terrain 0x02", 4, 2, 2, 0x100, 0x02, {{7, 1, 2, true}}, 1},
        {"0x100 land as the first land", 4, 2, 2, 0x100, 0, {}, 1},
        {"edge cell beside a cleared land", 4, 0, 0, 0, 0, {{7, 0, 1, true}}, 1},
        {"edge cell with no land on the grid beside it", 4, 5, 5, 0, 0, {{7, 0, 5, true}}, 0},
        {"occupied cell", 4, 2, 2, 0, 0, {{7, 2, 2, true}}, 0},
        {"off the grid", 4, 6, 2, 0, 0, {}, 0},
        {"no artifact in hand", -1, 2, 2, 0, 0, {}, 0},
    };
    for (const PlacementCase& c : cases) {
        // The rows share one test, so the fixture is reset by hand; lands left from an earlier row
        // would spoil the first-land rows.
        SetUp();
        // Record -1 has no attribute entry and column 6 no terrain cell, so those rows skip the
        // write.
        if (c.record >= 0) g_wmap_land_attributes[c.record].flags = c.attribute;
        if (c.x < 6) set_terrain(c.x, c.y, c.terrain);
        for (const Neighbour& n : c.lands) put_land(n.record, n.x, n.y, n.cleared);
        EXPECT_EQ(wmap_can_place_land(c.x, c.y, c.record), c.expected) << c.name;
    }
}

TEST_F(WmapPlacementTest, NeighbourLevelsMoveByInfluenceWithinZeroToSix) {
    struct Case {
        int level, influence, expected;
    };
    // New level = level + influence - 3, held in 0..6: 6 + 5 - 3 = 8 becomes 6, 1 + 0 - 3 = -2
    // becomes 0, and influence 3 changes nothing.
    for (const Case c : {Case{6, 5, 6}, Case{1, 0, 0}, Case{3, 4, 4}, Case{2, 3, 2}}) {
        std::int32_t spirits[64][8] = {};
        spirits[9][0] = c.level;
        g_wmap_land_attributes[4].influence[0] = static_cast<std::uint8_t>(c.influence);
        wmap_adjust_neighbor_spirits(4, 9, &spirits[0][0]);
        EXPECT_EQ(spirits[9][0], c.expected) << c.level << " + " << c.influence;
        // 255, the lookup's no-land value, may arrive as either record and must be ignored; the
        // table has only 64 rows.
        wmap_adjust_neighbor_spirits(4, 255, &spirits[0][0]);
        wmap_adjust_neighbor_spirits(255, 9, &spirits[0][0]);
        EXPECT_EQ(spirits[9][0], c.expected);
    }
}

// A land put at the corner: its own level is influence + own terrain + half the sum over the two
// on-grid neighbours (a land's saved level - 3, and every neighbour's terrain), within 0..6; the
// neighbouring land moves by the influence - 3.
TEST_F(WmapPlacementTest, InfluenceCountsOnlyOnGridNeighboursAndHalvesTowardZero) {
    put_land(7, 1, 0, true);
    land(7).levels[0] = 5;
    set_terrain(0, 1, 0, 2);
    set_terrain(0, 0, 0, 2);
    set_influence(4, {5, 3, 3, 3, 3, 3, 3, 3});
    std::int32_t spirits[64][8] = {};
    // The caller seeds the working table: the new land's row with its influence, the neighbour's
    // with its saved levels. The routine then changes the table in place.
    for (int s = 0; s < 8; ++s) {
        spirits[4][s] = g_wmap_land_attributes[4].influence[s];
        spirits[7][s] = land(7).levels[s];
    }
    wmap_apply_land_influence(4, 0, 0, &spirits[0][0]);
    EXPECT_EQ(spirits[4][0], 6);  // 5 + 2 + (2 + 0 + 2) / 2, clamped
    EXPECT_EQ(spirits[4][1], 5);  // 3 + 2 + (-3 + 0 + 2) / 2, the half truncated toward zero
    EXPECT_EQ(spirits[7][0], 6);  // 5 + 5 - 3, clamped
    EXPECT_EQ(spirits[7][1], 0);

    // Refused cells leave the levels alone.
    spirits[4][1] = 9;
    // (3, 3) does not touch land 7 and (-1, 0) is off the grid. 9 lies outside 0..6, so even a
    // mere clamp would show.
    wmap_apply_land_influence(4, 3, 3, &spirits[0][0]);
    wmap_apply_land_influence(4, -1, 0, &spirits[0][0]);
    EXPECT_EQ(spirits[4][1], 9);
}

TEST_F(WmapPlacementTest, NeutralLandOnPlainTerrainKeepsLevelThree) {
    std::int32_t spirits[64][8] = {};
    for (int s = 0; s < 8; ++s) spirits[4][s] = 3;
    // As the first land it needs no neighbour. Empty cells add only their terrain, with no -3 for
    // a missing land, so the level is 3 + 0 + 0 / 2.
    wmap_apply_land_influence(4, 3, 3, &spirits[0][0]);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(spirits[4][s], 3) << s;
}

// A second land beside a cleared one: the saved game takes the cell, the order, everyone's new
// levels and the lookup entry.
TEST_F(WmapPlacementTest, PlacingWritesTheSavedGameAndTheLookup) {
    put_land(7, 2, 1, true);
    land(7).levels[2] = 4;
    set_terrain(2, 2, 0, 1);
    set_influence(4, {3, 3, 1, 3, 3, 3, 3, 3});
    wmap_place_land(2, 2, 4);
    EXPECT_TRUE(land(4).flags.placed);
    // The row is in the high four bits and the column in the low four, 2 * 16 + 2; the order
    // number below equals the new count of placed lands.
    EXPECT_EQ(land(4).cell, 0x22);
    EXPECT_EQ(land(4).placement_order, 2);
    EXPECT_EQ(game().control.placed_land_count, 2);
    EXPECT_EQ(wmap_get_land_at_cell(2, 2), 4);
    EXPECT_EQ(land(7).levels[2], 2);  // 4 + 1 - 3
    // Own: 1 + 1 + ((4 - 3) + 0 + 0 + 0 + 0) / 2 = 2; other spirits 3 + 1 + (-3 / 2 = -1) = 3.
    EXPECT_EQ(land(4).levels[2], 2);
    EXPECT_EQ(land(4).levels[0], 3);
}

TEST_F(WmapPlacementTest, WrapIndexBringsValuesIntoRange) {
    struct Case {
        int value, minimum, maximum, expected;
    };
    // Both ends belong to the range, so 0..4 spans 5 values: -11 + 15 = 4, and in 2..6, 14 - 10 =
    // 4. With the minimum above the maximum, as in 5..1, the value comes back unchanged.
    for (const Case c : {Case{5, 0, 4, 0}, Case{-1, 0, 4, 4}, Case{-11, 0, 4, 4}, Case{3, 2, 6, 3}, Case{14, 2, 6, 4},
                         Case{7, 5, 1, 7}}) {
        EXPECT_EQ(wmap_wrap_index(c.value, c.minimum, c.maximum), c.expected) << c.value;
    }
}

using WmapLayoutTest = WmapTest;

// Builds the bytes of a layout file that starts at (3, 4). Cell 5 is column 5 of row 0, the
// terrain 0x04 cell that the land count test relies on.
std::vector<std::uint8_t> layout_file(std::int32_t land_count) {
    WmapLayout layout{};
    layout.starting_x = 3;
    layout.starting_y = 4;
    layout.land_count = land_count;
    layout.cells[5].flags = 0x04;
    std::vector<std::uint8_t> bytes(sizeof layout);
    std::memcpy(bytes.data(), &layout, sizeof layout);
    return bytes;
}

TEST_F(WmapLayoutTest, LoadReadsTheSelectedLayoutAndHandsRecord24OverTo33) {
    game().world_map_cell = 2;
    world().files[4844] = layout_file(20);
    put_land(24, 1, 1, true);
    land(24).placement_order = 3;
    land(24).levels[0] = 5;
    put_land(2, 3, 3, false);
    game().control.placed_land_count = 1;
    // Stale entries everywhere, so the 255 read at (0, 0) later proves that loading clears old
    // entries as well as adding lands.
    std::memset(g_wmap_land_lookup, 7, sizeof g_wmap_land_lookup);

    EXPECT_EQ(wmap_load_land_layout(), 2);
    EXPECT_EQ(g_wmap_layout, &g_wmap_layout_buffer);
    EXPECT_EQ(g_wmap_land_scenes, g_wmap_layout_buffer.scenes);
    EXPECT_EQ(g_wmap_layout_buffer.land_count, 20);
    EXPECT_EQ(g_wmap_event_cursor, -1);
    EXPECT_EQ(game().flag_bits[0], 2u);  // the first-land tutorial
    // Record 33 takes over the cell and the placement order but starts at level 3, not at record
    // 24's 5. Record 24 keeps its cleared flag, and the lookup must name 33, so it has to be
    // filled with the handover taken into account.
    const FieldLandRecord& r33 = land(33);
    EXPECT_TRUE(r33.flags.artifact_obtained && r33.flags.placed && r33.flags.cleared);
    EXPECT_EQ(r33.cell, 0x11);
    EXPECT_EQ(r33.placement_order, 3);
    EXPECT_EQ(r33.levels[0], 3);
    EXPECT_FALSE(land(24).flags.placed || land(24).flags.artifact_obtained);
    EXPECT_TRUE(land(24).flags.cleared);
    EXPECT_EQ(land(24).cell, 0xFF);
    EXPECT_EQ(land(24).levels[0], 0);
    EXPECT_EQ(wmap_get_land_at_cell(1, 1), 33);
    EXPECT_EQ(wmap_get_land_at_cell(3, 3), 2);
    EXPECT_EQ(wmap_get_land_at_cell(0, 0), 255);
    EXPECT_EQ(wmap_is_other_land_cell(1, 1), 0);
    EXPECT_EQ(wmap_is_other_land_cell(3, 3), 1);
    EXPECT_EQ(wmap_get_land_at_cell(6, 0), 255);
    EXPECT_EQ(wmap_get_land_at_cell(0, -1), 255);
}

// The image's context may name a place too small for a saved game, such as the end of the
// console's memory, or an odd address: the map then keeps to the game's own. A place with room,
// or a record of the host's own, is taken.
TEST_F(WmapLayoutTest, AContextInTooSmallAPlaceOrAtAnOddAddressGivesTheGamesOwnSavedGame) {
    SavedGameLayout* const kept = g_wmap_saved_game_ctx;
    // 16 bytes below 0x80200000, the end of the console's 2 MB of memory.
    g_wmap_saved_game_ctx = static_cast<SavedGameLayout*>(sov_native_fixed_address(0x801FFFF0));
    EXPECT_EQ(&wmap_saved_game(), &g_saved_game.layout);
    // The spare bytes leave room for a full record at odd + 1, so the address alone is the reason
    // to refuse it.
    alignas(SavedGameLayout) static std::uint8_t odd[sizeof(SavedGameLayout) + alignof(SavedGameLayout)];
    g_wmap_saved_game_ctx = reinterpret_cast<SavedGameLayout*>(odd + 1);
    EXPECT_EQ(&wmap_saved_game(), &g_saved_game.layout);
    auto* roomy = static_cast<SavedGameLayout*>(sov_native_fixed_address(0x80100000));
    g_wmap_saved_game_ctx = roomy;
    EXPECT_EQ(&wmap_saved_game(), roomy);
    SavedGameLayout own{};
    g_wmap_saved_game_ctx = &own;
    EXPECT_EQ(&wmap_saved_game(), &own);
    // The global outlives this test while own does not, so the old pointer has to go back. The
    // checks above are EXPECTs, which let a failing run reach this line.
    g_wmap_saved_game_ctx = kept;
}

TEST_F(WmapLayoutTest, CountsStartingCellAndDay) {
    world().files[4842] = layout_file(20);
    wmap_load_land_layout();
    put_land(27, 5, 0, false);  // terrain 0x04: does not use up a place
    put_land(3, 1, 0, false);
    EXPECT_EQ(wmap_get_remaining_land_count(), 20 - 2 + 1);
    std::int32_t x = -1, y = -1;
    game().characters[0].info.kind.type = 2;
    EXPECT_EQ(wmap_get_starting_cell(&x, &y), 2);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    put_land(0, 2, 5, true);
    g_current_land = 3;
    // With land 0 placed and land 3 current, the answer is land 3's cell, neither the layout's (3,
    // 4) nor land 0's (2, 5).
    wmap_get_starting_cell(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    game().control.weekday = 4;
    EXPECT_EQ(wmap_get_day(), 4);
}

// Bit 0 comes back every entry with secondary music 31, the persistent bits stay, the others clear.
TEST_F(WmapLayoutTest, EventScanReturnsEachSetBitAndClearsTheOneShotOnes) {
    game().flag_bits[0] = (1u << 0) | (1u << 2) | (1u << 5) | (1u << 28);
    game().flag_bits[1] = (1u << (40 - 32)) | (1u << (63 - 32));
    g_field_secondary_music_id = -1;
    std::vector<int> events;
    for (int e = wmap_next_land_event(); e != -1; e = wmap_next_land_event()) events.push_back(e);
    EXPECT_EQ(events, (std::vector<int>{0, 2, 5, 28, 40, 63}));
    EXPECT_EQ(g_field_secondary_music_id, 31);
    EXPECT_EQ(game().flag_bits[0], (1u << 0) | (1u << 2) | (1u << 28));
    EXPECT_EQ(game().flag_bits[1], 0u);
    EXPECT_EQ(g_wmap_event_cursor, 64);
    // The cursor stays past the last event, so the persistent bits 0, 2 and 28 are not returned
    // again until it is reset, as loading a layout does. The two queries below still see them,
    // whatever the cursor says.
    EXPECT_EQ(wmap_next_land_event(), -1);
    EXPECT_EQ(wmap_has_growth_blocking_event(), 1);
    EXPECT_EQ(wmap_has_persistent_land_event(), 1);
    game().flag_bits[0] = 1u << 5;
    EXPECT_EQ(wmap_has_growth_blocking_event(), 0);
    EXPECT_EQ(wmap_has_persistent_land_event(), 0);
}

// An imported save can hold any byte: a cell off the grid stays out of the lookup, and levels or
// counts past the tables read as no sprite or the last tier, each with diagnostic 0x8001.
TEST_F(WmapLayoutTest, ImportedSavesNeverIndexPastTheTables) {
    put_land(5, 1, 1, true);
    land(5).cell = 0x16;  // x 6
    std::memset(g_wmap_land_lookup, 0xFF, sizeof g_wmap_land_lookup);
    wmap_rebuild_land_lookup();
    for (std::uint8_t entry : g_wmap_land_lookup) EXPECT_EQ(entry, 0xFF);
    EXPECT_EQ(g_game_diagnostic_status, k_bad_data);

    g_game_diagnostic_status = 0;
    // The entry is 7 * first level + second, and a placed land uses its level for both: 7 gives
    // 56, while 200 gives 1600 and falls back to 0.
    for (int i = 0; i < 57; ++i) g_wmap_spirit_sprites[i] = 100 + i;
    put_land(6, 2, 2, true);
    land(6).levels[0] = 7;    // entry 56, the table's last
    land(6).levels[1] = 200;  // far past it
    std::int32_t out[8] = {};
    wmap_get_cell_spirit_sprites(2, 2, out);
    EXPECT_EQ(out[0], 156);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(g_game_diagnostic_status, k_bad_data);

    g_game_diagnostic_status = 0;
    for (int i = 0; i < 64; ++i) g_wmap_land_count_tiers[i] = i;
    game().control.placed_land_count = 5;
    EXPECT_EQ(wmap_get_land_count_tier(), 5);
    game().control.placed_land_count = 12;
    EXPECT_EQ(wmap_get_land_count_tier(), 9);
    EXPECT_EQ(g_game_diagnostic_status, 0);
    game().control.placed_land_count = 64;
    // The tier is capped at 9, as count 12 shows. Count 64 falls back to the last entry, which is
    // set to 4 because a capped 63 would not show which entry was read.
    g_wmap_land_count_tiers[63] = 4;
    EXPECT_EQ(wmap_get_land_count_tier(), 4);
    EXPECT_EQ(g_game_diagnostic_status, k_bad_data);
}

TEST_F(WmapLayoutTest, SpriteQueriesByArtifactCellAndProposal) {
    for (int i = 0; i < 57; ++i) g_wmap_spirit_sprites[i] = 100 + i;
    // 7 * 2 + 5 = 19. A negative level has no sprite, whereas having no artifact in hand reads as
    // level 3.
    EXPECT_EQ(wmap_get_spirit_sprite(2, 5), 119);
    EXPECT_EQ(wmap_get_spirit_sprite(-1, 5), 0);
    std::int32_t out[8] = {};
    wmap_get_artifact_spirit_sprites(-1, out);
    EXPECT_EQ(out[7], 124);  // entry (3, 3)
    set_influence(4, {1, 3, 3, 3, 3, 3, 3, 6});
    wmap_get_artifact_spirit_sprites(4, out);
    EXPECT_EQ(out[0], 108);
    EXPECT_EQ(out[7], 148);
    set_terrain(4, 4, 0, 2);
    wmap_get_cell_spirit_sprites(4, 4, out);
    EXPECT_EQ(out[3], 116);

    // Land 4 proposed at (2, 2) beside cleared land 7 at (2, 1).
    put_land(7, 2, 1, true);
    for (std::uint8_t& level : land(7).levels) level = 3;
    set_influence(4, {5, 3, 3, 3, 3, 3, 3, 3});
    std::int32_t cell[8] = {}, neighbour[8] = {}, empty[8] = {}, off[8] = {};
    // The first two arguments name the cell asked about and the last two the cell proposed for
    // land 4. For the neighbour, the sprite pairs the saved level with the level after the
    // proposal.
    wmap_get_proposed_spirit_sprites(2, 2, 4, 2, 2, cell);
    wmap_get_proposed_spirit_sprites(2, 1, 4, 2, 2, neighbour);
    wmap_get_proposed_spirit_sprites(4, 4, 4, 2, 2, empty);
    wmap_get_proposed_spirit_sprites(2, 2, 4, 9, 2, off);
    EXPECT_EQ(cell[0], 100 + 7 * 5 + 5);       // influence 5 -> computed 5
    EXPECT_EQ(neighbour[0], 100 + 7 * 3 + 5);  // saved 3 -> 3 + 5 - 3
    EXPECT_EQ(neighbour[1], 100 + 7 * 3 + 3);
    EXPECT_EQ(empty[0], 100 + 7 * 2 + 2);
    EXPECT_EQ(off[0], 100);
    EXPECT_EQ(land(7).levels[0], 3);  // a proposal writes nothing back
}

}  // namespace
