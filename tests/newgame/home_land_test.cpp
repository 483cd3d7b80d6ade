// The home-land selection on the fixture WSEL image, driven by pads that answer the screen's state:
// the start cell, the corners, an occupied cell, backing out, quitting and the Square preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "newgame_support.h"
#include "overlays/screens/screens.h"
#include "overlays/wsel/wsel_screen.h"
#include "title_test_support.h"

extern const SovUnit sov_unit_wsel;

namespace {

using newgame_test::field;
using newgame_test::sounds;
using title_test::world;

constexpr std::uint16_t CONFIRM = title_test::pad_confirm, BACK = title_test::pad_back;
constexpr std::uint16_t UP = title_test::pad_up, DOWN = title_test::pad_down;
constexpr std::uint16_t LEFT = title_test::pad_left, RIGHT = title_test::pad_right;
// The preview button: Square for the NTSC-U disc, Triangle (held bit 0x1000) for the Japanese disc.
constexpr std::uint16_t PREVIEW = SOV_JP ? 0x1000 : 0x8000;

WselRenderBuffer s_buffers[2];

class HomeLand : public ::testing::Test {
protected:
    void SetUp() override {
        world() = title_test::World{};
        field() = newgame_test::Field{};
        std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
        std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState));
        sov_unit_load(&sov_unit_wsel, image_.bytes.data(), image_.bytes.data());
    }
    void TearDown() override { sov_unit_reset(); }
    int run(void) { return wsel_main(reinterpret_cast<RenderContext*>(s_buffers)); }
    static std::uint8_t& options(void) { return g_saved_game.bytes[40]; }

    TestUnitImage image_{newgame_test::wsel_image()};
};

// Confirms on every other update (a press needs a release before it).
std::uint16_t tap(int update, std::uint16_t button) { return update % 2 != 0 ? button : 0; }

// A pad that zooms in to the cells (Confirm tapped on the world, held while zooming), presses
// what `choose` gives while choosing, and confirms the land it is asked about.
template <typename Choose>
std::function<std::uint16_t(int)> to_the_cells(Choose choose) {
    return [choose](int update) mutable -> std::uint16_t {
        switch (g_wsel_state) {
            case WSEL_WORLD_VIEW:
                return tap(update, CONFIRM);
            case WSEL_ZOOMED_IN:
                return CONFIRM;
            case WSEL_CHOOSING:
                return choose(update);
            case WSEL_CONFIRMING:
                return tap(update, CONFIRM);
            default:
                return 0;
        }
    };
}

TEST_F(HomeLand, StartsOnCell200AndReachesEveryCorner) {
    struct Case {
        std::uint16_t directions;
        int cell;
    };
    const Case cases[] = {{0, 200}, {UP | LEFT, 0}, {UP | RIGHT, 18}, {DOWN | LEFT, 342}, {DOWN | RIGHT, 360}};
    for (const Case& c : cases) {
        SetUp();
        options() = 0x0C;
        int choosing = 0;
        // 200 frames are more than enough to run into the edges; then confirm.
        world().pad =
            to_the_cells([&](int update) { return ++choosing < 200 ? c.directions : tap(update, CONFIRM); });
        EXPECT_EQ(run(), WSEL_RESULT_WORLD_MAP) << c.cell;
        EXPECT_EQ(g_saved_game.layout.world_map_cell, c.cell);
        EXPECT_EQ(options(), 0x04) << "bit 3 cleared";
        EXPECT_GE(g_wsel_cursor[0], 16);
        EXPECT_LE(g_wsel_cursor[0], 208);
        EXPECT_GE(g_wsel_map_scroll[1], -192);
        EXPECT_LE(g_wsel_map_scroll[1], 0);
        TearDown();
    }
}

TEST_F(HomeLand, RefusesAnOccupiedCellZoomsOutAndBacksOutToTheNameEntry) {
    int visits = 0;
    int frames_choosing = 0;
    std::vector<int> entry_cells;
    std::int32_t last_state = -1;
    world().pad = [&](int update) -> std::uint16_t {
        if (g_wsel_state != last_state) {
            if (g_wsel_state == WSEL_WORLD_VIEW) ++visits;
            if (g_wsel_state == WSEL_CHOOSING) {
                entry_cells.push_back(wsel_cursor_cell());
                frames_choosing = 0;
            }
            last_state = g_wsel_state;
        }
        switch (g_wsel_state) {
            case WSEL_WORLD_VIEW:
                return tap(update, visits <= 2 ? CONFIRM : BACK);
            case WSEL_ZOOMED_IN:
                return CONFIRM;
            case WSEL_CHOOSING:
                ++frames_choosing;
                if (frames_choosing == 1) return 0;
                if (visits > 1 || frames_choosing >= 12) return tap(update, BACK);
                // One step onto cell 201, then confirms there.
                return frames_choosing == 2 ? RIGHT : tap(update, CONFIRM);
            default:
                return 0;
        }
    };
    EXPECT_EQ(run(), WSEL_RESULT_NAME_ENTRY);
    EXPECT_EQ(entry_cells, (std::vector<int>{200, 200})) << "each zoom-in starts on cell 200";
    const std::vector<int> heard = sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), 120), heard.end()) << "the occupied cell is refused";
    EXPECT_EQ(heard.back(), 127);
    EXPECT_EQ(g_saved_game.layout.world_map_cell, 0);
}

TEST_F(HomeLand, ASavedGameThatNeedsItsHomeLandCannotBackOutButCanQuit) {
    options() = 0x0C;
    world().pad = [](int update) { return tap(update, BACK); };
    field().quit = [] { return world().frames.size() >= 30; };
    EXPECT_EQ(run(), WSEL_RESULT_QUIT);
    EXPECT_EQ(g_wsel_state, WSEL_WORLD_VIEW);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(HomeLand, ThePreviewStopsAtTheEdgeTable) {
    // Every edge byte 0: a free cell shows 49 preview tiles (grey 48) when its neighbours exist.
    std::memset(g_wsel_cell_edges, 0, sizeof g_wsel_cell_edges);
    struct Case {
        std::uint16_t directions;
        int tiles;
    };
    // Cell 360's neighbours below and right lie past the table: only its own 36 tiles.
    const Case cases[] = {{0, 49}, {DOWN | RIGHT, 36}};
    for (const Case& c : cases) {
        world().frames.clear();
        int choosing = 0;
        world().pad = to_the_cells(
            [&](int) { return static_cast<std::uint16_t>((++choosing < 200 ? c.directions : 0) | PREVIEW); });
        field().quit = [&] { return choosing >= 210; };
        EXPECT_EQ(run(), WSEL_RESULT_QUIT);
        const std::string& last = world().frames[world().frames.size() - 2];
        int tiles = 0;
        for (std::size_t at = 0; (at = last.find("62303030", at)) != std::string::npos; ++at) ++tiles;
        EXPECT_EQ(tiles, c.tiles) << c.directions;
    }
}

// The preview's window opens inside the area the frame's table is drawn in (the other buffer's)
// and restores it.
TEST_F(HomeLand, ThePreviewWindowKeepsToTheAreaTheFrameIsDrawnIn) {
    int choosing = 0;
    world().pad = to_the_cells([&](int) { return ++choosing, PREVIEW; });
    field().quit = [&] { return choosing >= 30; };
    EXPECT_EQ(run(), WSEL_RESULT_QUIT);
    ASSERT_EQ(world().frames.size(), field().drawing_areas.size());
    int previews = 0;
    for (std::size_t f = 0; f < world().frames.size(); ++f) {
        previews += world().frames[f].find("E3") != std::string::npos ? 1 : 0;
        EXPECT_EQ(newgame_test::drawing_packets_outside(world().frames[f], field().drawing_areas[f]), "") << "frame " << f;
    }
    EXPECT_GT(previews, 0) << "the preview was drawn";
}

TEST_F(HomeLand, AnOversizedSpriteRecordIsCutToTheFramesShareOfPrimitives) {
    // The land map's record claims 65,535 x 65,535 pixels: thousands of pieces, more than a frame
    // holds. Its pieces stop at three quarters of the frame's primitive area; the screen goes on.
    WselSprite& land = wsel_sprites()[WSEL_SPRITE_LAND_MAP];
    land.width = 0xFFFF;
    land.height = 0xFFFF;
    int choosing = 0;
    world().pad = to_the_cells([&](int) { return ++choosing, std::uint16_t{0}; });
    field().quit = [&] { return choosing >= 4; };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(), WSEL_RESULT_QUIT);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "[sov-native] WSEL: sprite record 0 of g_wsel_sprites is larger than a frame holds; its picture is "
              "cut.\n");
    for (const WselRenderBuffer& buffer : s_buffers) {
        const auto* start = reinterpret_cast<const std::uint8_t*>(buffer.frame.primitives);
        ASSERT_GE(buffer.frame.primitive_cursor, start);
        EXPECT_LE(static_cast<std::size_t>(buffer.frame.primitive_cursor - start), sizeof buffer.frame.primitives);
    }
}

}  // namespace
