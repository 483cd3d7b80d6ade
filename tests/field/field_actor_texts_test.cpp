// Names over the player characters and the rewards feed, drawn with a recording text engine into a
// real ordering table, with the feed store and the switch store real.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game_diagnostic.h"
#include "field/reward_feed.h"
#include "field_panel_fakes.h"
#include "main/render_buffers.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_floating_texts.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

using panel_fakes::world;

// Reads the packet's first command word, colour in the low three bytes and command code in the top
// one. The copy avoids reading the bytes through a pointer of another type.
std::uint32_t first_word(const P_TAG* p) {
    std::uint32_t w;
    std::memcpy(&w, &p->r0, sizeof w);
    return w;
}

// The two low bits of a code are drawing options such as semi-transparency, so masking them lets a
// faded sprite (0x66) count as well as an opaque one (0x64). The length check in words keeps other
// packet kinds out before the callers cast.
bool is_sprite(const P_TAG* p) { return p->len == 4 && (p->code & ~3u) == 0x64; }
bool is_quad(const P_TAG* p) { return p->len == 9 && (p->code & ~3u) == 0x2C; }

// Holds one render half and starts each test with empty text slots, an empty feed and every
// competing screen closed, as these all live in globals that outlast a test.
class FloatingTexts : public ::testing::Test {
protected:
    void SetUp() override {
        panel_fakes::reset();
        render = std::make_unique<FieldRenderHalf>();
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_actor_texts, 0, sizeof g_field_actor_texts);
        g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
        g_field_text_session_active = 0;
        g_field_actor_text_count = 0;
        g_field_dialog_screen_mode = g_field_modal_state = g_field_timed_panel_active = 0;
        g_field_item_drop_menu_open = 0;
        g_field_ring_menu_state = g_field_return_to_title_prompt_state = g_field_gover_load_countdown = 0;
        g_frame_counter = 0;
        sov_reward_feed_clear();
        // The feed is held off here so that the name tests see no reward rows among their packets;
        // the feed tests turn it on after this.
        sov_native_switch_hold(SOV_SWITCH_BATTLE_REWARDS_FEED, 0);
        world().technique_names[3] = "Slash";
        world().ui_texts[11] = "+";
        world().ui_texts[12] = "x";
        world().ui_texts[15] = " ";
        // The three tables get different values at each index, so a drawn icon shows which marker
        // frame it used: frame 5 gives x offset 5, u 80 and width 15.
        for (int k = 0; k < 8; ++k) {
            g_field_marker_x_offsets[k] = k;
            g_field_marker_u_offsets[k] = 16 * k;
            g_field_marker_widths[k] = 10 + k;
        }
    }
    void TearDown() override {
        // The hold is on a store shared by the process, so it is given back or later tests would
        // inherit it.
        sov_native_switch_release();
        sov_reward_feed_clear();
    }
    // One frame; the packets linked at the texts' depth in drawing order.
    std::vector<const P_TAG*> frame(void) {
        // The table and the arena are reused from the start, so packets returned by an earlier
        // call are overwritten. A test must finish with one frame's pointers before it draws the
        // next.
        panel_fakes::clear_table(render->ordering_table, field_ordering_table_entries);
        render->primitive_cursor = render->primitive_arena;
        // Emptied per frame, so the built texts afterwards are those of the last frame alone.
        world().built.clear();
        field_update_actor_texts(render.get());
        // Counted after the update, so a counter value that a test sets is the one its next frame
        // draws with.
        ++g_frame_counter;
        return panel_fakes::packets(&render->ordering_table[FIELD_FLOATING_TEXT_DEPTH]);
    }
    // The lit sprites (not the black outline copies) of a frame.
    static std::vector<const SPRT*> lit_sprites(const std::vector<const P_TAG*>& drawn) {
        // The outline copies are black, so a non-zero red tells the lit sprite apart. The drawing
        // order is kept.
        std::vector<const SPRT*> out;
        for (const P_TAG* p : drawn)
            if (is_sprite(p) && p->r0 != 0) out.push_back(reinterpret_cast<const SPRT*>(p));
        return out;
    }
    static std::vector<const POLY_FT4*> quads(const std::vector<const P_TAG*>& drawn) {
        std::vector<const POLY_FT4*> out;
        for (const P_TAG* p : drawn)
            if (is_quad(p)) out.push_back(reinterpret_cast<const POLY_FT4*>(p));
        return out;
    }
    // Actor positions hold 256 steps to a pixel.
    static void place(int slot, int x_pixels, int y_pixels) {
        g_field_actors[slot].x = x_pixels * 256;
        g_field_actors[slot].y = y_pixels * 256;
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(FloatingTexts, ANameStartsOnlyForThePlayersOnAFreeSlot) {
    place(0, 0, 0);
    place(1, 10, 0);
    place(2, 20, 0);
    field_start_actor_text(2, 3);  // the companion
    EXPECT_EQ(field_actor_text_pending(), 0);
    field_start_actor_text(0, 3);
    EXPECT_EQ(field_actor_text_pending(), 1);
    const FieldActorTextPlace first = field_actor_text_place(g_field_actor_texts[0].state);
    EXPECT_EQ(first.countdown, FIELD_ACTOR_TEXT_FRAMES);
    // An actor at the origin has its name at (160, 116); the edge cases in the next test are
    // measured from this point.
    EXPECT_EQ(first.x, 160);
    EXPECT_EQ(first.y, 116);

    // A second technique while the first name shows is refused.
    world().technique_names[4] = "Thrust";
    frame();
    field_start_actor_text(0, 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_field_actor_texts[0].text), "Slash");
    // The countdown has gone from 63 to 62 with the one frame drawn. A refused start must leave it
    // running as well as keep the text; resetting it would let repeated techniques hold the old
    // name up.
    EXPECT_EQ(field_actor_text_place(g_field_actor_texts[0].state).countdown, FIELD_ACTOR_TEXT_FRAMES - 1);

    field_clear_actor_texts();
    EXPECT_EQ(field_actor_text_pending(), 0);
    // The very call that was refused above is accepted once the slot is free.
    field_start_actor_text(0, 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_field_actor_texts[0].text), "Thrust");
}

// The unclamped places would be x 310 and 10, y 16 and 216; they are held at 290, 38, 54 and 180.
// Height has 512 steps to a screen pixel, twice those of x and y, so 20 * 512 lifts the name from
// 116 to 96.
TEST_F(FloatingTexts, ANameIsKeptOnScreen) {
    struct Case {
        const char* what;
        int x, y, z;
        int expect_x, expect_y;
    };
    // "Slash" is 5 glyphs: h = 30.
    for (const Case c : {Case{"right edge", 150, 0, 0, 290, 116}, Case{"left edge", -150, 0, 0, 38, 116},
                         Case{"top edge", 0, -100, 0, 160, 54}, Case{"bottom edge", 0, 100, 0, 160, 180},
                         Case{"raised by z", 0, 0, 20 * 512, 160, 96}}) {
        // Without this the slot would still be taken from the case before, the start would be
        // refused and the old place would be compared.
        field_clear_actor_texts();
        g_field_actors[1].x = c.x * 256;
        g_field_actors[1].y = c.y * 256;
        g_field_actors[1].z = c.z;
        field_start_actor_text(1, 3);
        const FieldActorTextPlace p = field_actor_text_place(g_field_actor_texts[1].state);
        EXPECT_EQ(p.x, c.expect_x) << c.what;
        EXPECT_EQ(p.y, c.expect_y) << c.what;
    }
}

TEST_F(FloatingTexts, AnInstrumentNameComesFromTheSavedGameAndABadOneShowsNothing) {
    std::strcpy(reinterpret_cast<char*>(world().game.characters[1].instruments[2].name), "Lute");
    // The top bit selects an instrument instead of a technique number. Below it the upper half
    // holds the character, 1, and the lower half the instrument, 2.
    field_start_actor_text(0, static_cast<std::int32_t>(0x80010002u));
    EXPECT_STREQ(reinterpret_cast<const char*>(g_field_actor_texts[0].text), "Lute");

    // Cleared first so that the 0x8001 read at the end can only come from the bad character
    // number.
    g_game_diagnostic_status = 0;
    field_start_actor_text(1, static_cast<std::int32_t>(0x80050000u));  // character 5
    // The one pending text is the lute in slot 0; the refused start leaves slot 1 with a countdown
    // of 0.
    EXPECT_EQ(field_actor_text_pending(), 1);
    EXPECT_EQ(field_actor_text_place(g_field_actor_texts[1].state).countdown, 0);
    EXPECT_EQ(static_cast<std::uint16_t>(g_game_diagnostic_status), 0x8001);
}

TEST_F(FloatingTexts, ANameShowsFor63FramesAndFadesOverItsLast31) {
    place(0, 0, 0);
    field_start_actor_text(0, 3);
    int drawn_frames = 0;
    // The loop runs 17 frames past the last visible one, which is what shows that the window reset
    // happens once and isn't repeated on idle frames.
    for (int f = 0; f < 80; ++f) {
        const int c = FIELD_ACTOR_TEXT_FRAMES - f;
        const std::vector<const P_TAG*> drawn = frame();
        const std::vector<const SPRT*> lit = lit_sprites(drawn);
        if (c <= 0) {
            EXPECT_TRUE(drawn.empty()) << f;
            continue;
        }
        ++drawn_frames;
        // An assertion that stops the test, because the lines after it index the first sprite.
        ASSERT_EQ(lit.size(), 1u) << f;
        EXPECT_EQ(lit[0]->x0, 160 - 15);
        EXPECT_EQ(lit[0]->y0, 116);
        // Down to a countdown of 32 the sprite is opaque at full brightness 128. From 31 on it is
        // semi-transparent at four times the countdown, so it falls from 124 to 4 without a jump.
        EXPECT_EQ(lit[0]->code, c >= 32 ? 0x64 : 0x66) << f;
        EXPECT_EQ(lit[0]->r0, c >= 32 ? 128 : 4 * c) << f;
        // The text's draw mode is linked last so that it is drawn first, after it the four outline copies.
        EXPECT_EQ(first_word(drawn.front()), 0xE100003Fu);
        // One draw mode, four outline copies and the lit sprite.
        EXPECT_EQ(drawn.size(), 6u);
    }
    EXPECT_EQ(drawn_frames, 63);
    EXPECT_EQ(g_field_actor_text_count, 0);
    EXPECT_EQ(world().window_resets, 1);  // once, on the first frame with nothing left
}

TEST_F(FloatingTexts, ThePauseScreenEmptiesTheSlots) {
    field_start_actor_text(0, 3);
    field_start_actor_text(1, 3);
    // No frame has run yet to count the two names, so the count is set by hand to prove that the
    // pause frame clears it too.
    g_field_actor_text_count = 2;
    g_field_text_session_active = 1;
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(field_actor_text_pending(), 0);
    EXPECT_EQ(g_field_actor_text_count, 0);
}

// Runs the same fixture with the rewards feed switched on.
class RewardFeed : public FloatingTexts {
protected:
    void SetUp() override {
        // The base must go first: it holds the switch at 0 and clears the feed, and would undo the
        // next line if it came after.
        FloatingTexts::SetUp();
        sov_native_switch_hold(SOV_SWITCH_BATTLE_REWARDS_FEED, 1);
    }
    // Frames enough for every row to have slid in.
    void settle(void) {
        // Six frames bring a row to rest. Tests that look at resting places or at the rows
        // together call this before the frame they check.
        for (int i = 0; i < 6; ++i) frame();
    }
    std::vector<std::string> row_texts(void) {
        std::vector<std::string> out;
        for (const panel_fakes::BuiltText& t : world().built) out.push_back(t.text);
        return out;
    }
    static const char k_potion[];
};
const char RewardFeed::k_potion[] = "Potion";

TEST_F(RewardFeed, WithTheSwitchOffEarlierRewardsAreDiscarded) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 40);
    sov_native_switch_hold(SOV_SWITCH_BATTLE_REWARDS_FEED, 0);
    EXPECT_TRUE(frame().empty());
    // The store itself must be empty, not just hidden, or old rewards would appear when the switch
    // is turned on again.
    EXPECT_EQ(sov_reward_feed_visible(), 0);
}

TEST_F(RewardFeed, RowTextsAndTheirOrder) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 40);
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, k_potion, 1);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 250);
    static const char k_herb[] = "Herb";
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, k_herb, 3);
    settle();
    const std::vector<const P_TAG*> drawn = frame();
    // Drawn from the newest row up; an item row for one item is its name alone.
    // The Japanese disc puts no joiners around the "times" text.
    const std::string herbs = SOV_JP ? "Herbx3" : "Herb x 3";
    EXPECT_EQ(row_texts(), (std::vector<std::string>{herbs, "+250", "Potion", "+40"}));
    EXPECT_EQ(g_field_actor_text_count, 4);

    // Each text ends 12 pixels left of the rest column, its row's bottom 17 pixels above the next.
    std::vector<const SPRT*> lit = lit_sprites(drawn);
    ASSERT_EQ(lit.size(), 4u);
    std::vector<std::pair<int, int>> ends;
    for (const SPRT* s : lit) ends.emplace_back(s->x0 + s->w, s->y0);
    // Drawing order is newest first, so the pairs are sorted by height to compare the column from
    // top to bottom.
    std::sort(ends.begin(), ends.end(), [](auto a, auto b) { return a.second < b.second; });
    // The rest column is at 304, hence 292. The rows step by 17 from the newest at 204 up to the
    // oldest at 153.
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{292, 153}, {292, 170}, {292, 187}, {292, 204}}));
}

TEST_F(RewardFeed, ALongItemRowKeepsTheFirstPiecesThatFit) {
    // A 90-byte name leaves 5 bytes of the 95. The English disc ends the text at the first piece
    // that doesn't fit; the Japanese one leaves that piece out and tries the next.
    static const std::string name(90, 'N');
    struct Case {
        const char* times;
        std::string jp, us;
    };
    // With five x the Japanese text fills 90 + 5 = 95 bytes and the count is left out, while the
    // English one has 91 after its joiner and stops. Six x never fit, but the Japanese count still
    // does, at 91. Four x leave room for the count in Japanese, 90 + 4 + 1 = 95; in English they
    // reach 95 and the second joiner ends the text.
    const Case cases[] = {
        {"xxxxx", name + "xxxxx", name + " "},
        {"xxxxxx", name + "3", name + " "},
        {"xxxx", name + "xxxx3", name + " xxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        // Leaves a single row per case; otherwise the earlier rows would be listed too.
        sov_reward_feed_clear();
        world().ui_texts[12] = c.times;
        sov_reward_feed_add(SOV_REWARD_FEED_ITEM, name.c_str(), 3);
        settle();
        frame();
        EXPECT_EQ(row_texts(), std::vector<std::string>{SOV_JP ? c.jp : c.us});
    }
}

TEST_F(RewardFeed, IconsOfTheThreeKinds) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 40);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 9);
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, k_potion, 1);
    settle();
    // Set after settling, since those six frames advanced the counter themselves.
    g_frame_counter = 8;  // blink step 3 (t = 3), marker frame 5
    const std::vector<const POLY_FT4*> icons = quads(frame());
    ASSERT_EQ(icons.size(), 3u);
    // Linked item (bottom), lucre, experience (top): drawn in the reverse order.
    const POLY_FT4& star = *icons[0];
    // The star is 8 wide and centred on the rest column: 304 - 4 to 304 + 4.
    EXPECT_EQ(star.x0, 300);
    EXPECT_EQ(star.x1, 308);
    EXPECT_EQ(star.y0, 168);
    EXPECT_EQ(star.y2, 184);
    EXPECT_EQ(star.u0, 208);
    EXPECT_EQ(star.u1, 216);
    EXPECT_EQ(star.v0, 64);
    EXPECT_EQ(star.clut, 0x7A87);
    EXPECT_EQ(star.tpage, 38);
    const POLY_FT4& coin = *icons[1];
    // Offset, texture column and width all come from entry 5 of the marker tables: 16 * 5 = 80 for
    // u, and 10 + 5 = 15 for the width on screen and in the texture.
    EXPECT_EQ(coin.x0, 304 + 5 - 3);
    EXPECT_EQ(coin.x1, 304 + 5 - 3 + 15);
    EXPECT_EQ(coin.u0, 80);
    EXPECT_EQ(coin.u1, 95);
    EXPECT_EQ(coin.v0, 128);
    EXPECT_EQ(coin.v2, 144);
    EXPECT_EQ(coin.y2, 201);
    const POLY_FT4& bag = *icons[2];
    // The bag is scaled down: 22 texels across are drawn 16 pixels wide.
    EXPECT_EQ(bag.x0, 296);
    EXPECT_EQ(bag.x1, 312);
    EXPECT_EQ(bag.u0, 33);
    EXPECT_EQ(bag.u1, 55);
    EXPECT_EQ(bag.v0, 145);
    EXPECT_EQ(bag.v2, 167);
    // The icon bottoms, 184, 201 and 218, keep the 17 pixel step of the rows.
    EXPECT_EQ(bag.y2, 218);
    EXPECT_EQ(bag.clut, 0x7A88);
    for (const POLY_FT4* q : icons) EXPECT_EQ(q->code, 0x2C);
}

TEST_F(RewardFeed, ASlidingRowIsDimAndOffToTheRight) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 40);
    const std::vector<const P_TAG*> drawn = frame();  // the row's first frame
    SovRewardFeedRow row{};
    // Read after the frame, the store still gives the slide and brightness the row was just drawn
    // with, so the expected values need no copy of the slide's curve.
    ASSERT_EQ(sov_reward_feed_row(0, &row), 1);
    const std::vector<const POLY_FT4*> icons = quads(drawn);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->x0, 304 + row.slide - 4);
    // A moving row is semi-transparent, icon and text alike, and takes its brightness from the
    // row; at rest the icon's code is 0x2C.
    EXPECT_EQ(icons[0]->code, 0x2E);
    EXPECT_EQ(icons[0]->r0, row.brightness);
    const std::vector<const SPRT*> lit = lit_sprites(drawn);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0]->code, 0x66);
    EXPECT_EQ(lit[0]->r0, row.brightness);
}

TEST_F(RewardFeed, AnotherScreenHoldsTheFeedWhereItWas) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 40);
    // Two frames leave the row part way in, so there is still movement that could go wrong while
    // the other screen is up.
    frame();
    frame();
    SovRewardFeedRow before{};
    sov_reward_feed_row(0, &before);
    g_field_dialog_screen_mode = 1;
    // Ten frames are more than the six a row needs to settle, so a feed that kept running unseen
    // would show a different slide.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(frame().empty());
    SovRewardFeedRow held{};
    sov_reward_feed_row(0, &held);
    EXPECT_EQ(held.slide, before.slide);
    g_field_dialog_screen_mode = 0;
    EXPECT_EQ(quads(frame()).size(), 1u);
    SovRewardFeedRow after{};
    sov_reward_feed_row(0, &after);
    // The slide counts down towards the rest place, so a smaller value means the row moved on from
    // where it was held.
    EXPECT_LT(after.slide, before.slide);
}

TEST_F(RewardFeed, TheWideFrameMovesTheColumn53PixelsRight) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 40);
    settle();
    // Taken once the row is at rest; while it still slid, the two frames would differ by more than
    // the margin.
    const int narrow = quads(frame())[0]->x0;
    world().margin = 53;
    EXPECT_EQ(quads(frame())[0]->x0, narrow + 53);
}

TEST_F(RewardFeed, ARowTextStopsAtTheSegmentThatWouldPassItsRoom) {
    const std::string name(90, 'N');
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, name.c_str(), 12);
    settle();
    frame();
    // 90 bytes of name, " x " and "12" make exactly 95 (the Japanese disc has no joiners).
    EXPECT_EQ(row_texts(), (std::vector<std::string>{name + (SOV_JP ? "x12" : " x 12")}));
    sov_reward_feed_clear();
    // English: 93 bytes, a joiner and the x make 95, and the next joiner doesn't fit. Japanese:
    // the x makes 94 and the two digits would make 96.
    const std::string longer(93, 'L');
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, longer.c_str(), 12);
    settle();
    frame();
    EXPECT_EQ(row_texts(), (std::vector<std::string>{longer + (SOV_JP ? "x" : " x")}));
}

}  // namespace
