// The logic-block screens: exchanging, sorting and discarding blocks, and making new blocks from
// two components.
#include <gtest/gtest.h>

#include <vector>

#include "common/script_shared_globals.h"
#include "gosub/gosub_fixture.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

namespace pad = menu_test::pad;
using gosub_test::archive_text;
using gosub_test::GosubTest;
using gosub_test::recipes;

// Writes blocks straight into the saved game, then drives the screens by placing the cursor and
// confirming, so a test calls put_block before open. Results are read from the saved blocks, the
// list rows, the dialog in element 0 and the return value of frame, which is 1 once the sequence
// has ended.
class Blocks : public GosubTest {
protected:
    /// Block `i` with `id` and `level`, free and not placed unless said.
    static void put_block(int i, int id, int level = 0, bool placed = false) {
        LogicBlock& b = g_saved_game_ctx->logic_blocks[i];
        b = LogicBlock{};
        b.id = static_cast<std::uint32_t>(id);
        b.level = static_cast<std::uint32_t>(level);
        b.logic_type = placed ? 0 : 3;
        b.placed = placed ? 1 : 0;
        // The count never shrinks here: writing slot 5 makes it 6, and rewriting slot 2 afterwards
        // leaves it at 6. Fill slots from 0 without gaps, since ids lists every slot below the
        // count.
        if (g_saved_game_ctx->logic_block_count < i + 1) g_saved_game_ctx->logic_block_count = static_cast<std::uint8_t>(i + 1);
    }
    void pick(int row) {
        g_gosub_cursor_row = row;
        frame(pad::confirm);
        // The confirm may open or close a dialog, and the next pick or answer expects the panels
        // to be idle again.
        settle();
    }
    /// Confirms the dialog in element 0 with choice `choice`.
    void answer(int choice) {
        g_gosub_dialog_choice = choice;
        frame(pad::confirm);
        settle();
    }
    static std::vector<int> ids(void) {
        std::vector<int> out;
        for (int i = 0; i < g_saved_game_ctx->logic_block_count; ++i)
            out.push_back(static_cast<int>(g_saved_game_ctx->logic_blocks[i].id));
        return out;
    }
};

TEST_F(Blocks, TwoRowsExchangeTheirBlocksAndOneRowTwiceOpensTheActions) {
    for (int i = 0; i < 6; ++i) put_block(i, 10 + i);
    open({11});
    pick(2);
    pick(5);
    EXPECT_EQ(ids(), (std::vector<int>{10, 11, 15, 13, 14, 12}));
    // The list row follows the exchange too: row 2 now names block 15 but still stands for slot 2.
    EXPECT_EQ(g_gosub_rows[2].detail_group, 15);
    EXPECT_EQ(g_gosub_rows[2].index, 2);
    EXPECT_EQ(g_gosub_selection_count, 0);
    pick(2);
    pick(2);
    EXPECT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_block_action_dialog);
    EXPECT_EQ(g_gosub_selection_count, 1);
    EXPECT_EQ(frame(), 0);  // this screen never ends by picking
}

TEST_F(Blocks, SortsDecreasingWithTheLaterOfEqualKeysFirstThenIncreasing) {
    // The levels tell the two blocks of id 5 apart: level 1 is stored before level 3.
    put_block(0, 5, 1);
    put_block(1, 2, 2);
    put_block(2, 5, 3);
    put_block(3, 9, 4);
    open({11});
    pick(0);
    pick(0);
    answer(0);  // sort
    answer(0);  // by block id
    EXPECT_EQ(ids(), (std::vector<int>{9, 5, 5, 2}));
    // Level 3 in slot 1 shows that the later of the two now comes first. The flag, now 1, makes
    // the second sort below increasing.
    EXPECT_EQ(g_saved_game_ctx->logic_blocks[1].level, 3u);
    EXPECT_EQ(g_gosub_sort_ascending, 1);
    pick(0);
    pick(0);
    answer(0);
    answer(0);
    EXPECT_EQ(ids(), (std::vector<int>{2, 5, 5, 9}));
}

TEST_F(Blocks, APlacedBlockCannotBeDiscarded) {
    put_block(0, 7, 0, true);
    put_block(1, 8);
    open({11});
    pick(0);
    pick(0);
    answer(1);  // discard
    // A placed block gets a message where a free one gets the yes/no prompt. Once it is dismissed
    // the screen stays open and both blocks remain.
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_message_dialog);
    EXPECT_EQ(reinterpret_cast<const char*>(g_gosub_dialog_text), archive_text(7, 33));
    frame(pad::confirm);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(g_saved_game_ctx->logic_block_count, 2);
}

TEST_F(Blocks, DiscardingRemovesTheBlockAndTheLastOneEndsTheSequence) {
    put_block(0, 7);
    put_block(1, 8);
    open({11});
    pick(0);
    pick(0);
    answer(1);  // discard
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_confirmation_prompt);
    answer(0);  // yes
    EXPECT_EQ(ids(), std::vector<int>{8});
    ASSERT_EQ(g_gosub_row_count, 1);
    // The row list shrinks with the blocks, so block 8 is now row 0 and stands for slot 0.
    EXPECT_EQ(g_gosub_rows[0].index, 0);
    EXPECT_EQ(frame(), 0);
    pick(0);
    pick(0);
    answer(1);
    answer(0);
    EXPECT_EQ(g_saved_game_ctx->logic_block_count, 0);
    EXPECT_EQ(frame(), 1);
}

TEST_F(Blocks, TheFortiethBlockIsWrittenThenTheListIsFull) {
    // Slots 0 to 38 are taken, so exactly one more block fits, in slot 39.
    for (int i = 0; i < 39; ++i) put_block(i, 1);
    put_equipment(0, 0, "Sword");
    put_equipment(1, 1, "Mail");
    put_equipment(2, 2, "Harp");
    // The key is item records 1 and 2; the values are id 12, level 3 and shape 4, which the made
    // block must carry.
    recipes().blocks[{1, 2}] = {12, 3, 4};
    // Starts at 1 so that the 0 expected near the end shows a change.
    g_field_gosub_state = 1;
    open({10, 255});
    pick(1);
    pick(1);  // taken back
    EXPECT_EQ(g_gosub_selection_count, 0);
    pick(1);
    g_gosub_cursor_row = 2;
    frame();  // the preview finds the block for rows 1 and 2
    EXPECT_EQ(g_gosub_block_id, 12);
    pick(2);
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_confirmation_prompt);
    answer(0);
    ASSERT_EQ(g_saved_game_ctx->logic_block_count, 40);
    const LogicBlock& made = g_saved_game_ctx->logic_blocks[39];
    EXPECT_EQ(made.id, 12u);
    EXPECT_EQ(made.level, 3u);
    EXPECT_EQ(made.shape, 4u);
    EXPECT_EQ(made.logic_type, 3u);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_saved_game_ctx->items[0].name), "Sword");
    EXPECT_EQ(g_saved_game_ctx->items[1].name[0], 0);  // compacted: both components gone
    EXPECT_EQ(g_field_gosub_state, 0);
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_message_dialog);
    EXPECT_EQ(reinterpret_cast<const char*>(g_gosub_dialog_text), archive_text(7, 14));
    frame(pad::confirm);
    EXPECT_EQ(frame(), 1);
}

TEST_F(Blocks, APairWithoutARecipeDropsTheSecondPick) {
    put_equipment(0, 0, "Sword");
    put_equipment(1, 1, "Mail");
    open({10, 255});
    pick(0);
    g_gosub_cursor_row = 1;
    frame();
    // SetUp empties the recipes, so the fake answers 0. Confirming then neither adds the row to
    // the selection nor opens a prompt.
    EXPECT_EQ(g_gosub_block_id, 0);
    pick(1);
    EXPECT_EQ(g_gosub_selection_count, 1);
    EXPECT_EQ(g_gosub_elements[0].state, GOSUB_ELEMENT_STATE_INACTIVE);
}

TEST_F(Blocks, TheComponentsScreenRefusesToOpenAtForty) {
    for (int i = 0; i < 40; ++i) put_block(i, 1);
    put_equipment(0, 0, "Sword");
    open({10});
    // The message stands in place of the list at once, with the same text 7.14 that follows the
    // making of the fortieth block.
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_message_dialog);
    EXPECT_EQ(reinterpret_cast<const char*>(g_gosub_dialog_text), archive_text(7, 14));
}

}  // namespace
