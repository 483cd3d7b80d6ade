// The card screens' windows and widgets with recording fakes of the field's text, sounds, fades and
// the HD card art: the pool, the prompts, the progress bar, the dialogs, the entry list, portraits.
#include "common/card_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "card_screen_fixtures.h"
#include "common/card_screen_services.h"
#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"

namespace {

using card_fakes::calls_starting;
using card_fakes::count;
using card_fakes::recorder;

bool has(const std::string& call) { return count(call) > 0; }

TEST_F(CardMenuTest, AllocTakesTheFirstFreeWindowAndFallsBackToElementZero) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    CardMenuElement* first = card_menu_alloc_element(*t);
    EXPECT_EQ(first, &t->menu.elements[0]);
    EXPECT_EQ(card_element_state(*first), CARD_ELEMENT_OPENING);
    // A closed window is not a free one: element 2 stays taken, so the next two calls give
    // elements 1 and 3.
    card_element_set_state(t->menu.elements[2], CARD_ELEMENT_CLOSED, 2);
    EXPECT_EQ(card_menu_alloc_element(*t), &t->menu.elements[1]);
    EXPECT_EQ(card_menu_alloc_element(*t), &t->menu.elements[3]);
    // Takes elements 4 to 7, which leaves no free window among the eight.
    for (int i = 4; i < 8; ++i) card_menu_alloc_element(*t);
    card_element_place(t->menu.elements[0], 32, 112, 256, 20);
    // With the pool full the call hands out element 0 although it is in use, and the width of 256
    // set just before is still there. A caller therefore has to place the window it gets.
    EXPECT_EQ(card_menu_alloc_element(*t), &t->menu.elements[0]);
    EXPECT_EQ(card_element_width(t->menu.elements[0]), 256);
    // 511 and 255 are the largest values of 9 and 8 bits. Reading them back, along with an
    // unchanged state, shows that placing a window at these limits does not spill into its other
    // fields.
    card_element_place(t->menu.elements[5], 511, 255, 511, 255);
    EXPECT_EQ(card_element_x(t->menu.elements[5]), 511);
    EXPECT_EQ(card_element_width(t->menu.elements[5]), 511);
    EXPECT_EQ(card_element_height(t->menu.elements[5]), 255);
    EXPECT_EQ(card_element_state(t->menu.elements[5]), CARD_ELEMENT_OPENING);

    card_menu_close_all_elements(*t);
    EXPECT_EQ(card_element_state(t->menu.elements[7]), CARD_ELEMENT_CLOSING);
    // Closing starts from step 8, whereas clearing below frees the windows at once and also sets
    // the frame style.
    EXPECT_EQ(card_element_step(t->menu.elements[7]), 8u);
    card_menu_clear_elements(*t);
    EXPECT_TRUE(std::all_of(std::begin(t->menu.elements), std::end(t->menu.elements),
                            [](const CardMenuElement& e) { return card_element_state(e) == CARD_ELEMENT_FREE; }));
    EXPECT_TRUE(has("frame style 32"));
}

TEST_F(CardMenuTest, ScrollToSelectionKeepsTheCursorVisible) {
    struct Case {
        CardScreenKind kind;
        std::int32_t row, scroll, target, frames;
    } cases[] = {
        {CARD_SCREEN_ITEM_EXCHANGE, 6, 0, 14, 4}, {CARD_SCREEN_ITEM_EXCHANGE, 5, 0, -1, 0},
        {CARD_SCREEN_ITEM_EXCHANGE, 1, 28, 14, 4}, {CARD_SCREEN_CONTINUE, 5, 0, 14, 4},
        {CARD_SCREEN_CONTINUE, 4, 0, -1, 0},
    };
    // Rows are 14 high. The item exchange shows rows 0 to 5 unscrolled, so row 6 needs a scroll of
    // 14; the continue screen already needs it for row 5. Going up, row 1 lies above a scroll of
    // 28, and the target becomes its own top, 1 * 14.
    for (const Case& c : cases) {
        TestScreen t(c.kind);
        t->kit.selected_row = c.row;
        t->kit.scroll_y = c.scroll;
        // Stands for no scroll requested. The cases that expect -1 show that a row already in view
        // leaves it alone.
        t->kit.scroll_target_y = -1;
        card_menu_scroll_to_selection(*t);
        EXPECT_EQ(t->kit.scroll_target_y, c.target) << c.kind << " row " << c.row;
        EXPECT_EQ(t->kit.scroll_frames, c.frames);
    }
}

TEST_F(CardMenuTest, LoadPromptDeclinesOnTheFirstOptionAndLoadsOnTheSecond) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    // The bytes only need to be told apart by address here: the checks below compare kit.step with
    // the start of each program.
    t.program(&CardStepPrograms::card_info, {1, 2, 0});
    t.program(&CardStepPrograms::read_save, {30, 19, 20, 0});
    CardMenuElement& e = t->menu.elements[0];
    e.draw = card_menu_draw_load_prompt;
    card_element_set_state(e, CARD_ELEMENT_OPEN, 0);
    // Puts the toggle on the first option, which declines. Confirming without moving therefore
    // frees the window and goes back to the card info program.
    card_menu_enable_choice_toggle(*t);
    g_pad_input = CARD_PAD_CONFIRM;
    e.draw(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("sound 120"));
    EXPECT_EQ(card_element_state(e), CARD_ELEMENT_FREE);
    EXPECT_EQ(t->kit.step, t->programs.card_info.bytes);

    // Starts with an empty record again, so the sounds and texts checked below belong to the
    // second pass.
    card_fakes::install();
    // The decline freed this window, so it is opened again by hand.
    card_element_set_state(e, CARD_ELEMENT_OPEN, 0);
    card_menu_enable_choice_toggle(*t);
    g_pad_input = CARD_PAD_LEFT;
    e.draw(ot(), prim(), 0, 0);
    // A toggle of 0 is the second option, the one that loads.
    EXPECT_EQ(t->menu.choice_toggle, 0);
    EXPECT_TRUE(has("sound 125"));
    EXPECT_TRUE(has("text 5 152 14 0 U28"));  // the second option lit
    g_pad_input = CARD_PAD_CONFIRM_ALT;
    e.draw(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("sound 126"));
    EXPECT_EQ(t->kit.step, t->programs.read_save.bytes);
    EXPECT_EQ(t->menu.progress_active, 1);
    // The prompt's own element becomes the transfer window: the draw function is exchanged and the
    // opening starts over at step 1 with a new place and size. No second window is allocated.
    EXPECT_EQ(e.draw, card_menu_draw_transfer_window);
    EXPECT_EQ(card_element_state(e), CARD_ELEMENT_OPENING);
    EXPECT_EQ(card_element_step(e), 1u);
    EXPECT_EQ(card_element_x(e), 16);
    EXPECT_EQ(card_element_y(e), 97);
    EXPECT_EQ(card_element_width(e), 288);
    EXPECT_EQ(card_element_height(e), 44);
}

TEST_F(CardMenuTest, ProgressBarGrowsOverTwoHundredFiftySixFrames) {
    // The continue screen's bar reaches further down its taller window.
    for (auto [kind, height] : {std::pair{CARD_SCREEN_ITEM_EXCHANGE, 44}, {CARD_SCREEN_CONTINUE, 53}}) {
        TestScreen t(kind);
        t->kit.progress_bar_active = 1;
        t->menu.progress_start_tick = 1000;
        // The width is elapsed ticks * 288 / 256, counted from start tick 1000. Tick 1128 gives
        // 128 * 288 / 256 = 144, tick 1256 gives the full 288, and tick 1900 is held at 288.
        for (auto [frames, width] : {std::pair{1128, 144}, {1256, 288}, {1900, 288}, {1000, 0}}) {
            recorder().frames = frames;
            card_menu_draw_progress_bar(prim(), ot());
            const auto* bar = reinterpret_cast<const POLY_G4*>(prim());
            EXPECT_EQ(bar->x1, width) << frames;
            EXPECT_EQ(bar->x3, width);
            EXPECT_EQ(bar->y2, height);
            // 0x38 is the GPU command for a shaded four-point polygon. The mask drops the two low
            // bits, which are option flags such as semi-transparency.
            EXPECT_EQ(bar->code & 0xFC, 0x38);
            EXPECT_EQ(bar->r1, 255);
            EXPECT_EQ(bar->g1, 255);
            EXPECT_EQ(bar->b3, 255);
        }
        t->kit.progress_bar_active = 0;
        // An inactive bar returns the packet pointer it was given, which means that no packet was
        // written.
        EXPECT_EQ(card_menu_draw_progress_bar(prim(), ot()), prim());
    }
}

TEST_F(CardMenuTest, StatusDialogOpensInElementZeroAndShowsItsMessage) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    // Any non-null pointer will do; it is only there so that the null found later shows the
    // running program was stopped.
    t->kit.step = reinterpret_cast<const std::uint8_t*>("x");
    t->menu.write_in_progress = t->menu.progress_active = t->kit.io_busy = 1;
    card_menu_open_status_dialog(*t, 4);
    const CardMenuElement& e = t->menu.elements[0];
    EXPECT_EQ(card_element_state(e), CARD_ELEMENT_OPENING);
    EXPECT_EQ(card_element_x(e), 32);
    EXPECT_EQ(card_element_y(e), 112);
    EXPECT_EQ(card_element_width(e), 256);
    EXPECT_EQ(card_element_height(e), 20);
    EXPECT_EQ(t->kit.step, nullptr);
    EXPECT_EQ(t->kit.entry_state, 255);
    // All three flags were set to 1 above, so a sum of 0 covers them in one check.
    EXPECT_EQ(t->menu.write_in_progress + t->menu.progress_active + t->kit.io_busy, 0);
    // 40 is also the value card_reset_entry_ranks leaves, so opening the dialog drops the ranks
    // along with the listing.
    EXPECT_EQ(t->kit.rank_count, 40);
    // Messages 1 and 4 share the text C31; the others have their own.
    for (auto [message, text] : {std::pair{0, "C30"}, {1, "C31"}, {3, "C33"}, {4, "C31"}}) {
        card_fakes::install();
        t->menu.dialog_state = message;
        e.draw(ot(), prim(), 0, 0);
        EXPECT_TRUE(has(std::string("text 4 128 0 2 ") + text)) << message;
    }
    card_fakes::install();
    // State 5 has no text, yet the dialog stays until a confirm frees it.
    t->menu.dialog_state = 5;
    e.draw(ot(), prim(), 0, 0);
    EXPECT_TRUE(calls_starting("text").empty());
    g_pad_input = CARD_PAD_CONFIRM;
    e.draw(ot(), prim(), 0, 0);
    EXPECT_EQ(card_element_state(e), CARD_ELEMENT_FREE);
}

TEST_F(CardMenuTest, TransferWindowHandsOnOnlyAValidSave) {
    // The damaged save goes first, so a sound 123 found in that pass cannot be left over from a
    // successful one.
    for (bool valid : {false, true}) {
        TestScreen t(CARD_SCREEN_PARTNER_HERO);
        // Static so that the lambda can count without a capture. It outlives the pass, hence the
        // reset on the next line.
        static int handed;
        handed = 0;
        t->hooks.save_loaded = [](CardScreen&) { ++handed; };
        const auto save = make_valid_save(5);
        std::memcpy(&t->save_file, save.data(), save.size());
        // One flipped bit in byte 1000 is enough to have the whole save refused.
        if (!valid) reinterpret_cast<std::uint8_t*>(&t->save_file)[1000] ^= 1;
        CardMenuElement& e = t->menu.elements[0];
        e.draw = card_menu_draw_transfer_window;
        card_element_set_state(e, CARD_ELEMENT_OPEN, 0);
        // A second open window, whose closing shows that a successful load closes more than the
        // transfer window itself.
        card_element_set_state(t->menu.elements[1], CARD_ELEMENT_OPEN, 0);
        t->menu.progress_active = 1;
        recorder().cards_on = 1;
        e.draw(ot(), prim(), 0, 0);
        EXPECT_TRUE(has("text 4 144 28 2 C89"));  // this screen's copy never takes the HD path
        // While progress_active is set the window only shows its text; the save is judged on the
        // first draw after the flag drops.
        EXPECT_EQ(card_element_state(e), CARD_ELEMENT_OPEN);
        t->menu.progress_active = 0;
        e.draw(ot(), prim(), 0, 0);
        EXPECT_EQ(handed, valid ? 1 : 0);
        EXPECT_EQ(has("sound 123"), valid);
        if (valid) {
            EXPECT_EQ(card_element_state(t->menu.elements[1]), CARD_ELEMENT_CLOSING);
            EXPECT_TRUE(has("fade 8"));
        } else {
            // A refused save turns the same element into the status dialog with message 4, drawn
            // as C31.
            EXPECT_EQ(t->menu.dialog_state, 4);
            EXPECT_EQ(e.draw, card_menu_draw_status_dialog);
        }
    }
}

TEST_F(CardMenuTest, FieldTextTakesTheHdPathAndFallsBack) {
    TestScreen t(CARD_SCREEN_CONTINUE);
    const auto* text = reinterpret_cast<const std::uint8_t*>("C1");
    card_menu_field_text(prim(), ot(), text, 3, 10, 20, 2);
    EXPECT_TRUE(has("text 3 10 20 2 C1"));
    // HD text sits 10 lower than the field's, so y 20 becomes 30. The style is mapped too: 5 is
    // passed on as 3, and 3 as 0.
    recorder().cards_on = 1;
    card_menu_field_text(prim(), ot(), text, 5, 10, 20, 1);
    EXPECT_TRUE(has("hd text 10 30 1 3 C1"));
    // A refused HD text is still recorded, and the field's text is then drawn in its place. In
    // that fallback style 3 becomes 4 and the last argument becomes 2 + 128 = 130, while style 5
    // keeps both values.
    recorder().cards_accept = false;
    card_menu_field_text(prim(), ot(), text, 3, 10, 20, 2);
    EXPECT_TRUE(has("hd text 10 30 2 0 C1"));
    EXPECT_TRUE(has("text 4 10 20 130 C1"));
    card_menu_field_text(prim(), ot(), text, 5, 10, 20, 2);
    EXPECT_TRUE(has("text 5 10 20 2 C1"));
}

TEST_F(CardMenuTest, EntryListDrawsTheRowsInsideTheWindow) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    // The first name has a + where the second has a -, and it is the first row, at y 1, that must
    // show the cleared mark C88.
    t.rows({"BASLUS-0472900001+1", "BASLUS-0472900002-2", "BAPOCKET0001", "NEWSAVE_1", "OTHER1", "OTHER2",
            "OTHER3", "OTHER4"});
    t.rank_first_rows();
    card_menu_draw_entry_list(ot(), prim(), 0, 0);
    const auto kinds = calls_starting("text 4 1 ");
    // Row n is drawn at y 1 + 14 * n, so rows 0 to 6 end at y 85 and the eighth row is left out.
    ASSERT_EQ(kinds.size(), 7u);  // rows 0 to 6
    EXPECT_EQ(kinds[0], "text 4 1 1 0 C3");
    EXPECT_EQ(kinds[2], "text 4 1 29 0 C29");
    EXPECT_EQ(kinds[3], "text 4 1 43 0 C10");
    EXPECT_EQ(kinds[6], "text 4 1 85 0 C4");
    EXPECT_TRUE(has("text 4 192 1 0 C28"));   // the oldest
    EXPECT_TRUE(has("text 4 192 15 0 C27"));  // the newest
    EXPECT_TRUE(has("text 4 242 1 1 C88"));   // a cleared game
    EXPECT_TRUE(has("number 2 4 134 15"));
    // The cursor is the first packet written, so it can be read from the start of the buffer. Code
    // 0x62 is a plain tile, 0x60, with the semi-transparency bit set.
    const auto* cursor = reinterpret_cast<const TILE*>(prim());
    EXPECT_EQ(cursor->w, 264);
    EXPECT_EQ(cursor->code, 0x62);

    card_fakes::install();
    // Scrolled by 28, row 0 would be at y -27 and is skipped, while row 1 at 15 - 28 = -13 is
    // still drawn because part of it can show.
    t->kit.scroll_y = 28;
    card_menu_draw_entry_list(ot(), prim(), 0, 0);
    const auto shifted = calls_starting("text 4 1 ");
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(shifted[0], "text 4 1 -13 0 C3");  // row 1 at row_y -14

    // Values from 248 up are states and not row counts, so a message takes the place of the rows.
    for (auto [state, text] : {std::pair{248, "C26"}, {249, "C26"}, {250, "C1"}, {253, "C2"}, {255, "C89"}}) {
        card_fakes::install();
        t->kit.entry_state = state;
        card_menu_draw_entry_list(ot(), prim(), 0, 0);
        EXPECT_FALSE(calls_starting("text 4 132 ").empty()) << state;
        // Compares only the end of the last recorded text, which is the message itself; what
        // stands before it is its style and place.
        EXPECT_EQ(calls_starting("text").back().substr(calls_starting("text").back().size() - std::strlen(text)),
                  text);
    }
}

TEST_F(CardMenuTest, PortraitUploadsPaletteAndImageAndIconNoneDrawsNothing) {
    TestScreen t(CARD_SCREEN_CONTINUE);
    // Room for 100 four-byte offsets, one 32-byte palette and one 1152-byte image. The loop gives
    // every portrait the same offset, so they share that data.
    std::vector<std::uint8_t> table(4 * 100 + 32 + 1152);
    for (int k = 0; k < 100; ++k) {
        const std::int32_t offset = 4 * 100 + 4;
        std::memcpy(table.data() + 4 * k, &offset, 4);
    }
    t->icon_offsets = table.data();
    t->icon_offsets_size = table.size();
    // Icon 127 is the value for no portrait: the pointer comes back unmoved and nothing is
    // uploaded.
    EXPECT_EQ(card_menu_draw_icon_highlight(*t, prim(), ot(), 10, 20, 48, 127, 0, 0), prim());
    EXPECT_TRUE(calls_starting("upload").empty());

    std::uint8_t* next = card_menu_draw_icon_highlight(*t, prim(), ot(), 10, 20, 48, 5, 2, 0);
    EXPECT_EQ(next, prim() + sizeof(POLY_FT4));
    // 16 colors of two bytes are the 32 palette bytes. The image upload of 12 by 48 two-byte units
    // accounts for the other 1152.
    EXPECT_TRUE(has("upload 32 498 16 1"));
    EXPECT_TRUE(has("upload 344 208 12 48"));
    const auto* quad = reinterpret_cast<const POLY_FT4*>(prim());
    // Follows from the palette's place: (498 << 6) | (32 / 16) = 0x7C82. In the same way x 344
    // lies in texture page 5, which starts at 320, and (344 - 320) * 4 gives u0 = 96 with four-bit
    // texels.
    EXPECT_EQ(quad->clut, 0x7C82);
    EXPECT_EQ(quad->tpage, 5);
    EXPECT_EQ(quad->u0, 96);
    EXPECT_EQ(quad->x3, 58);
    EXPECT_EQ(quad->y3, 67);

    // With the last argument 1 the palette comes from the hero's colors. Icon 80 below goes to the
    // golem palette instead, which is picked by menu.icon_palette.
    card_menu_draw_icon_highlight(*t, prim(), ot(), 0, 0, 48, 1, 0, 1);
    EXPECT_TRUE(has("hero palette 1"));
    t->menu.icon_palette = 3;
    card_menu_draw_icon_highlight(*t, prim(), ot(), 0, 0, 48, 80, 0, 0);
    EXPECT_TRUE(has("golem palette 3"));
    // A portrait whose offset points outside the table draws nothing.
    const std::int32_t outside = static_cast<std::int32_t>(table.size());
    // Only entry 7 is changed. Its offset equals the table's size, so no palette or image can be
    // read there.
    std::memcpy(table.data() + 4 * 7, &outside, 4);
    EXPECT_EQ(card_menu_draw_icon_highlight(*t, prim(), ot(), 0, 0, 48, 7, 0, 0), prim());
}

TEST_F(CardMenuTest, SlotLabelsAndModeTitle) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    // Slot 1 is the current one, so the label of slot 0 gets a tile as wide as the label area laid
    // over it.
    t->kit.slot = 1;
    card_menu_draw_card_slot0_label(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("text 4 64 0 2 C6"));
    EXPECT_EQ(reinterpret_cast<const TILE*>(prim())->w, 128);  // the other slot is dimmed
    recorder().cards_on = 1;
    card_menu_draw_card_slot1_label(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("hd text 64 11 2 1 C7"));
    t->menu.mode = 1;
    card_menu_draw_mode_title(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("hd text 120 12 2 1 C35"));
    // On this screen the title stays with the field's text although cards_on is still 1.
    t->kind = CARD_SCREEN_PARTNER_HERO;
    card_menu_draw_mode_title(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("text 4 120 0 2 C35"));
}

// The game's own services (no fakes) are the field's: the frame style goes to the field's menu
// windows, a window frame is the field's frame in the half of the drawing area's row, and a number
// at a packed place (y in the high half) draws what the field draws at that x, y.
TEST(CardScreenServices, TheGamesOwnServicesAreTheFieldsDrawingAndWindows) {
    card_set_screen_services(nullptr);
    const CardScreenServices& game = card_screen_services();
    game.set_menu_frame_style(32);
    EXPECT_EQ(g_field_menu_frame_style, 32u);

    // Draws into a render of its own and returns a copy of the bytes, since the buffer does not
    // outlive the call.
    const auto frame_bytes = [](auto draw) {
        auto render = make_render();
        std::uint8_t* end = draw(render->primitive_arena, render->ordering_table);
        return std::vector<std::uint8_t>(render->primitive_arena, end);
    };
    const auto through_services = frame_bytes([&](std::uint8_t* p, OT_TYPE* ot) {
        return game.draw_menu_frame(p, reinterpret_cast<u_long*>(ot), 16, 97, 288, 30, 8, 1);
    });
    const auto field_own = frame_bytes([](std::uint8_t* p, OT_TYPE* ot) {
        return field_draw_menu_frame(p, ot, 16, 97, 288, 30, 0, 1);
    });
    EXPECT_FALSE(field_own.empty());
    // Only the sizes are compared: the two drawings sit in different buffers, and the links inside
    // their packets hold addresses.
    EXPECT_EQ(through_services.size(), field_own.size());
    // The window's inside (the frame's last packet on screen, so the content linked before it is
    // clipped to it) starts 2 pixels in from the frame, in the half whose drawing area starts at
    // that row: the content shows in either half.
    for (const std::int32_t row : {8, 240}) {
        auto render = make_render();
        game.draw_menu_frame(render->primitive_arena, reinterpret_cast<u_long*>(render->ordering_table), 16, 97, 288,
                             30, row, 1);
        u_long clip_start = 0;
        // Follows the list from entry 0 through the packet links to the end marker. Later hits
        // replace earlier ones, so clip_start ends up as the last clip on the list, the one in
        // force for what the frame encloses.
        for (u_long p = render->ordering_table[0].tag; p != RUZE_OT_END && p != 0;
             p = reinterpret_cast<const P_TAG*>(p)->addr) {
            const auto* env = reinterpret_cast<const DR_ENV*>(p);
            // Command 0xE3 sets the top left corner of the drawing area, with x in the low ten
            // bits and y in the ten above.
            if (env->len == 6 && (env->code[0] >> 24 & 0xFF) == 0xE3) clip_start = env->code[0];
        }
        EXPECT_EQ(clip_start & 0x3FF, 18u) << row;
        // For row 8 the clip starts at 8 + 97 + 2 = 107, for row 240 at 339; x is 16 + 2 = 18 in
        // both halves.
        EXPECT_EQ(clip_start >> 10 & 0x3FF, static_cast<u_long>(row + 97 + 2)) << row;
    }

    const auto number_bytes = [](auto draw) {
        auto render = make_render();
        std::uint8_t* end = draw(render->primitive_arena, render->ordering_table);
        return static_cast<std::size_t>(end - render->primitive_arena);
    };
    const FieldVec2s at{-40, 120};
    EXPECT_EQ(number_bytes([&](std::uint8_t* p, OT_TYPE* ot) {
                  // The mask keeps the sign of x out of y: -40 becomes 0xFFD8 and the packed place
                  // 0x0078FFD8. Unmasked, the sign bits would overwrite the 120 in the high half.
                  return game.draw_number(reinterpret_cast<u_long*>(ot), p, 1234, 1, (120 << 16) | (-40 & 0xFFFF), 0);
              }),
              number_bytes([&](std::uint8_t* p, OT_TYPE* ot) { return field_draw_number(ot, p, 1234, 1, &at, 0); }));
}

}  // namespace
