// The hero and weapon selection on the fixture TITLE image with scripted pads: what a confirmed
// choice writes into the live saved game, the weapon list's scroll, backing out to the title and
// the hero page's frame.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/title/title_menu.h"
#include "title_test_support.h"

namespace {

using namespace title_test;

TitleMenuContext s_context;

// Presses, one update each: (update, buttons).
std::function<std::uint16_t(int)> presses(std::initializer_list<std::pair<int, std::uint16_t>> list) {
    std::vector<std::pair<int, std::uint16_t>> steps(list);
    return [steps](int update) -> std::uint16_t {
        for (const auto& s : steps)
            if (s.first == update) return s.second;
        return 0;
    };
}

class HeroSelect : public TitleTest {
protected:
    int run(void) {
        init_title_display(&s_context);
        load_saved_game_template(0);
        g_title_menu_exit_state = 0;
        return run_save_slot_menu(&s_context);
    }
    static SavedGameLayout& game(void) { return g_saved_game.layout; }
};

// Confirm on the hero page at update 0; the slide takes frames 1 to 8 and reads no input, so the
// repeat still holds the confirm: the weapon page's first read (update 9) must see it released,
// and the page acts on presses from update 10 on.
constexpr int k_weapon_page = 10;

TEST_F(HeroSelect, ConfirmedWeaponKeepsOnlyItsTechniqueWord) {
    for (int k : {0, 3}) {
        std::vector<std::pair<int, std::uint16_t>> steps{{0, pad_confirm}};
        for (int i = 0; i < k; ++i) steps.emplace_back(k_weapon_page + 2 * i, pad_down);
        steps.emplace_back(k_weapon_page + 2 * k + 6, pad_confirm);
        world().pad = [steps](int update) -> std::uint16_t {
            for (const auto& s : steps)
                if (s.first == update) return s.second;
            return 0;
        };
        world().random_values = {0x1234, 0x0003};
        EXPECT_EQ(run(), 1);
        for (int j = 0; j < 11; ++j)
            EXPECT_EQ(game().technique_bits[j], j == k ? 0x100u + static_cast<unsigned>(k) : 0u) << k << " " << j;
        EXPECT_EQ(game().characters[0].equipment[0].name[0], k + 1) << "the starting weapon of kind k";
        EXPECT_EQ(game().characters[0].name[0], 'A');
        EXPECT_EQ(game().characters[0].info.kind.type, 0);
        EXPECT_EQ(game().characters[0].info.kind.pad_controlled, 1) << "only the low 7 bits take the type";
        EXPECT_EQ(game().words[127], 0x40) << "hero 0 leaves the word as the template has it";
        EXPECT_EQ(game().identity.game_id, 0x9234) << "low 16 bits of r1 | r2 << 15";
        EXPECT_EQ(game().identity.save_id, 0x5555);
        EXPECT_EQ(count("effect 126 0 128 127"), 2) << "hero and weapon confirmed";
        world() = World{};
        world().files[21] = sound_file(64, 32);
        world().files[23] = sound_file(128, 32);
    }
}

TEST_F(HeroSelect, SecondHeroMarksScriptWord127AndTakesType1) {
    world().pad = presses({{0, pad_right}, {2, pad_confirm}, {2 + k_weapon_page, pad_confirm}});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(game().characters[0].name[0], 'B');
    EXPECT_EQ(game().characters[0].info.kind.type, 1);
    EXPECT_EQ(game().words[127], 0x41);
    EXPECT_EQ(count("effect 125 0 128 127"), 1);
    // The template copy reaches the two words behind the layout and no further.
    std::uint32_t behind[3];
    std::memcpy(behind, g_saved_game.bytes + 12896, sizeof behind);
    EXPECT_EQ(behind[0], 0xC0FFEE01u);
    EXPECT_EQ(behind[1], 0xC0FFEE02u);
    EXPECT_EQ(behind[2], 0xEEEEEEEEu);
    EXPECT_EQ(g_field_entry_scene, 13);
}

TEST_F(HeroSelect, UpOnTheFirstWeaponWrapsToTheLastAndScrollsTheList) {
    world().pad = presses({{0, pad_confirm}, {k_weapon_page, pad_up}, {k_weapon_page + 6, pad_confirm}});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(g_slot_selected_index, 10);
    EXPECT_EQ(g_weapon_list_scroll_target, 64);
    EXPECT_EQ(g_weapon_list_scroll, 64) << "four frames of scrolling";
    EXPECT_EQ(g_save_layout_table[2].v0, 64);
    EXPECT_EQ(g_save_layout_table[3].v0, 96);
    EXPECT_EQ(g_save_layout_table[4].type, 0) << "the list can't scroll further down";
    EXPECT_EQ(g_save_layout_table[7].type, 1) << "the list is scrolled";
    EXPECT_EQ(g_save_layout_table[6].y, 64 + 96);
    EXPECT_EQ(g_save_layout_table[13].tile_y, 64 + 96);
    EXPECT_EQ(game().technique_bits[10], 0x10Au);

    world().pad = presses({{0, pad_confirm}, {k_weapon_page, pad_up}, {k_weapon_page + 6, pad_down},
                           {k_weapon_page + 12, pad_confirm}});
    world().updates = 0;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(g_slot_selected_index, 0) << "Down on the last weapon wraps to the first";
    EXPECT_EQ(g_weapon_list_scroll, 0);
}

TEST_F(HeroSelect, BackingOutReopensTheTitleWithANewCountdown) {
    // Title: New Game at update 0. Hero screen: Circle at update 3 (its third frame) backs out.
    world().pad = presses({{0, pad_confirm}, {3, pad_back}});
    EXPECT_EQ(run_title(&s_context), TITLE_RESULT_INTRO_MOVIE);
    EXPECT_EQ(count("transition 0"), 2) << "into the hero screen and back to the title";
    EXPECT_EQ(count("effect 127 0 128 127"), 1);
    EXPECT_EQ(world().frames.size(), 3u + 3600u) << "three hero frames, then a full countdown";
    EXPECT_EQ(g_save_layout_table[0].u0, 16) << "entry 0 back to the hero page";
}

TEST_F(HeroSelect, CancelOnAWeaponPageSlidesBack) {
    world().pad = presses({{0, pad_confirm}, {k_weapon_page, pad_back}, {2 * k_weapon_page, pad_back}});
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(g_slot_slide_x, 0);
    EXPECT_EQ(g_slot_slide_x_lerped, 0);
    EXPECT_EQ(count("effect 127 0 128 127"), 2);
}

TEST_F(HeroSelect, HeroPageFrameMatchesItsSnapshot) {
    world().pad = presses({{0, pad_back}});
    EXPECT_EQ(run(), 2);
    ASSERT_EQ(world().frames.size(), 1u);
    expect_snapshot("hero_page_frame.txt", world().frames[0]);
    // After the title's three uploads, each texture slot's palette and image.
    ASSERT_EQ(world().uploads.size(), 3u + 22u);
    EXPECT_EQ(world().uploads[3], "0,490 16x1");
    EXPECT_EQ(world().uploads[4], "512,0 8x4");
    EXPECT_EQ(world().uploads[24], "640,256 8x4");
    EXPECT_EQ(g_save_layout_tex_table[0].control, save_layout_tex_control(0, 8, 4));
}

// A strip is cut into 128-pixel pieces, a sprite and its draw mode each, whatever width the image
// gives it. Two strips 65,535 pixels wide ask for 1,024 pieces, more than a frame's packet area
// holds: the pieces go on to the area's end and no further, the parts after them are left out, and
// the screen says so once.
TEST_F(HeroSelect, StripsWiderThanThePacketAreaStopAtItsEnd) {
    for (std::uint32_t part : {0u, 1u}) image_.put16("g_save_layout_table", 24 * part + 16, 0xFFFF);
    load_title();
    world().pad = presses({{1, pad_back}});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 2);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(world().frames.size(), 2u);
    constexpr std::size_t k_piece_bytes = screen_packet_bytes<SPRT> + screen_packet_bytes<DR_TPAGE>;
    for (int f = 0; f < 2; ++f) {
        const ScreenFrame& frame = s_context.frames[f];
        const std::uint8_t* end = screen_packets_end(frame);
        ASSERT_LE(frame.primitive_cursor, end) << f;
        EXPECT_LT(static_cast<std::size_t>(end - frame.primitive_cursor), k_piece_bytes)
            << "the pieces fill the area to within one piece";
        const std::string& words = world().frames[static_cast<std::size_t>(f)];
        int pieces = 0;
        for (std::size_t at = words.find("\n64"); at != std::string::npos; at = words.find("\n64", at + 1)) ++pieces;
        EXPECT_GT(pieces, 512) << "the first strip whole and part of the second";
        EXPECT_LT(pieces, 1024);
        EXPECT_EQ(words.find("\n62000040"), std::string::npos) << "the bars after the strips are left out";
    }
    std::size_t notes = 0;
    for (std::size_t at = said.find("TITLE hero screen"); at != std::string::npos; at = said.find("TITLE hero screen", at + 1))
        ++notes;
    EXPECT_EQ(notes, 1u) << said;
}

}  // namespace
