// The duel intro and result panels run through the field's modal step, with the scaled texts,
// player icons, sounds, fades and the party reload recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "field_panel_fakes.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/ui/field_duel_panels.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

using panel_fakes::entries;
using panel_fakes::world;

// Drives the duel panels one modal frame at a time and compares what they draw with exact texts
// and positions. SetUp clears the actors and gives two fighters names and records; a test then
// opens a panel with field_begin_duel_intro or field_begin_duel_result and calls frame()
// repeatedly. The fakes record into one log, which frame() empties first, so entries() afterwards
// sees the last frame's calls alone. Whatever an opening call logs must therefore be checked
// before the first frame().
class DuelPanels : public ::testing::Test {
protected:
    void SetUp() override {
        panel_fakes::reset();
        render = std::make_unique<FieldRenderHalf>();
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        g_field_modal_state = FIELD_MODAL_NONE;
        set_name(0, "Hero");
        set_name(1, "Rival");
        world().game.characters[0].duel_wins = 3;
        world().game.characters[0].duel_losses = 1;
        world().game.characters[1].duel_wins = 1;
        world().game.characters[1].duel_losses = 3;
        world().ui_texts[33] = "VS";
        world().ui_texts[34] = "W";
        world().ui_texts[35] = "L";
        world().ui_texts[36] = "WIN";
    }
    static void set_name(int c, const char* name) {
        // The name and its terminator must fit the record's name field.
        std::strcpy(reinterpret_cast<char*>(world().game.characters[c].name), name);
    }
    // One modal frame; what it drew (icons and texts) in call order.
    std::vector<std::string> frame(void) {
        world().log.clear();
        // Primitives are written from the start of the arena again; a cursor left running would
        // move on through it over the hundred or so frames a test plays.
        render->primitive_cursor = render->primitive_arena;
        field_update_modal(render.get());
        std::vector<std::string> drawn;
        // Sounds and fades stay in the log for entries(), so an empty result means that the panel
        // drew nothing, not that nothing happened.
        for (const std::string& e : world().log)
            if (e.rfind("quad", 0) == 0 || e.rfind("icon", 0) == 0) drawn.push_back(e);
        return drawn;
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(DuelPanels, TheIntroSlidesInHoldsAndSlidesOut) {
    field_begin_duel_intro();
    EXPECT_EQ(world().log, (std::vector<std::string>{"fade 192 192 192 8", "upload icons", "sound 293 128"}));
    EXPECT_EQ(g_field_modal_state, static_cast<std::uint32_t>(FIELD_MODAL_DUEL_INTRO));
    EXPECT_EQ(g_field_duel_panel_offset, 500);

    std::vector<int> offsets;
    std::vector<int> fades;
    // The cap of 200 ends the loop if the panel never closes.
    while (g_field_modal_state != FIELD_MODAL_NONE && offsets.size() < 200) {
        const std::vector<std::string> drawn = frame();
        if (drawn.empty()) break;
        offsets.push_back(g_field_duel_panel_offset);
        fades.push_back(drawn[1].back() - '0');  // the last argument of the first text
        // The 99th frame is the first of the slide out, at offset -1. The log holds that frame
        // alone, which pins the sound to it.
        if (offsets.size() == 99) EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 295 128"}));
    }
    // The offset starts at 500 and is halved with the remainder dropped, reaching 0 on the ninth
    // frame. It holds there for 89 more frames, then doubles from -1 to -128 over eight: 9 + 89 +
    // 8 = 106 drawing frames.
    std::vector<int> expected = {250, 125, 62, 31, 15, 7, 3, 1, 0};
    expected.insert(expected.end(), 89, 0);
    for (int o = -1; o >= -128; o *= 2) expected.push_back(o);
    EXPECT_EQ(offsets, expected);
    // Faded copies while sliding; none while holding or on the frame the slide out ends.
    ASSERT_EQ(fades.size(), expected.size());
    // Index 7 is offset 1, index 8 the first frame at 0 and index 98 the frame at -1.
    EXPECT_EQ(fades[7], 1);
    EXPECT_EQ(fades[8], 0);
    EXPECT_EQ(fades[98], 1);
    EXPECT_EQ(fades.back(), 0);

    // The next frame closes the panel without drawing.
    EXPECT_EQ(g_field_modal_state, static_cast<std::uint32_t>(FIELD_MODAL_NONE));
    // The log now holds just the closing frame, so the sound setting and the fade are restored
    // there and not earlier.
    EXPECT_EQ(entries("set sfx"), (std::vector<std::string>{"set sfx 0 128 0 3"}));
    EXPECT_EQ(entries("fade restore"), (std::vector<std::string>{"fade restore"}));
    EXPECT_EQ(world().window_resets, 1);
}

TEST_F(DuelPanels, TheIntroShowsBothFightersAndOnlyCountedRecords) {
    field_begin_duel_intro();
    // The fighters come in from opposite sides. The rival's name rests at 212, so it is drawn at
    // 212 - 250 = -38 on this frame and at 212 - 125 = 87 on the next.
    EXPECT_EQ(frame(), (std::vector<std::string>{
                           "icon 0 300 34 1", "quad Hero 4 358 50 0 5 384 384 -4 1", "quad 3W1L 4 358 66 0 6 384 384 -4 1",
                           "quad VS 4 160 100 2 7 384 384 -4 1", "icon 1 -28 134 0",
                           "quad Rival 4 -38 150 1 8 384 384 -4 1", "quad 1W3L 4 -38 166 1 9 384 384 -4 1"}));
    world().game.characters[1].info.actions.type = 0x04;  // a guest keeps no duel record
    // One entry fewer than the seven above: the rival's record line is gone, which leaves his name
    // last.
    const std::vector<std::string> drawn = frame();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn.back(), "quad Rival 4 87 150 1 8 384 384 -4 1");
}

TEST_F(DuelPanels, TheResultCountsTheDuel) {
    struct Case {
        const char* what;
        std::uint8_t animation;
        std::uint8_t second_type;
        std::uint16_t start;  ///< every counter before
        int winner;
        std::uint16_t hero_wins, hero_losses, rival_wins, rival_losses;
    };
    // The winner is read from actor 0's animation: 12 gives the hero, 29 the rival, and 29 | 0x80
    // = 157 still counts as 29. The 16-bit counters go from 65535 to 0 instead of stopping.
    for (const Case c : {Case{"hero wins", 12, 0, 5, 0, 6, 5, 5, 6}, Case{"hero falls", 29, 0, 5, 1, 5, 6, 6, 5},
                         Case{"low 7 bits only", 29 | 0x80, 0, 5, 1, 5, 6, 6, 5},
                         Case{"a guest rival", 29, 0x82, 5, 1, 5, 6, 5, 5},
                         Case{"counters wrap", 12, 0, 65535, 0, 0, 65535, 65535, 0}}) {
        // Each case needs an empty log and cleared actors; otherwise the sound check would also
        // find the entries of earlier cases.
        SetUp();
        FieldCharacterRecord* ch = world().game.characters;
        ch[0].duel_wins = ch[0].duel_losses = ch[1].duel_wins = ch[1].duel_losses = c.start;
        ch[1].info.actions.type = c.second_type;
        g_field_actors[0].animation = c.animation;
        field_begin_duel_result();
        EXPECT_EQ(g_field_duel_winner, c.winner) << c.what;
        EXPECT_EQ(ch[0].duel_wins, c.hero_wins) << c.what;
        EXPECT_EQ(ch[0].duel_losses, c.hero_losses) << c.what;
        EXPECT_EQ(ch[1].duel_wins, c.rival_wins) << c.what;
        EXPECT_EQ(ch[1].duel_losses, c.rival_losses) << c.what;
        EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 294 128"})) << c.what;
    }
}

TEST_F(DuelPanels, TheResultShowsTheWinnerAndWaitsForThePartyReload) {
    g_field_actors[0].animation = 29;
    field_begin_duel_result();
    EXPECT_EQ(g_field_modal_state, static_cast<std::uint32_t>(FIELD_MODAL_DUEL_RESULT));
    // The duel is counted when the panel opens, before anything is drawn, so the rival's stored
    // 1W3L already shows as 2W3L.
    EXPECT_EQ(frame(), (std::vector<std::string>{"quad WIN 4 160 52 2 5 512 512 -4 1", "icon 1 300 84 1",
                                                 "quad Rival 4 358 100 0 6 448 448 -4 1",
                                                 "quad 2W3L 4 390 132 0 7 384 384 -4 1"}));
    world().reload_reading = 1;
    // With the frame drawn above this makes 106, as many drawing frames as the intro has.
    for (int i = 0; i < 105; ++i) frame();  // through the slide out
    EXPECT_EQ(g_field_duel_panel_phase, static_cast<std::uint32_t>(FIELD_DUEL_FINISHED));
    // While the reload is still reading, the finished panel draws nothing but keeps the modal
    // state, and the results are not closed.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
    EXPECT_EQ(g_field_modal_state, static_cast<std::uint32_t>(FIELD_MODAL_DUEL_RESULT));
    EXPECT_TRUE(entries("close results").empty());
    world().reload_reading = 0;
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(entries("close results").size(), 1u);
    EXPECT_EQ(g_field_modal_state, static_cast<std::uint32_t>(FIELD_MODAL_NONE));
}

TEST_F(DuelPanels, ARecordLineStaysInsideItsBuffer) {
    // Uncut, the line would be 3, seventy w, 1 and L: 73 characters.
    world().ui_texts[34] = std::string(70, 'w');
    field_begin_duel_intro();
    const std::vector<std::string> drawn = frame();
    ASSERT_GE(drawn.size(), 3u);
    // "quad " + the line + the arguments: the line is "3" and as many w as fit in 63 bytes.
    EXPECT_EQ(drawn[2].substr(0, 5 + 63), "quad 3" + std::string(62, 'w'));
    // The space that ends the text argument shows that nothing after the 63rd character was drawn.
    EXPECT_EQ(drawn[2][5 + 63], ' ');
}

}  // namespace
