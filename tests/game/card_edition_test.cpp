// What the disc edition changes on the card screens, checked on the recorded draw calls: the answer a
// prompt opens on, the slot labels, the list and detail columns, and CARDA's format prompt texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "card_screen_fixtures.h"
#include "carda_test_support.h"
#include "common/card_menu.h"
#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "overlays/field/records/saved_game_layout.h"

namespace {

using card_fakes::calls_starting;
using card_fakes::recorder;

bool has(const std::string& call) { return card_fakes::count(call) > 0; }
std::string n(std::int32_t v) { return std::to_string(v); }

constexpr std::size_t k_late_base = 144;

// Puts "J90" and "J91" where the NTSC-J disc finds texts 90 and 91: 144 bytes past their offsets.
void add_late_texts(std::vector<std::uint8_t>& table) {
    for (const std::int32_t k : {90, 91}) {
        std::uint16_t offset;
        std::memcpy(&offset, table.data() + 2 * k, sizeof offset);
        const std::string text = "J" + n(k);
        const std::size_t at = k_late_base + offset;
        if (table.size() < at + text.size() + 1) table.resize(at + text.size() + 1, 0);
        std::memcpy(table.data() + at, text.c_str(), text.size() + 1);
    }
}

class CardEditionTest : public CardMenuTest {};

// The NTSC-J disc opens a prompt on the proceeding answer, so an immediate confirm carries out the
// action; the NTSC-U disc opens it on the declining one. Cancel declines in both.
TEST_F(CardEditionTest, APromptOpensOnTheEditionsAnswer) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    t.program(&CardStepPrograms::card_info, {1, 2, 0});
    t.program(&CardStepPrograms::read_save, {30, 19, 20, 0});
    CardMenuElement& e = t->menu.elements[0];
    const auto open = [&] {
        card_fakes::install();
        e.draw = card_menu_draw_load_prompt;
        card_element_set_state(e, CARD_ELEMENT_OPEN, 0);
        card_menu_enable_choice_toggle(*t);
    };
    open();
    EXPECT_EQ(t->menu.choice_toggle, SOV_JP ? 0 : 1);
    g_pad_input = CARD_PAD_CONFIRM;
    e.draw(ot(), prim(), 0, 0);
    EXPECT_EQ(has("sound 126"), SOV_JP != 0) << "proceeds";
    EXPECT_EQ(has("sound 120"), SOV_JP == 0) << "declines";
    EXPECT_EQ(t->kit.step, SOV_JP ? t->programs.read_save.bytes : t->programs.card_info.bytes);

    open();
    g_pad_input = CARD_PAD_CANCEL;
    e.draw(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("sound 120"));
    EXPECT_EQ(t->kit.step, t->programs.card_info.bytes);
}

TEST_F(CardEditionTest, SlotLabelsCentreTheirTextInTheEditionsWidth) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    const std::int32_t half = SOV_JP ? 56 : 64;
    t->kit.slot = 1;
    card_menu_draw_card_slot0_label(ot(), prim(), 3, 0);
    EXPECT_TRUE(has("text 4 " + n(half - 3) + " 0 2 C6"));
    const auto* dim = reinterpret_cast<const TILE*>(prim());
    EXPECT_EQ(dim->w, SOV_JP ? 112 : 128) << "the slot not selected is dimmed";
    EXPECT_EQ(dim->h, 16);
    EXPECT_EQ(dim->x0, -3);
    recorder().cards_on = 1;
    card_menu_draw_card_slot1_label(ot(), prim(), 0, 0);
    EXPECT_TRUE(has("hd text " + n(half) + " 11 2 1 C7"));
}

TEST_F(CardEditionTest, EntryRowsPutTheSaveNumberAndRankMarkInTheEditionsColumns) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    t.rows({"BASLUS-0472900001", "BASLUS-0472900002"});
    t.rank_first_rows();
    card_menu_draw_entry_list(ot(), prim(), 0, 0);
    const std::int32_t rank_x = SOV_JP ? 204 : 192;
    EXPECT_TRUE(has("text 4 " + n(rank_x) + " 1 0 C28"));
    EXPECT_TRUE(has("text 4 " + n(rank_x) + " 15 0 C27"));
    EXPECT_TRUE(has("number 2 4 " + n(SOV_JP ? 148 : 134) + " 15"));
}

// Play time 3:05 and the name and location lines, at x 8 and y 20.
TEST_F(CardEditionTest, DetailLinesSitInTheEditionsColumns) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    std::vector<std::uint8_t> game(sizeof(SavedGameLayout), 0);
    const std::uint32_t frames = 3 * 216000 + 5 * 3600;
    std::memcpy(game.data() + offsetof(SavedGameLayout, play_time), &frames, sizeof frames);
    std::memcpy(game.data() + offsetof(SavedGameLayout, summary_name), "HERO", 4);
    const std::uint8_t location[] = "SHORE";
    card_menu_draw_save_summary(*t, game.data(), prim(), ot(), 8, 20, 4, location);
    struct Column {
        const char* call;
        std::int32_t sov, jp;
    };
    const Column columns[] = {
        {"number 3 4 %d 20", 112, 100},  // hours
        {"text 4 %d 20 0 U25", 111, 100},  // the separator starts with the hours on the NTSC-J disc
        {"number 0 4 %d 20", 125, 120},  // the leading zero of minutes 0 to 9
        {"number 5 4 %d 20", 133, 130},  // minutes
        {"text 4 %d 36 0 HERO", 84, 80},
        {"text 4 %d 52 0 SHORE", 84, 80},
    };
    for (const Column& c : columns) {
        char call[64];
        std::snprintf(call, sizeof call, c.call, 8 + (SOV_JP ? c.jp : c.sov));
        EXPECT_TRUE(has(call)) << call;
    }
}

// The save's name is drawn by the field's text drawer: a name whose last byte is a code with an
// operand takes the terminator as that operand and must still stop inside the name's copy (the
// address sanitizer sees a read past it).
TEST(CardSaveSummaryTest, ANameEndingInACodeStopsInsideItsCopy) {
    TestScreen t(CARD_SCREEN_CONTINUE);
    std::vector<std::uint8_t> game(sizeof(SavedGameLayout), 0);
    std::uint8_t* name = game.data() + offsetof(SavedGameLayout, summary_name);
    for (const std::uint8_t code : {0x0B, 0x12}) {
        std::memset(name, 'A', sizeof SavedGameLayout::summary_name);
        name[sizeof SavedGameLayout::summary_name - 1] = code;
        auto render = make_render();
        const std::uint8_t location[] = "SHORE";
        std::uint8_t* end = card_menu_draw_save_summary(*t, game.data(), render->primitive_arena,
                                                         reinterpret_cast<u_long*>(render->ordering_table), 8, 20, 4,
                                                         location);
        EXPECT_GT(end, render->primitive_arena) << int{code};
    }
}

TEST_F(CardEditionTest, ATextAddressedFromAByteIsCheckedAgainstTheTablesSize) {
    std::vector<std::uint8_t> table = make_text_table('C');
    add_late_texts(table);
    const CardTextTable own{table.data(), table.size()};
    const auto as_is = [](const void* t) { return t; };
    EXPECT_STREQ(reinterpret_cast<const char*>(card_menu_text(own, as_is, 90, 144)), "J90");
    EXPECT_STREQ(reinterpret_cast<const char*>(card_menu_text(own, as_is, 90)), "C90");
    const auto last = static_cast<std::uint16_t>(table.size() - 145);
    std::memcpy(table.data() + 2 * 90, &last, sizeof last);
    EXPECT_EQ(card_menu_text(own, as_is, 90, 144), table.data() + table.size() - 1);
    // A code whose operand is the table's last byte takes the terminator along: the text has no end.
    table[table.size() - 2] = 0x0B;
    const auto code = static_cast<std::uint16_t>(table.size() - 146);
    std::memcpy(table.data() + 2 * 90, &code, sizeof code);
    const std::uint8_t* cut = card_menu_text(own, as_is, 90, 144);
    EXPECT_TRUE(cut < table.data() || cut >= table.data() + table.size()) << "a code's operand is no terminator";
    const auto past = static_cast<std::uint16_t>(table.size() - 144);
    std::memcpy(table.data() + 2 * 90, &past, sizeof past);
    const std::uint8_t* empty = card_menu_text(own, as_is, 90, 144);
    EXPECT_TRUE(empty < table.data() || empty >= table.data() + table.size()) << "not read past the table";
    EXPECT_EQ(empty[0], 0);
}

class CardaEditionTest : public CardaScreenTest {
protected:
    void SetUp() override {
        CardaScreenTest::SetUp();
        add_late_texts(texts_);
    }
    std::vector<std::string> prompt_lines() {
        card_fakes::recorder().calls.clear();
        g_pad_input = 0;
        carda_draw_format_prompt(reinterpret_cast<u_long*>(render_->ordering_table), render_->primitive_arena, 0, 0);
        std::vector<std::string> lines;
        for (const std::string& y : {"0", "14", "28"}) {
            const auto at = calls_starting("text 4 144 " + y + " 2 ");
            lines.push_back(at.empty() ? "" : at.front().substr(std::strlen("text 4 144 ") + y.size() + 3));
        }
        return lines;
    }
};

TEST_F(CardaEditionTest, TheFormatPromptTakesItsLinesFromTheEditionsTexts) {
    begin(0);
    const std::vector<std::string> list_mode = prompt_lines();
    if (SOV_JP)
        EXPECT_EQ(list_mode, (std::vector<std::string>{"C17", "J90", "J91"}));
    else
        EXPECT_EQ(list_mode, (std::vector<std::string>{"C90", "", "C19"}));
    begin(2);
    const std::vector<std::string> pet_mode = prompt_lines();
    if (SOV_JP)
        EXPECT_EQ(pet_mode, (std::vector<std::string>{"C62", "J90", "J91"}));
    else
        EXPECT_EQ(pet_mode, (std::vector<std::string>{"C62", "C18", "C19"}));
}

TEST_F(CardaEditionTest, TheSlotLabelsSitInTheEditionsPlaces) {
    struct Case {
        std::int32_t mode, first, second, y;
    };
    for (const Case c : {Case{0, 3, 4, 30}, Case{2, 2, 3, 58}}) {
        SCOPED_TRACE(c.mode);
        begin(c.mode);
        const CardMenuElement& slot0 = screen().menu.elements[c.first];
        const CardMenuElement& slot1 = screen().menu.elements[c.second];
        EXPECT_EQ(card_element_x(slot0), SOV_JP ? 44 : 28);
        EXPECT_EQ(card_element_x(slot1), 164);
        for (const CardMenuElement* e : {&slot0, &slot1}) {
            EXPECT_EQ(card_element_y(*e), c.y);
            EXPECT_EQ(card_element_width(*e), SOV_JP ? 112 : 128);
            EXPECT_EQ(card_element_height(*e), 16);
        }
    }
}

}  // namespace
