// The battle results screens driven frame by frame through the dialog runtime: which windows open,
// where, what they draw and how confirm presses lead from one to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "field_interface_fakes.h"
#include "field_results_fakes.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_progression.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_battle_results.h"

namespace {

using interface_fakes::entries;
using interface_fakes::world;

// Pad bits as frame() hands them to g_pad_input: the cross confirms a screen, down scrolls the
// unlock list.
constexpr std::uint32_t k_cross = 0x0020;
constexpr std::uint32_t k_down = 0x4000;

// Each test seeds the globals through learned(), won_items() and member(), opens a screen, and
// then steps frames. Drawn texts land in world().texts, while other calls are logged as lines that
// entries() picks out by their opening words.
class FieldBattleResults : public ::testing::Test {
protected:
    // Some tests call this again between cases, so it has to rebuild everything a case may have
    // changed, including the name resource and the render buffers.
    void SetUp() override {
        results_fakes::reset();
        render = std::make_unique<FieldRenderHalf>();
        // Twelve abilities and six techniques cover the longest lists learned below, which reach
        // A8 and T4.
        load_names(12, 6);
    }
    /// Resource 1503 with ability names "A0".. and technique names "T0"..
    void load_names(int abilities, int techniques) {
        std::vector<std::uint8_t>& r = world().cd_resource;
        // The header is three 32-bit words. Word 0 stays zero; words 1 and 2 receive the byte
        // positions of the ability and technique tables.
        r.assign(12, 0);
        // Appends one table: 16-bit offsets first, then the zero-terminated names. The offsets
        // count from the table's own start, so with twelve names the first is 24 and the second
        // 27. Positions are kept as indices and r.data() is fetched anew for each write, because
        // growing the vector can move its bytes.
        const auto table = [&](char letter, int count, int word) {
            const auto start = static_cast<std::uint32_t>(r.size());
            std::memcpy(r.data() + 4 * word, &start, 4);
            // Room for all the offsets is made before the first name is appended; otherwise the
            // names would lie where later offsets are written.
            r.resize(start + 2 * count);
            for (int n = 0; n < count; ++n) {
                const auto offset = static_cast<std::uint16_t>(r.size() - start);
                std::memcpy(r.data() + start + 2 * n, &offset, 2);
                const std::string name = letter + std::to_string(n);
                r.insert(r.end(), name.begin(), name.end());
                r.push_back(0);
            }
        };
        table('A', abilities, 1);
        table('T', techniques, 2);
    }
    // A plain number is an ability, one with 0x8000 added a technique. The cast to 16 signed bits
    // makes techniques negative: 0x8001 is stored as -32767.
    void learned(std::vector<int> list) {
        g_field_progression_unlock_count = static_cast<std::uint16_t>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            g_field_progression_unlocks[i] = static_cast<std::int16_t>(list[i]);
    }
    void won_items(int count) {
        // Static because the dialog globals keep pointers to this text after the function has
        // returned.
        static std::uint8_t name[] = "ITEM";
        g_field_dialog_item_count = count;
        for (int i = 0; i < count; ++i) {
            g_field_dialog_item_texts[i] = name;
            // The quantity equals the index, so the first item has quantity 0, which is the case
            // where no number is drawn.
            g_field_dialog_item_quantities[i] = static_cast<std::uint8_t>(i);
        }
    }
    // Makes record k active with a given experience gain. The gain is the distance between the
    // saved experience and the snapshot of 1000, so a gain of 5 is stored as 1005. An unnamed
    // member stays active but has an empty name.
    void member(int k, int experience_gain, bool named = true) {
        g_field_player_records[k].head = 1;
        g_saved_game.layout.characters[k].name[0] = named ? 'N' : 0;
        g_saved_game.layout.characters[k].progress.experience = 1000u + static_cast<std::uint32_t>(experience_gain);
        g_field_experience_snapshot[k] = 1000;
    }
    // Runs one frame with the given buttons. The texts are cleared first, so world().texts
    // describes the latest frame alone; the log keeps growing, and tests that compare drawn
    // numbers or portraits clear it themselves. Rewinding the primitive cursor lets every frame
    // start at the beginning of the arena.
    void frame(std::uint32_t pad = 0) {
        g_pad_input = pad;
        world().texts.clear();
        render->primitive_cursor = render->primitive_arena;
        field_update_dialog_runtime(render.get());
    }
    /// Runs frames until no window zooms.
    void settle() {
        // The limit of ten frames turns a window that never stops zooming into failed expectations
        // instead of an endless loop. No button is held, so settling cannot confirm a screen.
        for (int i = 0; i < 10 && field_menu_elements_animating(); ++i) frame();
    }
    // Copies of the windows that are opening or open, in the order of the element array, which the
    // tests rely on when they index the result. Closing windows are left out, so right after a
    // confirm the list holds just the next screen.
    std::vector<FieldMenuFields> open_windows() {
        std::vector<FieldMenuFields> out;
        for (const FieldMenuElement& e : g_field_menu_elements) {
            const FieldMenuFields f = field_menu_fields(e);
            if (f.state == FIELD_MENU_OPENING || f.state == FIELD_MENU_OPEN) out.push_back(f);
        }
        return out;
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(FieldBattleResults, TheUnlockWindowFitsItsRowsOrScrolls) {
    struct Case {
        int abilities, techniques;
        int content, y, height;
        std::uint32_t scroll_mode;
    };
    const Case cases[] = {{2, 1, 80, 72, 80, 0}, {9, 3, 224, 32, 160, 1}, {0, 2, 48, 88, 48, 0}, {1, 0, 32, 96, 32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.abilities << " + " << c.techniques);
        // A fresh fixture for each case, so the exact comparisons of the log below see one opening
        // only.
        SetUp();
        std::vector<int> list;
        for (int a = 0; a < c.abilities; ++a) list.push_back(a);
        for (int t = 0; t < c.techniques; ++t) list.push_back(0x8000 + t);
        learned(list);
        field_open_battle_results();
        EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_UNLOCKS);
        EXPECT_EQ(entries("read"), std::vector<std::string>{"read 1503"});
        EXPECT_EQ(entries("sound"), std::vector<std::string>{"sound 161 128"});
        // The reload is started together with the first screen; the last screen later waits for it
        // to finish.
        EXPECT_EQ(entries("reload"), std::vector<std::string>{"reload 0"});
        const std::vector<FieldMenuFields> windows = open_windows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].content_height, c.content);
        EXPECT_EQ(windows[0].y, c.y);
        EXPECT_EQ(windows[0].height, c.height);
        EXPECT_EQ(windows[0].x, 32);
        EXPECT_EQ(windows[0].width, 256);
        EXPECT_EQ(windows[0].scroll_mode, c.scroll_mode);
        EXPECT_TRUE(windows[0].blink);
    }
}

TEST_F(FieldBattleResults, TheUnlockListShowsAHeaderPerKindAndScrollsBySixteen) {
    std::vector<int> list;
    for (int a = 0; a < 9; ++a) list.push_back(a);
    // The techniques start at number 2, so a drawn "T4" proves that the name is chosen by the
    // learned number and not by the position in the list.
    for (int t = 0; t < 3; ++t) list.push_back(0x8000 + 2 + t);
    learned(list);
    g_frame_counter = 4;  // the blinking frame at its full size
    field_open_battle_results();
    settle();
    // One more frame with the window at rest, since settle() stops as soon as nothing zooms and
    // the texts of a zooming frame are not the ones to check.
    frame();
    // Rows 0-9 fit the 160 visible pixels: the ability header, A0-A8; the technique header at row 10 is hidden.
    ASSERT_EQ(world().texts.size(), 10u);
    EXPECT_EQ(world().texts[0].x, 32);
    EXPECT_EQ(world().texts[0].y, 0);
    EXPECT_EQ(world().texts[1].text, "A0");
    EXPECT_EQ(world().texts[1].x, 128);
    EXPECT_EQ(world().texts[1].flags, 2);
    EXPECT_EQ(world().texts[9].text, "A8");
    EXPECT_EQ(world().texts[9].y, 144);

    frame(k_down);
    // A pointer into the element array rather than a copy, so the checks after the next frames
    // read the scroll position as it has become.
    const FieldMenuElement* list_window = nullptr;
    for (const FieldMenuElement& e : g_field_menu_elements)
        if (field_menu_fields(e).state == FIELD_MENU_OPEN) list_window = &e;
    ASSERT_NE(list_window, nullptr);
    EXPECT_EQ(list_window->scroll_target, 16);
    // Far more presses than the 64 pixels need, to show that the scroll stops at its end. Row 4
    // (A3) is then at the top, and row 13 (T4) at 144 is the last one visible.
    for (int i = 0; i < 40; ++i) frame(k_down);
    EXPECT_EQ(list_window->scroll, 64);  // as far as it goes: 224 - 160
    EXPECT_EQ(world().texts.back().text, "T4");
    EXPECT_EQ(world().texts.back().y, 13 * 16 - 64);
    EXPECT_EQ(world().texts.front().text, "A3");
}

// Each case damages one part of a good resource and expects just the names that depend on that
// part to come out empty, while the others are still drawn.
TEST_F(FieldBattleResults, UnlockNamesStayInsideTheFileTheReadDelivered) {
    // Resource 1503 with three ability names at byte 12 and two technique names at byte 27; 37 bytes.
    load_names(3, 2);
    const std::vector<std::uint8_t> good = world().cd_resource;
    ASSERT_EQ(good.size(), 37u);
    const auto put32 = [](std::vector<std::uint8_t>& r, std::size_t at, std::uint32_t v) { std::memcpy(&r[at], &v, 4); };
    const auto put16 = [](std::vector<std::uint8_t>& r, std::size_t at, std::uint16_t v) { std::memcpy(&r[at], &v, 2); };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool fails;
        std::vector<std::string> names;  ///< A0, A1, the technique learned first, T1
        int first_technique = 0;
    };
    std::vector<Case> cases;
    cases.push_back({"whole", good, false, {"A0", "A1", "T0", "T1"}});
    cases.push_back({"unreadable", good, true, {"", "", "", ""}});
    std::vector<std::uint8_t> f(good.begin(), good.begin() + 8);  // word 2 cut off, word 1 past the end
    cases.push_back({"cut after word 1", f, false, {"", "", "", ""}});
    f = good;
    put32(f, 4, 37);  // the ability table starts at the file's end
    cases.push_back({"ability table at the end", f, false, {"", "", "T0", "T1"}});
    f = good;
    // Adding 16 to this value in 32 bits gives 0, so it also covers a bounds check whose sum would
    // wrap round to a small position.
    put32(f, 8, 0xFFFFFFF0u);  // the technique table far past it
    cases.push_back({"technique table past the end", f, false, {"A0", "A1", "", ""}});
    f = good;
    // Byte 14 is the second offset of the ability table at 12; A0's offset before it stays good,
    // so A0 is still drawn.
    put16(f, 12 + 2, 0x4000);  // A1's name far past the file
    cases.push_back({"name past the end", f, false, {"A0", "", "T0", "T1"}});
    f = good;
    f.pop_back();  // T1 without its terminator
    cases.push_back({"last name unterminated", f, false, {"A0", "A1", "T0", ""}});
    f = good;
    f[f.size() - 2] = 0x0B;  // T1's last byte a spaces code, whose count would be the terminator
    cases.push_back({"last name's code takes its terminator", f, false, {"A0", "A1", "T0", ""}});
    // Entry 40 of the table at 27 would be read at byte 107, outside the 37 bytes, so that name is
    // empty. Technique 1 after it is not affected.
    cases.push_back({"technique number past its table", good, false, {"A0", "A1", "", "T1"}, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // What the disc buffer held before: short texts everywhere, so a read past the file shows.
        for (std::size_t i = 0; i < interface_fakes::cd_buffer_bytes; ++i) g_field_cd_buffer[i] = i % 4 == 3 ? 0 : 'Z';
        // A read that fails leaves the buffer as the last one filled it: here with the names of before.
        if (c.fails) std::memcpy(g_field_cd_buffer, good.data(), good.size());
        world().cd_resource = c.file;
        world().cd_read_fails = c.fails;
        learned({0, 1, 0x8000 + c.first_technique, 0x8001});
        field_open_battle_results();
        settle();
        frame();
        // A refused name keeps its row and is drawn as empty text, so the count is six in every
        // case. Texts 0 and 3 are the headers, which is why the names are taken from 1, 2, 4 and
        // 5.
        ASSERT_EQ(world().texts.size(), 6u);  // two headers and four names
        const std::vector<std::string> drawn = {world().texts[1].text, world().texts[2].text, world().texts[4].text,
                                                world().texts[5].text};
        EXPECT_EQ(drawn, c.names);
    }
}

// The heading and three items make four rows of 16, so the window is 64 high and starts at 112 -
// 32 = 80. Its width of 192 is centred on a 320-pixel screen by x = 64.
TEST_F(FieldBattleResults, ThreeItemsCentreTheirWindowAndConfirmLeadsToTheTotals) {
    won_items(3);
    member(0, 0);
    field_open_battle_results();
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_ITEMS);
    std::vector<FieldMenuFields> windows = open_windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].x, 64);
    EXPECT_EQ(windows[0].y, 80);
    EXPECT_EQ(windows[0].width, 192);
    EXPECT_EQ(windows[0].height, 64);
    settle();
    world().log.clear();
    frame();
    // The heading, three names and the two non-zero quantities, right-aligned.
    EXPECT_EQ(world().texts.size(), 4u);
    // Item 0 has quantity 0 and draws no number. The heading takes row 0, so items 1 and 2 are on
    // the lines at 32 and 48.
    EXPECT_EQ(entries("number"), (std::vector<std::string>{"number 1 176 32 1", "number 2 176 48 1"}));

    // A single confirm frame both leaves the items and opens the two windows of the totals.
    frame(k_cross);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_TOTALS);
    windows = open_windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].y, 48);
    EXPECT_EQ(windows[0].height, 32);
    EXPECT_EQ(windows[1].y, 88);
    // The ranking window has 28 pixels for each active record and 16 more; here one member is
    // active.
    EXPECT_EQ(windows[1].height, 28 + 16);
}

// The counter starts at 4 and goes down only in frames where the windows are fully open. A confirm
// counts once it has reached 0, and its last step is withheld for as long as the reload is
// reading.
TEST_F(FieldBattleResults, TheTotalsWaitFourOpenFramesAndTheReload) {
    member(0, 0);
    results_fakes::state().reload_reading = true;
    field_open_battle_results();
    ASSERT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_TOTALS);
    frame(k_cross);  // still opening
    settle();
    EXPECT_EQ(g_field_results_wait_frames, 4);
    // Six presses are more than the count of 4, so without the hold at 1 the screen would already
    // have closed here.
    for (int i = 0; i < 6; ++i) frame(k_cross);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_TOTALS);
    EXPECT_EQ(g_field_results_wait_frames, 1);  // held while the reload reads

    results_fakes::state().reload_reading = false;
    // A frame without a button takes the last step to 0; the confirm after it is the first one
    // accepted.
    frame();
    EXPECT_EQ(g_field_results_wait_frames, 0);
    frame(k_cross);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_NONE);
    EXPECT_EQ(entries("reset windows").size(), 1u);
}

TEST_F(FieldBattleResults, TheRankingOrdersGainsAndKeepsCharacterOrderAmongEquals) {
    member(0, 5);
    member(1, 10);
    member(2, 5);
    // The pickups belong to character 1, who moves to the top row. The 7 expected at height 24,
    // beside the gain of 10, shows that the whole row follows its owner.
    g_field_player_records[1].pickup_counts[0] = 7;
    field_open_battle_results();
    settle();
    // The frames spent settling may have logged portraits too; clearing leaves those of one frame
    // to compare.
    world().log.clear();
    frame();
    // Gains of 5, 10 and 5 give the order 1, 0, 2: the equal ones keep their character order. Rows
    // are 28 apart, at 16, 44 and 72.
    EXPECT_EQ(entries("portrait"),
              (std::vector<std::string>{"portrait 1 24 16", "portrait 0 24 44", "portrait 2 24 72"}));
    const std::vector<std::string> numbers = entries("number");
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "number 10 224 24 1"), numbers.end());
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "number 7 72 24 0"), numbers.end());
}

TEST_F(FieldBattleResults, TheIconsFollowTheFrameCounter) {
    struct Quad {
        int x0, y0, x3, y3, u0, v0, u3, v3;
    };
    // Reads back the textured quads that a draw function placed at the start of the buffer. The
    // checks inside are EXPECT and not ASSERT, because an ASSERT can only be used in a function
    // that returns nothing.
    const auto quads = [](const std::uint8_t* buffer, int count) {
        std::vector<Quad> out;
        const auto* q = reinterpret_cast<const POLY_FT4*>(buffer);
        for (int i = 0; i < count; ++i, ++q) {
            // The two low bits of a GPU primitive code select blending and shading, so they are
            // masked off before comparing with the textured four-point polygon.
            EXPECT_EQ(q->code & 0xFC, 0x2C);
            EXPECT_EQ(q->clut, 0x7A87);
            EXPECT_EQ(q->tpage, 38);
            out.push_back({q->x0, q->y0, q->x3, q->y3, q->u0, q->v0, q->u3, q->v3});
        }
        return out;
    };
    // Flattens the quads to plain integers, which vectors can compare and the test framework can
    // print on a mismatch.
    const auto as_ints = [](const std::vector<Quad>& v) {
        std::vector<int> out;
        for (const Quad& q : v) out.insert(out.end(), {q.x0, q.y0, q.x3, q.y3, q.u0, q.v0, q.u3, q.v3});
        return out;
    };
    member(0, 0);
    g_frame_counter = 8;  // marker frame 5, small icon frame 4, blink frame 3
    // Only the table entries that frame counter 8 selects are seeded, so a wrong frame would show
    // in the coordinates.
    g_field_marker_x_offsets[5] = 2;
    g_field_marker_u_offsets[5] = 40;
    g_field_marker_widths[5] = 10;
    g_field_small_icon_frames[4] = 3;
    alignas(8) std::uint8_t buffer[512] = {};
    OT_TYPE ot[1] = {};
    field_draw_party_totals(ot, buffer, 0, 0, 32, nullptr);
    // Eight numbers per quad: two opposite screen corners, then the same corners in the texture.
    // The marker's offset of 2 puts its left edge at 26 and its width of 10 the right edge at 36;
    // its u runs from 40 to 50 in the same way.
    EXPECT_EQ(as_ints(quads(buffer, 2)), (std::vector<int>{26, 13, 36, 29, 40, 128, 50, 144,  //
                                                           80, 18, 88, 26, 56, 120, 64, 128}));
    // Wiped so that quads left over from the totals cannot pass for those of the ranking.
    std::memset(buffer, 0, sizeof buffer);
    field_draw_experience_ranking(ot, buffer, 0, 0, 44, nullptr);
    EXPECT_EQ(as_ints(quads(buffer, 2)), (std::vector<int>{56, 16, 68, 40, 68, 96, 80, 120,  //
                                                           120, 24, 128, 40, 208, 64, 216, 80}));
}

// The unnamed member has the highest gain, 9, so it would lead the ranking if it were not skipped.
// The named ones follow as 2 with a gain of 4 and 0 with 3.
TEST_F(FieldBattleResults, UnnamedCharactersAreNeitherRankedNorCounted) {
    member(0, 3);
    member(1, 9, /*named=*/false);
    member(2, 4);
    for (int k = 0; k < 3; ++k) g_field_player_records[k].pickup_counts[2] = static_cast<std::uint8_t>(10 * (k + 1));
    g_saved_game.layout.money = 1500;
    g_field_money_snapshot = 1200;
    field_open_battle_results();
    // Nothing was learned or won, so the totals open at once and window 1 is the ranking.
    EXPECT_EQ(open_windows()[1].height, 3 * 28 + 16);  // active records, an empty row included
    settle();
    world().log.clear();
    frame();
    EXPECT_EQ(entries("portrait"), (std::vector<std::string>{"portrait 2 24 16", "portrait 0 24 44"}));
    const std::vector<std::string> numbers = entries("number");
    EXPECT_EQ(numbers[0], "number 40 40 16 0");   // 10 + 30: the unnamed one's 20 left out
    EXPECT_EQ(numbers[2], "number 300 208 16 1");  // money earned
}

// With nothing learned the call returns 1 and opens no window, even though items were won, and
// closing still waits for the reload. With something learned it returns 0 and the unlock list is
// shown, but confirming it leads straight to closing.
TEST_F(FieldBattleResults, TheSkipSwitchClosesAfterTheReloadUnlessSomethingWasLearned) {
    sov_native_switch_hold(SOV_SWITCH_SKIP_BATTLE_RESULTS, 1);
    won_items(2);
    results_fakes::state().reload_reading = true;
    EXPECT_EQ(field_skip_battle_results(), 1);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_CLOSING);
    EXPECT_TRUE(open_windows().empty());
    // A confirm cannot shorten the wait while the reload is still reading.
    frame(k_cross);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_CLOSING);
    results_fakes::state().reload_reading = false;
    frame();
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_NONE);

    SetUp();
    sov_native_switch_hold(SOV_SWITCH_SKIP_BATTLE_RESULTS, 1);
    won_items(2);
    learned({4});
    EXPECT_EQ(field_skip_battle_results(), 0);
    field_open_battle_results();
    settle();
    frame(k_cross);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_CLOSING);
    // The closing list window has to finish its zoom before the next frame can end the dialog.
    settle();
    frame();
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_NONE);
    EXPECT_EQ(entries("sound 185").size(), 0u);  // neither the items nor the totals opened
}

TEST_F(FieldBattleResults, ClosingReleasesThePartyAndTheObjects) {
    member(0, 0);
    member(1, 0);
    // Takes back the active mark that member() has just set, which makes member 1 the one closing
    // must leave alone.
    g_field_player_records[1].head = 0;
    g_field_actors[0].command = 142;
    g_field_actors[1].command = 142;
    g_field_actors[1].animation = 7;
    won_items(1);
    for (int k = 0; k < 3; ++k) {
        g_field_object_states[k].flags = 0x55;
        // A second bit is set beside the no-hit-test bit, to show that closing clears that one bit
        // of the contact word while it clears the flags completely.
        g_field_object_states[k].contact = field_contact_no_hit_test | 1u;
    }
    // The mode is set by hand, so the closing function is tested without passing through the
    // screens.
    g_field_dialog_screen_mode = FIELD_DIALOG_TOTALS;
    field_close_battle_results();
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_NONE);
    EXPECT_EQ(g_field_dialog_item_count, 0);
    // Member 0 returns to its idle stance; the inactive member 1 is left alone.
    EXPECT_EQ(g_field_actors[0].command, 154);
    // The top bit of the animation byte is masked off; only the number in the low seven bits is
    // compared.
    EXPECT_EQ(g_field_actors[0].animation & 0x7F, 18);
    EXPECT_EQ(g_field_actors[1].command, 142);
    EXPECT_EQ(g_field_actors[1].animation, 7);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g_field_object_states[k].flags, 0u);
        EXPECT_EQ(g_field_object_states[k].contact, 1u);
    }
    EXPECT_EQ(entries("scroll limits").size(), 1u);
}

TEST_F(FieldBattleResults, ShowingTheResultsPicksTheDuelOrTheFirstScreen) {
    g_field_duel_mode = 1;
    // A duel shows its own result, starts the same reload and fades over five steps, but leaves
    // the dialog mode at none.
    field_show_battle_results();
    EXPECT_EQ(entries("duel result").size(), 1u);
    EXPECT_EQ(entries("reload"), std::vector<std::string>{"reload 0"});
    EXPECT_EQ(g_field_fade_target.red, 192);
    EXPECT_EQ(g_field_fade_target.steps_remaining, 5);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_NONE);

    // A battle that only taught a silent technique shows no unlock list.
    SetUp();
    member(0, 0);
    g_saved_game.layout.characters[0].equipment[0].info.item_type = 0;
    std::uint8_t* rule = g_field_technique_unlock_rules;
    rule[0] = rule[2] = rule[4] = rule[6] = 255;
    rule[9] = 0x80;
    field_show_battle_results();
    // The set bit shows that the technique really was taught during the call, so the missing list
    // is due to its being silent. With no items either, the totals come first.
    EXPECT_EQ(g_saved_game.layout.technique_bits[0], 1u);
    EXPECT_EQ(g_field_dialog_screen_mode, FIELD_DIALOG_TOTALS);
}

}  // namespace
