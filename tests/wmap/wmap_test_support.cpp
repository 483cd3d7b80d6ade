/*
 * Puts the world map's tables and globals into a known state for a test and offers small helpers
 * for filling them. One World, built on first use, holds the log that the fakes append to through
 * note(), and SetUp replaces it so that no entry carries over into the next test. The saved game
 * is a member of the fixture, and the map reaches it through a pointer that is set last in SetUp
 * and cleared in TearDown. Helpers that touch the map's grids index a cell as x + 6 * y.
 */
#include "wmap_test_support.h"

#include <cstring>

#include "core/game_diagnostic.h"
#include "core/unit.h"
#include "main/game_state.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace wmap_test {

World& world() {
    static World w;
    return w;
}

void note(const std::string& call) { world().calls.push_back(call); }

void place_in_image(void* bytes, std::size_t size) {
    // Above the overlays' load addresses, so that no unit a test loads overlaps it.
    static SovUnit image{"wmap-test-image", 0x801C0000u, 0, nullptr, 0, nullptr, 0};
    // The descriptor is static, so it outlives this call, and a later call reuses it with a new
    // size. The size has to be in place before the load receives it.
    image.image_size = static_cast<std::uint32_t>(size);
    auto* window = static_cast<std::uint8_t*>(bytes);
    sov_unit_load(&image, window, window);
}

void WmapTest::SetUp() {
    world() = World{};
    game_ = SavedGame{};
    std::memset(&g_wmap_layout_buffer, 0, sizeof g_wmap_layout_buffer);
    std::memset(g_wmap_land_attributes, 0, sizeof g_wmap_land_attributes);
    // Filled with the no-land marker, not 0, because 0 is a valid record number and would put
    // record 0 on every cell.
    std::memset(g_wmap_land_lookup, wmap_no_land, sizeof g_wmap_land_lookup);
    std::memset(g_wmap_spirit_sprites, 0, sizeof g_wmap_spirit_sprites);
    std::memset(g_wmap_land_count_tiers, 0, sizeof g_wmap_land_count_tiers);
    std::memset(g_wmap_land_image_cache, 0, sizeof g_wmap_land_image_cache);
    std::memset(g_wmap_land_image_pack, 0, sizeof g_wmap_land_image_pack);
    std::memset(g_wmap_land_image_uploads, 0, sizeof g_wmap_land_image_uploads);
    std::memset(g_wmap_land_display, 0, sizeof g_wmap_land_display);
    std::memset(g_wmap_sequences, 0, sizeof g_wmap_sequences);
    std::memset(g_wmap_sequence_active, 0, sizeof g_wmap_sequence_active);
    std::memset(g_wmap_callbacks, 0, sizeof g_wmap_callbacks);
    std::memset(g_wmap_callback_active, 0, sizeof g_wmap_callback_active);
    g_wmap_sequence_count = 0;
    std::memset(g_wmap_music_buffer, 0, sizeof g_wmap_music_buffer);
    g_wmap_sequence_busy = 0;
    g_wmap_land_image_cache_missed = 0;
    g_wmap_frame_count = 0;
    g_wmap_event_cursor = -1;
    g_wmap_selected_artifact = -1;
    g_current_land = 0;
    g_game_diagnostic_status = 0;
    g_game_diagnostic_code = 0;
    // A zeroed cell byte would read as position (0, 0), so each record is explicitly marked as
    // having no cell.
    for (FieldLandRecord& record : game_.layout.lands) record.cell = FIELD_LAND_CELL_NONE;
    for (int r = 0; r < wmap_land_records; ++r) set_influence(r, {3, 3, 3, 3, 3, 3, 3, 3});
    g_wmap_saved_game_ctx = &game_.layout;
}

void WmapTest::TearDown() {
    g_wmap_saved_game_ctx = nullptr;
    sov_unit_reset();
}

void WmapTest::put_land(int record, int x, int y, bool cleared) {
    FieldLandRecord& l = land(record);
    l.flags.placed = 1;
    l.flags.artifact_obtained = 1;
    l.flags.cleared = cleared ? 1 : 0;
    // The saved cell packs x into the low four bits and y above them, unlike the lookup index: (2,
    // 4) is stored as 0x42 but looked up at 2 + 6 * 4 = 26.
    l.cell = static_cast<std::uint8_t>(x | (y << 4));
    g_wmap_land_lookup[x + 6 * y] = static_cast<std::uint8_t>(record);
    // Counts calls, not distinct records, so placing a record twice raises it by two.
    ++game().control.placed_land_count;
}

void WmapTest::set_influence(int record, std::initializer_list<int> levels) {
    int s = 0;
    // A list shorter than the row leaves the remaining levels as they were.
    for (int level : levels) g_wmap_land_attributes[record].influence[s++] = static_cast<std::uint8_t>(level);
}

void WmapTest::set_terrain(int x, int y, std::uint16_t flags, int spirit) {
    WmapTerrainCell& cell = g_wmap_layout_buffer.cells[x + 6 * y];
    cell.flags = flags;
    for (std::uint8_t& level : cell.spirits) level = static_cast<std::uint8_t>(spirit);
}

}  // namespace wmap_test
