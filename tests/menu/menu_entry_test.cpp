// The menu's entry and frame loop on the fixture image: the image check, the buffers and the
// display, when the loop ends, the picture and portrait uploads, and the HD column layout's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_queue.h"
#include "common/script_shared_globals.h"
#include "core/unit.h"
#include "main/controller/controller.h"
#include "menu/menu_harness.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_image_tables.h"

extern const SovUnit sov_unit_menu;

namespace {

using menu_test::count;
using menu_test::note;
using menu_test::world;
namespace pad = menu_test::pad;

class MenuEntry : public menu_test::MenuScreenTest {
protected:
    // Position of the first event equal to `event` (events.size() when none).
    static std::size_t first(const std::string& event) {
        const auto& e = world().events;
        return static_cast<std::size_t>(std::find(e.begin(), e.end(), event) - e.begin());
    }
};

TEST_F(MenuEntry, AWrongImageStopsTheFieldBeforeAnythingIsDrawn) {
    for (const std::uint32_t id : {7u, 0u}) {
        menu_test::MenuImageLayout layout;
        layout.id_word = id;
        TestUnitImage wrong = menu_test::menu_image(layout);
        load_menu(&wrong);
        world().trace_to_stderr = true;
        // Every drawing call prints a line, so the stop must be the only output.
        EXPECT_EXIT(run_menu(), testing::ExitedWithCode(3),
                    "^\\[sov-native\\] FIELD stopped: MENU overlay unavailable or invalid\n$")
            << id;
    }
}

TEST_F(MenuEntry, StartAloneClosesWithIdZeroAndStartWithAnotherButtonDoesNot) {
    world().pad = menu_test::pad_words({pad::start | pad::confirm, 0, pad::start | pad::l1, 0, pad::start | pad::square,
                                        0, pad::start});
    EXPECT_EQ(run_menu(), MENU_SCREEN_CLOSE);
    // Frames 0 to 5 are drawn; the frame that reads Start alone is not.
    EXPECT_EQ(count("draw"), 6);
    EXPECT_EQ(world().input_frames, 7);
}

// Values past the groups, labels and icons stand as the image has them: their readers bound them.
TEST_F(MenuEntry, TheImagesTablesFillTheGroupsLabelsAndIconsWhenTheMenuStarts) {
    TestUnitImage image = menu_test::menu_image();
    image.put8(sov_unit_menu_table_menu_content_group_ids, 36, 3);
    image.put8(sov_unit_menu_table_menu_content_group_ids, 39, 33);
    image.put8(sov_unit_menu_table_menu_content_group_ids, 41, 200);
    image.put8(sov_unit_menu_table_menu_list_page_label_ids, 36, 140);
    image.put8(sov_unit_menu_table_menu_armor_page_label_ids, 39, 150);
    image.put8(sov_unit_menu_table_menu_technique_page_label_ids, 41, 160);
    image.put8(sov_unit_menu_table_menu_element_icon_ids, 26, 71);
    image.put8(sov_unit_menu_table_menu_element_icon_ids, 33, 78);
    image.put8(sov_unit_menu_table_menu_button_icon_ids, 0, 101);
    image.put8(sov_unit_menu_table_menu_button_icon_ids, 8, 109);
    load_menu(&image);
    // Values from before, which the image doesn't hold: the menu reads its tables again when it starts.
    g_menu_content_group_ids[7] = 9;
    g_menu_element_icon_ids[27] = 5;
    g_menu_button_icon_ids[4] = 5;
    world().pad = menu_test::pad_words({pad::start});
    EXPECT_EQ(run_menu(), 0);
    const auto at = [](const std::uint8_t* table) {
        return std::vector<int>{table[7], table[18], table[29], table[36], table[39], table[41]};
    };
    EXPECT_EQ(at(g_menu_content_group_ids), (std::vector<int>{0, 1, 2, 3, 33, 200}));
    EXPECT_EQ(at(g_menu_list_page_label_ids), (std::vector<int>{0, 0, 0, 140, 0, 0}));
    EXPECT_EQ(at(g_menu_armor_page_label_ids), (std::vector<int>{0, 0, 0, 0, 150, 0}));
    EXPECT_EQ(at(g_menu_technique_page_label_ids), (std::vector<int>{0, 0, 0, 0, 0, 160}));
    EXPECT_EQ(std::vector<int>(g_menu_element_icon_ids + 26, g_menu_element_icon_ids + 34),
              (std::vector<int>{71, 0, 0, 0, 0, 0, 0, 78}));
    EXPECT_EQ(std::vector<int>(g_menu_button_icon_ids, g_menu_button_icon_ids + 9),
              (std::vector<int>{101, 0, 0, 0, 0, 0, 0, 0, 109}));
}

// A file cut short of the tables (a mod's or a damaged one) leaves them 0, as the decoders see the
// missing tail; nothing reads past what was streamed.
TEST_F(MenuEntry, ATableAShortFileLeavesOutReadsAsZero) {
    TestUnitImage image = menu_test::menu_image();
    for (std::uint32_t i = 0; i < 9; ++i) image.put8(sov_unit_menu_table_menu_button_icon_ids, i, 100);
    // The file ends inside the button icons' table: its first five bytes were streamed.
    const std::size_t cut = sov_unit_menu_table_menu_button_icon_ids.address + 5 - sov_unit_menu.vram;
    sov_unit_reset();
    sov_native_unit_streamed(6, image.bytes.data(), cut);
    ASSERT_EQ(sov_unit_is_loaded("menu"), 1);
    menu_load_image_tables();
    EXPECT_EQ(std::vector<int>(g_menu_button_icon_ids, g_menu_button_icon_ids + 9),
              (std::vector<int>{100, 100, 100, 100, 100, 0, 0, 0, 0}));
    EXPECT_EQ(g_menu_content_group_ids[18], 1);
}

TEST_F(MenuEntry, LeavingStopsTheMotorsAndResetsTheFieldsInputAndTextWindows) {
    sov_input_ports()[0].small_motor_command = 3;
    sov_input_ports()[1].small_motor_command = 2;
    world().pad = menu_test::pad_words({pad::start});
    world().events.clear();
    EXPECT_EQ(run_menu(), 0);
    EXPECT_EQ(sov_input_ports()[0].small_motor_command, 0);
    EXPECT_EQ(sov_input_ports()[1].small_motor_command, 0);
    const std::vector<std::string>& e = world().events;
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e[e.size() - 4], "vblank 0");
    EXPECT_EQ(e[e.size() - 3], "reset input");
    EXPECT_EQ(e[e.size() - 2], "reset text windows");
    EXPECT_EQ(e[e.size() - 1], "hd menu end");
    EXPECT_EQ(count("hd menu begin"), 1);
    EXPECT_EQ(count("hd menu end"), 1);
}

TEST_F(MenuEntry, BuffersAlternateAndTheDisplayComesOnBeforeTheFirstFrame) {
    world().pad = menu_test::pad_words({0, 0, 0, pad::start});
    EXPECT_EQ(run_menu(), 0);
    // Blank and cleared first; A shown; then each frame puts the other buffer's environments.
    EXPECT_LT(first("show 0"), first("fill 0,0 320x464 00000000"));
    EXPECT_LT(first("display 0"), first("show 1"));
    EXPECT_LT(first("show 1"), first("hd menu frame"));
    EXPECT_EQ(count("show 1"), 1);
    const std::vector<std::string> expected = {"display 232", "drawing 8 8", "draw", "display 0", "drawing 240 240",
                                               "draw", "display 232", "drawing 8 8", "draw"};
    std::vector<std::string> frames;
    for (const std::string& e : world().events)
        if (e.rfind("display", 0) == 0 || e.rfind("drawing", 0) == 0 || e == "draw") frames.push_back(e);
    frames.erase(frames.begin());  // A's display before the loop
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(buffers_[0].frame_parity, 0u);
    EXPECT_EQ(buffers_[1].frame_parity, 1u);
    EXPECT_EQ(buffers_[0].draw_env.dtd, 0);
    EXPECT_EQ(buffers_[1].draw_env.dtd, 0);
    // Each frame runs over two vertical blanks.
    EXPECT_EQ(count("vblank 2"), 4);
    EXPECT_EQ(g_menu_draw_buf_base, buffers_);
}

TEST_F(MenuEntry, TheBackgroundFollowsColourZeroOfThePicture) {
    struct Case {
        std::uint16_t colour;
        const char* fill_a;
        const char* fill_b;
    };
    const Case cases[] = {
        {0x7C1F, "fill 0,8 320x224 00F800F8", "fill 0,240 320x224 00F800F8"},
        {0x0000, "fill 0,8 320x224 00000000", "fill 0,240 320x224 00000000"},
        {0x03E0 | 0x8000, "fill 0,8 320x224 0000F800", "fill 0,240 320x224 0000F800"},
    };
    for (const Case& c : cases) {
        SetUp();
        menu_test::MenuImageLayout layout;
        layout.background_colour = c.colour;
        TestUnitImage image = menu_test::menu_image(layout);
        load_menu(&image);
        world().pad = menu_test::pad_words({0, 0, pad::start});
        run_menu();
        EXPECT_EQ(count(c.fill_a), 1) << c.colour;
        EXPECT_EQ(count(c.fill_b), 1) << c.colour;
        EXPECT_EQ(g_menu_initial_clut_pair, c.colour | 1u << 16) << c.colour;
    }
}

TEST_F(MenuEntry, AScriptKeepsTheDisplayOffUntilItsFirstFrameWithoutAScript) {
    g_active_script = 10;  // down, down, end
    world().pad = menu_test::pad_words({pad::start, pad::start, pad::start, 0, 0, pad::start});
    EXPECT_EQ(run_menu(), 0);
    // Frames 0-1 replay the script (Start on the pad is overwritten), frame 2 ends it; the display
    // comes on after that frame is drawn.
    std::vector<std::string> seen;
    for (const std::string& e : world().events)
        if (e == "draw" || e == "show 1") seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"draw", "draw", "draw", "show 1", "draw", "draw"}));
    EXPECT_EQ(g_active_script, 0);
}

TEST_F(MenuEntry, ThePictureAndPortraitsAreUploaded) {
    for (int i = 0; i < 3; ++i) {
        std::uint8_t* portrait = g_field_party_portraits + i * field_portrait_bytes;
        std::memset(portrait, 0x10 + i, 32);
        std::memset(portrait + 32, 0x20 + i, 1152);
    }
    menu_init();
    std::vector<std::string> uploads;
    for (const menu_test::VramCall& u : world().uploads) uploads.push_back(u.text());
    // Every colour but a 0 gets bit 15, the menu's semi-transparent marking; the pair is kept unmarked.
    const std::vector<std::string> expected = {
        "0,498 256x1 8001FC1F",  "320,0 4x2 22221111",   "0,499 256x1 81010000",  "272,472 16x1 10101010",
        "1012,288 12x48 20202020", "272,473 16x1 11111111", "1012,336 12x48 21212121", "272,474 16x1 12121212",
        "1000,336 12x48 22222222",
    };
    EXPECT_EQ(uploads, expected);
    EXPECT_EQ(g_menu_initial_clut_pair, 0x00017C1Fu);
    EXPECT_EQ(g_menu_state_ptr, g_menu_state_data);
    EXPECT_EQ(g_active_slot, -1);
    EXPECT_EQ(g_menu_frame, 0);
}

TEST_F(MenuEntry, APixelBlockOutsideThePictureIsSkippedWithADiagnostic) {
    struct Case {
        std::uint32_t palette_block_bytes;
        std::uint16_t w, h;
        const char* message;
    };
    const Case cases[] = {
        {0xFFFFFFF0u, 4, 2, "pixel block at byte 4294967300 lies outside the picture"},
        {33836 - 20 - 11, 1, 1, "lies outside the picture"},
        {12 + 512, 256, 256, "256 x 256 pixel block runs past the picture"},
    };
    for (const Case& c : cases) {
        SetUp();
        menu_test::MenuImageLayout layout;
        layout.palette_block_bytes = c.palette_block_bytes;
        layout.pixels_w = c.w;
        layout.pixels_h = c.h;
        TestUnitImage image = menu_test::menu_image(layout);
        load_menu(&image);
        testing::internal::CaptureStderr();
        menu_upload_graphics();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("[sov-native] MENU picture: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        ASSERT_EQ(world().uploads.size(), 2u);
        EXPECT_EQ(world().uploads[0].text(), "0,498 256x1 8001FC1F");
        EXPECT_EQ(world().uploads[1].text(), "0,499 256x1 81010000");
    }
    // A block that ends exactly at the picture's end is inside.
    SetUp();
    menu_test::MenuImageLayout layout;
    layout.palette_block_bytes = 33836 - 20 - 12 - 8;
    layout.pixels_w = 4;
    layout.pixels_h = 1;
    TestUnitImage image = menu_test::menu_image(layout);
    // The block's head lies where the second palette's colours are; keep its size.
    image.put16("g_menu_tim", 33836 - 12 - 8 + 8, 4);
    image.put16("g_menu_tim", 33836 - 12 - 8 + 10, 1);
    load_menu(&image);
    menu_upload_graphics();
    ASSERT_EQ(world().uploads.size(), 3u);
    EXPECT_EQ(world().uploads[1].text().substr(0, 9), "320,0 4x1");
}

TEST_F(MenuEntry, TheHdColumnLayoutShowsTwoFullPicturesAndClearsItsStrips) {
    world().hooks.columns = true;
    world().pad = menu_test::pad_words({0, pad::start});
    EXPECT_EQ(run_menu(), 0);
    EXPECT_EQ(count("fill 0,0 320x480 00000000"), 1);
    EXPECT_EQ(buffers_[0].clear_rect.y, 0);
    EXPECT_EQ(buffers_[0].clear_rect.h, 240);
    EXPECT_EQ(buffers_[1].clear_rect.y, 240);
    EXPECT_EQ(buffers_[1].clear_rect.h, 240);
    EXPECT_EQ(buffers_[0].disp_env.disp.y, 0);
    EXPECT_EQ(buffers_[1].disp_env.disp.y, 240);
    EXPECT_EQ(buffers_[0].draw_env.clip.y, 240);
    EXPECT_EQ(buffers_[0].draw_env.clip.h, 240);
    EXPECT_EQ(buffers_[0].draw_env.ofs[1], 248);
    EXPECT_EQ(buffers_[1].draw_env.clip.y, 0);
    EXPECT_EQ(buffers_[1].draw_env.ofs[1], 8);
    EXPECT_EQ(buffers_[0].draw_env.dtd, 0);
    // The strips above, between and below the pictures, after the loop and before the HD end.
    const std::vector<std::string>& e = world().events;
    const auto strip = std::find(e.begin(), e.end(), "fill 0,0 320x8 00000000");
    ASSERT_NE(strip, e.end());
    EXPECT_EQ(*(strip + 1), "fill 0,232 320x16 00000000");
    EXPECT_EQ(*(strip + 2), "fill 0,464 320x16 00000000");
    EXPECT_EQ(*(strip + 3), "hd menu end");
}

TEST_F(MenuEntry, EachFrameAdvancesTheDiscQueueByOneStep) {
    std::vector<std::uint8_t> file(5000);
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7);
    world().files[4400] = file;
    std::vector<std::uint8_t> into(file.size());
    ASSERT_EQ(cdrom_queue_read(4400, into.data()), 5000);
    world().pad = menu_test::pad_words({0, 0, pad::start});
    run_menu();
    // Two drawn frames: two steps of 2,048 bytes; the rest waits for a third.
    EXPECT_EQ(world().queue.size(), 1u);
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 4096, into.begin()));
    EXPECT_EQ(into[4096], 0);
    cdrom_wait_queue_empty();
    EXPECT_EQ(into, file);
}

TEST_F(MenuEntry, TheImageTableMapsTheMenusCodeToItsNativeFunctions) {
    const std::pair<const char*, SovUnitCode> functions[] = {
        {"menu_run", reinterpret_cast<SovUnitCode>(&menu_run)},
        {"menu_tick", reinterpret_cast<SovUnitCode>(&menu_tick)},
        {"menu_upload_tim", reinterpret_cast<SovUnitCode>(&menu_upload_tim)},
        {"menu_handle_node_input", reinterpret_cast<SovUnitCode>(&menu_handle_node_input)},
    };
    for (const auto& [name, code] : functions)
        EXPECT_EQ(sov_unit_host_code(test_unit_function(sov_unit_menu, name), name), code) << name;
    test_expect_row_shapes(sov_unit_menu, {{"g_menu_nodes", 704, 704, 1, 0, 0},
                                           {"g_script_table", 816, 816, 1, 0, 0},
                                           {"g_menu_tim", 33836, 33836, 1, 0, 0}});
}

}  // namespace
