// The demo disc's texts set by the game's own typesetter in the disc's field font (each edition's
// program with its own disc), at the places their screens draw them: the rows of the pause menu's
// small windows fit inside them right of the hand cursor, the weapon's attributes keep apart in
// their columns, the shop's labels end before the values drawn after them and its prompts ask a
// question, and the card screens' row texts keep apart from the save number and each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/ps1_memory.h"
#include "demodisc/demo_field.h"
#include "demodisc/demo_menu.h"
#include "demodisc/demo_menu_pages.h"
#include "demodisc/demo_save.h"
#include "demodisc/demo_texts.h"
#include "field_text_fixture.h"
#include "libgpu.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/menu/menu_image_tables.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_field;

namespace {

// Where the field's font lies in the console's memory once the game has streamed it.
constexpr std::size_t k_field_font = 0x784800;

// What keeps two texts of a line apart: a space of the NTSC-U font (4 pixels); the Japanese font's
// 12-pixel cells already leave 7 blank pixels after each letter, so a word needs 8 more to stand
// apart from the next. Before a number (whose digits the Japanese font sets in 8-pixel cells) 4
// pixels do on both discs.
constexpr int k_word_gap = SOV_JP ? 8 : 4;
constexpr int k_number_gap = 4;

// Text n of a table of 16-bit offsets from its start, as a screen's image holds it.
std::string table_text(TestUnitImage& image, const char* global, int n) {
    const std::uint8_t* table = image.at(global);
    std::uint16_t at;
    std::memcpy(&at, table + 2 * n, 2);
    return reinterpret_cast<const char*>(table + at);
}

// How far right of where the menu draws its hand cursor the hand covers: the rightmost opaque
// texel of the hand's icon in the menu picture (a TIM: its palette block, then its block of 4-bit
// texels, two a byte, low nibble first), and its shadow drawn 2 pixels right of it.
int hand_reach(TestUnitImage& menu) {
    const std::uint8_t hand = *menu.at("g_menu_cursor_icon_ids");
    const std::uint8_t* def = menu.at("g_menu_icon_sprite_defs", 4u * hand);
    const std::uint8_t* tim = menu.at("g_menu_tim");
    const auto u32_at = [](const std::uint8_t* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    const std::uint8_t* block = tim + 8 + ((u32_at(tim + 4) & 8) != 0 ? u32_at(tim + 8) : 0);
    std::uint16_t words_per_row;
    std::memcpy(&words_per_row, block + 8, 2);
    const std::uint8_t* texels = block + 12;
    int rightmost = -1;
    for (int y = def[1]; y < def[1] + def[3]; ++y)
        for (int x = def[0]; x < def[0] + def[2]; ++x) {
            const std::uint8_t pair = texels[static_cast<std::size_t>(y) * 2 * words_per_row + static_cast<std::size_t>(x / 2)];
            if (((x % 2 == 0 ? pair : pair >> 4) & 15) != 0) rightmost = std::max(rightmost, x - def[0]);
        }
    constexpr int k_shadow_offset = 2;
    return rightmost + 1 + k_shadow_offset;
}

class DemoTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        text_test::reset();
        const std::vector<std::uint8_t> font = demo_field::field_font(SOV_JP != 0);
        std::memcpy(sov_native_ram + k_field_font, font.data(), font.size());
    }
    // The width the typesetter gives `text` in pixels.
    static int width(const std::string& text) {
        field_text_reset_scratch();
        std::vector<std::uint8_t> sprites(64 * sizeof(SPRT));
        std::int32_t w = 0;
        field_text_build_measured_sprites(sprites.data(), reinterpret_cast<const std::uint8_t*>(text.c_str()), 0, &w);
        return w;
    }
};

TEST_F(DemoTextFit, TheRowsOfTheMenusWindowsStartRightOfTheHandAndEndInsideThem) {
    // The skill, equipment, compare and item windows are 112 wide; their rows are centred on x 48
    // of the 96 pixels inside the frame, and the hand cursor stands at x 4 of the row under it: a
    // row starts where the hand's picture and its shadow end.
    TestUnitImage menu = demo_menu::menu_unit_image();
    const int hand_right = 4 + hand_reach(menu);
    constexpr int k_inside = 112 - 16, k_centre = 48;
    const std::vector<std::string> rows = demo_menu::menu_texts()[1];
    struct Window {
        const char* name;
        std::vector<int> rows;
    };
    for (const Window& w : {Window{"skill", {61, 62, 67, 64}}, Window{"equipment", {63, 65, 66, 64, 67}},
                            Window{"compare", {72, 73}}, Window{"item", {68, 69}}})
        for (const int row : w.rows) {
            const std::string& text = rows.at(static_cast<std::size_t>(row));
            const int left = k_centre - width(text) / 2;
            SCOPED_TRACE(std::string(w.name) + " window: \"" + text + "\" (table 1 row " + std::to_string(row) + ")");
            EXPECT_GE(left, hand_right) << "under the hand";
            EXPECT_LE(left + width(text), k_inside);
        }
}

TEST_F(DemoTextFit, TheRowsOfTheMenusListWindowsAndPagesStartRightOfTheHand) {
    // The scroll lists draw the hand at x 4 of the list and their rows' first pictures or texts at
    // fixed places: the bag's names, the abilities' and the techniques' at 16, the diary's and the
    // artifacts' icons at 16 (their names at 32), the inventory lists' icons at 16 (names at 34).
    // Each row starts where the hand and its shadow end. The first row each list shows on this
    // disc names the row in the trace.
    TestUnitImage menu = demo_menu::menu_unit_image();
    const int reach = hand_reach(menu);
    const std::vector<std::vector<std::string>> t = demo_menu::menu_texts();
    struct List {
        const char* name;
        std::string first_row;
        int row_left;
    };
    const List lists[] = {{"item bag", t[11].at(1), 16},         {"abilities", t[3].at(0), 16},
                          {"techniques", t[7].at(0), 16},        {"diary (its icon)", t[26].at(0), 16},
                          {"artifacts (their icon)", t[5].at(0), 16}, {"weapons and armour (their icon)", t[25].at(0), 16}};
    constexpr int k_list_hand_x = 4;
    for (const List& l : lists)
        EXPECT_GE(l.row_left, k_list_hand_x + reach) << l.name << ": \"" << l.first_row << "\" under the hand";

    // A page's hand points from the item the cursor rests on (type 5, a party slot, or 15, an
    // action), drawn at that item's x; what the page shows on the same row right of it (left-aligned
    // texts, numbers and records, and icons) starts right of the hand.
    const std::uint32_t items_base = menu.address("g_menu_default_content_items", 0);
    constexpr int k_content_indexes = 44, k_item_bytes = 8;
    for (int index = 0; index < k_content_indexes; ++index) {
        std::uint32_t table;
        std::memcpy(&table, menu.at("g_menu_content_table", 4u * static_cast<std::uint32_t>(index)), 4);
        if (table < items_base) continue;
        const std::uint8_t group = *menu.at(sov_unit_menu_table_menu_content_group_ids, static_cast<std::uint32_t>(index));
        const int count = *menu.at("g_menu_content_item_counts", group);
        struct Placed {
            int x, y, type, align;
        };
        std::vector<Placed> items;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* item = menu.at("g_menu_default_content_items", table - items_base + static_cast<std::uint32_t>(k_item_bytes * i));
            const int packed = item[0] | item[1] << 8;
            items.push_back({packed & 0x1FF, item[2], packed >> 12, packed >> 9 & 7});
        }
        for (const Placed& cursor : items) {
            if (cursor.type != 5 && cursor.type != 15) continue;
            for (const Placed& shown : items) {
                const bool drawn_from_x = shown.type == 2 || ((shown.type == 1 || shown.type == 3 || shown.type == 4) && shown.align == 0);
                if (&shown == &cursor || shown.y != cursor.y || shown.x <= cursor.x || !drawn_from_x) continue;
                EXPECT_GE(shown.x, cursor.x + reach) << "content index " << index << ": the item at (" << shown.x << ", "
                                                     << shown.y << ") under the hand pointing from x " << cursor.x;
            }
        }
    }
}

TEST_F(DemoTextFit, TheMenusNodeLabelsAndPageHelpFitTheHelpLine) {
    // Text table 0: the nodes' labels and the help of the pages' choices, each drawn as the help
    // line centred on the 320-pixel screen.
    const std::vector<std::string> labels = demo_menu::menu_texts()[0];
    for (std::size_t n = 0; n < labels.size(); ++n)
        EXPECT_LE(width(labels[n]), 320) << '"' << labels[n] << "\" (table 0 entry " << n << ")";
}

TEST_F(DemoTextFit, TheWeaponsAttributesKeepApartInTheirColumns) {
    // The weapon details page shows the weapon's three attributes (table 24) at x 104, 168 and 232.
    const std::vector<std::string> attributes = demo_menu::menu_texts()[24];
    for (std::size_t n = 1; n < attributes.size(); ++n) {
        EXPECT_LE(width(attributes[n]) + k_word_gap, 168 - 104) << '"' << attributes[n] << '"';
        EXPECT_LE(232 + width(attributes[n]), 320) << '"' << attributes[n] << '"';
    }
}

TEST_F(DemoTextFit, TheShopsDetailLabelsEndBeforeTheirValues) {
    // The detail line's labels start at x 16, the values after them at the edition's columns: the
    // instrument's power left-aligned at 66 (48 on the Japanese disc), the armour's total at 116
    // (96), the held count at 112, and the weapon's power (up to three digits) right-aligned at 112
    // (96).
    TestUnitImage field(sov_unit_field);
    field.bytes = demo_field::field_image(SOV_JP != 0);
    struct Label {
        int entry, value_left;
    };
    const int power_left = (SOV_JP ? 96 : 112) - width("999");
    for (const Label l : {Label{23, SOV_JP ? 48 : 66}, Label{22, SOV_JP ? 96 : 116}, Label{24, 112}, Label{21, power_left}}) {
        const std::string label = table_text(field, "g_field_ui_text_table", l.entry);
        EXPECT_LE(16 + width(label) + (l.entry == 21 ? k_number_gap : k_word_gap), l.value_left)
            << '"' << label << "\" (interface word " << l.entry << ")";
    }
}

TEST_F(DemoTextFit, TheShopsPromptsAskAQuestionThatFitsAboveYesAndNo) {
    const std::string question = demo_disc::demo_interface_words().at(26);
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question.back(), '?');
    int letters = 0;
    for (const char c : question) letters += std::isalpha(static_cast<unsigned char>(c)) != 0;
    EXPECT_GE(letters, 2) << '"' << question << "\" asks nothing";
    // The prompt is 192 wide and centres the question in the 176 pixels inside its frame.
    EXPECT_LE(width(question), 192 - 16);
}

TEST_F(DemoTextFit, TheCardScreensRowsKeepTheirTextsApart) {
    // A save's row: its kind at the list's left edge, the number label (card text 23) at 112 and the
    // save's number (one digit: a card holds seven saves of two blocks) at 134 (148 on the Japanese
    // disc), right-aligned on the continue screen and left-aligned on the save screen. The continue
    // screen's row then has the newest or oldest mark (texts 27, 28) at 194 (204) and the cleared
    // mark (text 88) at 248, inside the clip 2 pixels in from the 264-pixel list's right edge.
    constexpr int k_number_x = SOV_JP ? 148 : 134, k_rank_x = SOV_JP ? 204 : 194;
    TestUnitImage cload = demo_disc::demo_cload_image(), carda = demo_disc::demo_carda_image();
    const auto text = [&](TestUnitImage& image, int n) {
        return table_text(image, &image == &cload ? "g_card_menu_text_table" : "g_carda_text_checking_card", n);
    };
    for (TestUnitImage* image : {&cload, &carda}) {
        const bool continuing = image == &cload;
        SCOPED_TRACE(continuing ? "continue screen" : "save screen");
        const std::string kind = text(*image, 3), label = text(*image, 23);
        EXPECT_LE((continuing ? 0 : 1) + width(kind) + k_word_gap, 112) << '"' << kind << "\" runs into \"" << label << '"';
        for (int number = 1; number <= 9; ++number) {
            const int number_left = continuing ? k_number_x - width(std::to_string(number)) : k_number_x;
            EXPECT_LE(112 + width(label) + k_number_gap, number_left) << '"' << label << "\" runs into " << number;
        }
        if (!continuing) continue;
        EXPECT_GE(k_rank_x, k_number_x + k_number_gap);
        for (const int mark : {27, 28})
            EXPECT_LE(k_rank_x + width(text(*image, mark)) + k_word_gap, 248) << '"' << text(*image, mark) << '"';
        EXPECT_LE(248 + width(text(*image, 88)), 264 - 2) << '"' << text(*image, 88) << '"';
    }
}

}  // namespace
