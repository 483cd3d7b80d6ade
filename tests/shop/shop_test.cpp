// The shop on fixture text tables: trades with their limits and notices, list input, the sell
// list's bound, the window frames and the HD text fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/shop/shop.h"
#include "overlays/shop/shop_globals.h"

namespace {

using menu_test::count;
using menu_test::world;
namespace pad = menu_test::pad;

// A table of u16 offsets followed by the texts, as the game's text tables are laid out.
std::vector<std::uint8_t> text_table(const std::vector<std::string>& texts) {
    // The offsets take the first 2 * n bytes, so each text's offset is the table's size just
    // before it is appended. For {"a", "bc"} the offsets are 4 and 6 and the table ends at 9
    // bytes. A table must stay under 64 KiB, or an offset no longer fits its u16.
    std::vector<std::uint8_t> table(2 * texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto at = static_cast<std::uint16_t>(table.size());
        std::memcpy(&table[2 * i], &at, 2);
        table.insert(table.end(), texts[i].begin(), texts[i].end());
        table.push_back(0);
    }
    return table;
}

std::vector<std::uint8_t>& ui_table(void) {
    // Built on the first call and not changed afterwards, so the data pointer handed to the shop
    // stays valid for the whole run.
    static std::vector<std::uint8_t> table = [] {
        std::vector<std::string> t;
        for (int i = 0; i < 33; ++i) t.push_back("ui" + std::to_string(i));
        // Most texts name their own index, so an expected event shows which one was drawn. These
        // five are the bare characters found in composed texts such as "(-12)" and "(+0)".
        t[11] = "+";
        t[15] = " ";
        t[16] = "-";
        t[31] = "(";
        t[32] = ")";
        return text_table(t);
    }();
    return table;
}

// Sections: 0 descriptions, 1 names, 2 type names, 3 spell names.
std::vector<std::uint8_t>& archive(void) {
    static std::vector<std::uint8_t> bytes = [] {
        // The header is 20 bytes: a first word of 4, then the four section offsets at bytes 4, 8,
        // 12 and 16. Section 0 therefore starts at 20 and, being 630 bytes long, puts section 1 at
        // 650. Offsets inside a section count from that section's own start.
        std::vector<std::uint8_t> out(20, 0);
        out[0] = 4;
        const char* prefixes[] = {"about", "item", "type", "spell"};
        for (int s = 0; s < 4; ++s) {
            std::vector<std::string> texts;
            // Texts exist for numbers 0 to 63 only. The test whose sell list reaches item 235
            // draws no frame.
            for (int i = 0; i < 64; ++i) texts.push_back(prefixes[s] + std::to_string(i));
            const auto at = static_cast<std::uint32_t>(out.size());
            std::memcpy(&out[4 + 4 * s], &at, 4);
            const std::vector<std::uint8_t> section = text_table(texts);
            out.insert(out.end(), section.begin(), section.end());
        }
        return out;
    }();
    return bytes;
}

}  // namespace

// The revised-text look-ups answer with the fixture tables.
const void* sov_native_text_field_ui(const void*) { return ui_table().data(); }
// Both look-ups stand outside the anonymous namespace because code in other files has to link to
// them by name.
const void* sov_native_text_shop(const void*) { return archive().data(); }

namespace {

struct Work {
    ShopPacketBuffer buffers[2];
};
Work s_work;
FieldRenderHalf s_render;
// These records must outlive shop_init: the weapon details test changes one after the shop has
// started and expects the next frame to show the new value.
FieldItemRecord s_records[4];

class Shop : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so that whatever it resets cannot undo the records and money
        // set below.
        MenuScreenTest::SetUp();
        std::memset(&s_render, 0, sizeof s_render);
        for (int i = 0; i < 4; ++i) {
            // The records are static and some tests write into them, so each test starts from
            // cleared ones named gear0 to gear3.
            s_records[i] = FieldItemRecord{};
            std::snprintf(reinterpret_cast<char*>(s_records[i].name), sizeof s_records[i].name, "gear%d", i);
        }
        g_saved_game_ctx->money = 1000;
    }
    void buy(std::vector<ShopEntry> entries) {
        // The 1 starts a buying shop; the sell tests pass 0 with no entries and no records.
        // `entries` dies when this returns, so later checks read g_shop_entries instead.
        shop_init(&s_work, 1, static_cast<int>(entries.size()), entries.data(), s_records, 3);
    }
    static void open_windows(void) {
        // One frame more than the seven the money window needs before the shop takes input.
        for (int i = 0; i < 8; ++i) frame(0);
    }
    static std::int32_t frame(std::uint32_t word) {
        // The pad word is replaced on every call, so a key lasts one frame and frame(0) releases
        // it. The result stays 0 until the shop has ended.
        g_pad_input = word;
        return sov_native_shop_update(&s_render);
    }
    static std::uint32_t state(int window) { return shop_window_fields(g_shop_windows[window]).state; }
    // Picks the cursor line with quantity `q` and says yes.
    static void trade(std::int32_t q) {
        // Counting starts at 1 because the quantity does: trade(5) presses right four times. A
        // caller that has changed the quantity must bring it back to 1 first.
        for (std::int32_t i = 1; i < q; ++i) frame(pad::right);
        frame(pad::confirm);
        // The first confirm opens the prompt and the second answers it; the idle frames between
        // them let the prompt's window open.
        for (int i = 0; i < 8; ++i) frame(0);
        frame(pad::confirm);
    }
    // On a list of items 5 and 6 (3 of each held), one trade of item 5 at 10 lucre: the money and
    // the count change once, the prompt is gone, and the next presses move the list and open the
    // prompt for item 6.
    void expect_one_trade_then_the_list(std::uint32_t money, int held) {
        ASSERT_EQ(g_shop_entry_count, 2);
        open_windows();
        trade(1);
        EXPECT_EQ(g_saved_game_ctx->money, money);
        EXPECT_EQ(g_saved_game_ctx->item_counts[5], held);
        EXPECT_EQ(count("sound 180"), 1);
        EXPECT_EQ(g_shop_prompt_active, 0);
        EXPECT_EQ(state(SHOP_WINDOW_PROMPT), SHOP_WINDOW_FREE);
        frame(pad::down);
        EXPECT_EQ(g_shop_cursor, 1) << "the next press moves the list";
        // Lets the scroll started by the move run out before the next key.
        for (int i = 0; i < 5; ++i) frame(0);
        frame(pad::confirm);
        EXPECT_EQ(g_shop_prompt_active, 1) << "and a confirm on the list opens the prompt for the next line";
        // Item 6 still at 3 shows that the confirm asked and did not trade.
        EXPECT_EQ(g_saved_game_ctx->item_counts[6], 3);
        EXPECT_EQ(g_saved_game_ctx->money, money);
    }
    static void fill_records(int used) {
        // A record counts as free when its name's first byte is 0, so that one byte is all that
        // needs writing.
        for (int n = 0; n < SAVED_GAME_ITEMS; ++n) g_saved_game_ctx->items[n].name[0] = n < used ? 'x' : 0;
    }
};

TEST_F(Shop, WindowsOpenOverSevenFramesAndCancelClosesTheShop) {
    buy({{1, 0, 10}});
    EXPECT_EQ(g_field_menu_frame_style, 32u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(state(SHOP_WINDOW_MONEY), SHOP_WINDOW_OPENING);
        EXPECT_EQ(frame(pad::cancel), 0) << "input waits for the money window";
    }
    EXPECT_EQ(state(SHOP_WINDOW_MONEY), SHOP_WINDOW_OPEN);
    EXPECT_EQ(state(SHOP_WINDOW_PROMPT), SHOP_WINDOW_FREE);
    frame(pad::cancel);
    // A count of 1 also shows that the seven cancels sent during the opening were ignored.
    EXPECT_EQ(count("sound 127"), 1);
    // Counts the cancel frame and each idle frame that returns 0, but not the one that ends the
    // loop: 8 means the ninth call, cancel included, ended the shop.
    int frames = 1;
    while (frame(0) == 0) ASSERT_LT(++frames, 20);
    EXPECT_EQ(frames, 8) << "the frame whose drawing frees the money window ends the shop";
    EXPECT_EQ(count("reset text windows"), 1);
}

TEST_F(Shop, BuyingMoreThanAStackTakesWhatFitsAndSaysSo) {
    // With 97 held and a stack of 99, two of the five asked for fit, and only those are paid for:
    // 1000 - 2 * 10 = 980.
    g_saved_game_ctx->item_counts[7] = 97;
    buy({{7, 0, 10}});
    open_windows();
    trade(5);
    EXPECT_EQ(g_saved_game_ctx->item_counts[7], 99);
    EXPECT_EQ(g_saved_game_ctx->money, 980u);
    EXPECT_EQ(g_shop_notice_active, 1);
    EXPECT_EQ(g_shop_notice_id, 1);
    EXPECT_EQ(g_shop_quantity, 1);
    EXPECT_EQ(count("sound 180"), 1);
    // A full stack refuses with notice 0.
    for (int i = 0; i < 8; ++i) frame(0);
    // This confirm dismisses notice 1. Once the notice is gone, the next confirm acts on the line
    // again, where 99 are already held.
    frame(pad::confirm);
    for (int i = 0; i < 9; ++i) frame(0);
    EXPECT_EQ(g_shop_notice_active, 0);
    frame(pad::confirm);
    EXPECT_EQ(g_shop_notice_id, 0);
    EXPECT_EQ(count("sound 120"), 1);
}

TEST_F(Shop, BuyingRecordsFillsOnlyTheFreeOnes) {
    // Leaves records 98 and 99 free, so two of the three asked for are bought: 1000 - 2 * 100 =
    // 800.
    fill_records(98);
    buy({{shop_record_id + 2, 0, 100}});
    open_windows();
    trade(3);
    EXPECT_EQ(g_saved_game_ctx->money, 800u);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_saved_game_ctx->items[98].name), "gear2");
    EXPECT_STREQ(reinterpret_cast<const char*>(g_saved_game_ctx->items[99].name), "gear2");
    EXPECT_EQ(g_shop_notice_id, 1);
    EXPECT_EQ(g_shop_notice_active, 1);
}

TEST_F(Shop, ALineWhoseStockRunsOutIsEmptyAndCannotBePicked) {
    // The entry's second field is its stock. A 0 there sets no limit, as the quantity test shows
    // by reaching 99.
    buy({{4, 2, 10}});
    open_windows();
    frame(pad::right);
    frame(pad::right);
    EXPECT_EQ(g_shop_quantity, 2) << "the stock bounds the quantity";
    // Back to 1, where trade() starts counting.
    frame(pad::left);
    trade(2);
    EXPECT_EQ(g_shop_entries[0].id, shop_sold_out);
    EXPECT_EQ(g_saved_game_ctx->item_counts[4], 2);
    frame(pad::confirm);
    EXPECT_EQ(g_shop_prompt_active, 0);
}

// The yes that trades is used up: the list input later in the same frame must not take it as a
// confirm on the line, which would open the prompt again and trade again on the next press.
TEST_F(Shop, AfterOneYesToABuyThePromptIsClosedAndTheListTakesTheNextPress) {
    g_saved_game_ctx->item_counts[5] = g_saved_game_ctx->item_counts[6] = 3;
    buy({{5, 0, 10}, {6, 0, 10}});
    expect_one_trade_then_the_list(990u, 4);
}

TEST_F(Shop, AfterOneYesToASaleThePromptIsClosedAndTheListTakesTheNextPress) {
    // Used records would come first in the sell list and make it longer than the two lines the
    // shared check expects.
    fill_records(0);
    g_saved_game_ctx->item_counts[5] = 3;
    g_saved_game_ctx->item_counts[6] = 3;
    g_shop_item_sell_prices[5] = g_shop_item_sell_prices[6] = 10;
    shop_init(&s_work, 0, 0, nullptr, nullptr, 3);
    expect_one_trade_then_the_list(1010u, 2);
}

TEST_F(Shop, QuantityAndCursorKeys) {
    std::vector<ShopEntry> lines;
    for (int i = 0; i < 10; ++i) lines.push_back({static_cast<std::uint16_t>(i), 0, 1});
    buy(lines);
    open_windows();
    frame(pad::left);
    EXPECT_EQ(g_shop_quantity, 1);
    for (int i = 0; i < 120; ++i) frame(pad::right);
    EXPECT_EQ(g_shop_quantity, 99);
    const int moves = count("sound 125");
    frame(pad::right);
    EXPECT_EQ(count("sound 125"), moves) << "right at 99 does nothing";

    struct Case {
        std::int32_t from;
        std::uint32_t key;
        std::int32_t to;
    };
    // l1 and r1 move by a page of 7 and stop at the end lines, so r1 from 5 gives 9 and not 12;
    // from an end line they wrap, as up and down do.
    for (const Case& c : {Case{0, pad::l1, 9}, Case{9, pad::r1, 0}, Case{0, pad::r1, 7}, Case{5, pad::r1, 9},
                          Case{0, pad::up, 9}, Case{9, pad::down, 0}, Case{3, pad::down, 4}}) {
        g_shop_cursor = c.from;
        // Any value but 1 will do, so that the reset to 1 caused by the move can be seen.
        g_shop_quantity = 5;
        g_shop_scroll_frames = 0;
        frame(c.key);
        EXPECT_EQ(g_shop_cursor, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(g_shop_quantity, 1);
        for (int i = 0; i < 5; ++i) frame(0);
    }
}

TEST_F(Shop, AWrappedTotalNeverPassesTheMoneyCheck) {
    // 4 x 0x40000000 is 0 in 32 bits.
    buy({{1, 0, 0x40000000}});
    open_windows();
    g_shop_quantity = 4;
    frame(pad::confirm);
    EXPECT_EQ(g_shop_prompt_active, 0);
    EXPECT_EQ(count("sound 120"), 1);
    EXPECT_EQ(g_saved_game_ctx->money, 1000u);
}

TEST_F(Shop, SellingCapsMoneyAndEmptiesLines) {
    fill_records(0);
    std::memcpy(g_saved_game_ctx->items[0].name, "a", 2);
    g_saved_game_ctx->items[0].value = 500;
    std::memcpy(g_saved_game_ctx->items[1].name, "b", 2);
    g_saved_game_ctx->items[1].value = 7;
    g_saved_game_ctx->item_counts[9] = 2;
    g_shop_item_sell_prices[9] = 40;
    // Room for 100 more, while the record sells for 500: the sale still goes through and the money
    // stops at the cap.
    g_saved_game_ctx->money = shop_money_cap - 100;
    shop_init(&s_work, 0, 0, nullptr, nullptr, 3);
    ASSERT_EQ(g_shop_entry_count, 3);
    EXPECT_EQ(g_shop_entries[0].id, shop_record_id);
    EXPECT_EQ(g_shop_entries[2].id, 9);
    EXPECT_EQ(g_shop_entries[2].count, 2);
    EXPECT_EQ(g_shop_entries[2].price, 40);
    open_windows();
    trade(1);
    EXPECT_EQ(g_saved_game_ctx->money, shop_money_cap);
    EXPECT_EQ(g_shop_entries[0].id, shop_sold_out);
    EXPECT_EQ(g_saved_game_ctx->items[0].name[0], 0);
    EXPECT_EQ(g_saved_game_ctx->items[1].name[0], 'b') << "records stay in place until the shop closes";
    // Away from the cap, the full price of the second sale shows: 2 * 40 = 80.
    g_saved_game_ctx->money = 0;
    g_shop_cursor = 2;
    trade(2);
    EXPECT_EQ(g_saved_game_ctx->money, 80u);
    EXPECT_EQ(g_saved_game_ctx->item_counts[9], 0);
    EXPECT_EQ(g_shop_entries[2].id, shop_sold_out);
    // The compaction happens in the cancel frame itself, before the windows have closed.
    frame(pad::cancel);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_saved_game_ctx->items[0].name), "b") << "compacted on leaving";
}

TEST_F(Shop, TheSellListStopsAtTheBufferRecordsFirst) {
    fill_records(SAVED_GAME_ITEMS);
    for (int id = 0; id < 256; ++id) g_saved_game_ctx->item_counts[id] = 1;
    shop_init(&s_work, 0, 0, nullptr, nullptr, 3);
    EXPECT_EQ(g_shop_entry_count, shop_entry_capacity);
    EXPECT_EQ(g_shop_entries[99].id, shop_record_id + 99);
    EXPECT_EQ(g_shop_entries[100].id, 0);
    EXPECT_EQ(g_shop_entries[shop_entry_capacity - 1].id, 235);
}

TEST_F(Shop, AnEmptyListTakesOnlyCancel) {
    buy({});
    open_windows();
    for (std::uint32_t key : {pad::confirm, pad::down, pad::r1, pad::right}) frame(key);
    EXPECT_EQ(g_shop_prompt_active, 0);
    EXPECT_EQ(g_shop_cursor, 0);
    EXPECT_EQ(count("sound 125"), 0);
    frame(pad::cancel);
    EXPECT_EQ(state(SHOP_WINDOW_LIST), SHOP_WINDOW_CLOSING);
}

TEST_F(Shop, TheListShowsTotalsAndTheHdRendererMayRefuseATextOrNumber) {
    world().hooks.menu_hd = true;
    // Only "item2" and "3" get an HD width. The other texts, such as "item3", are refused and must
    // arrive as plain text events.
    world().hooks.text_widths["item2"] = 40;
    world().hooks.text_widths["3"] = 8;
    g_saved_game_ctx->money = 20;
    buy({{2, 0, 9}, {3, 0, 25}});
    open_windows();
    frame(pad::right);
    frame(pad::right);
    world().events.clear();
    frame(0);
    const auto has = [](const std::string& e) { return count(e) == 1; };
    // The x of 60 is the centre 80, where "item3" is drawn, less half of the width 40.
    EXPECT_TRUE(has("hd text 60,12 w40 c4 item2"));
    EXPECT_TRUE(has("hd text 184,12 w8 c4 3")) << "the quantity";
    EXPECT_TRUE(has("number 27 208,2 a0 c5")) << "3 x 9 is more than the money: dim, and refused";
    EXPECT_TRUE(has("text 80,18 a2 c4 item3"));
    EXPECT_TRUE(has("number 25 208,18 a0 c5")) << "a line's price above the money is dim too";
    EXPECT_TRUE(has("text 172,2 a0 c4 ui12"));
}

TEST_F(Shop, DetailsOfAWeaponCompareItsPowerWithTheHeroWeapon) {
    g_saved_game_ctx->characters[0].equipment[0].derived.armor_values[0] = 42;
    s_records[0].info.category = 0;
    s_records[0].info.item_type = 2;
    s_records[0].info.material = 5;
    s_records[0].derived.armor_values[0] = 30;
    buy({{shop_record_id, 0, 1}});
    open_windows();
    world().events.clear();
    frame(0);
    EXPECT_EQ(count("text 150,2 a2 c4 item5 type2"), 1);
    EXPECT_EQ(count("number 30 112,18 a1 c4"), 1);
    EXPECT_EQ(count("text 112,18 a0 c4 (-12)"), 1);
    // The shop is not started again: the new power is read from the record on the next frame.
    // Equal powers show a plus sign.
    s_records[0].derived.armor_values[0] = 42;
    world().events.clear();
    frame(0);
    EXPECT_EQ(count("text 112,18 a0 c4 (+0)"), 1);
}

TEST_F(Shop, AMissingFrameOrAListPastTheBufferStopsTheField) {
    buy({});
    // Each exit runs in a child process, so the stop does not end the test program. The pattern is
    // a regular expression, hence the escaped brackets.
    EXPECT_EXIT(sov_native_shop_update(nullptr), testing::ExitedWithCode(3),
                "\\[sov-native\\] FIELD stopped: SHOP frame missing\n");
    // One entry more than the buffer holds; here the stop comes from shop_init, before any frame.
    std::vector<ShopEntry> lines(shop_entry_capacity + 1, ShopEntry{1, 0, 1});
    EXPECT_EXIT(buy(lines), testing::ExitedWithCode(3), "\\[sov-native\\] FIELD stopped: SHOP entry list invalid\n");
}

}  // namespace
