// The demo disc's texts set by the game's own typesetter in the disc's field font (each edition's
// program with its own disc): the rows of the pause menu's small windows fit inside them, the
// shop's labels end before the values drawn after them, and its prompts ask a question.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/ps1_memory.h"
#include "demodisc/demo_field.h"
#include "demodisc/demo_menu_pages.h"
#include "demodisc/demo_texts.h"
#include "field_text_fixture.h"
#include "libgpu.h"
#include "overlays/field/text/field_sprite_text.h"

namespace {

// Where the field's font lies in the console's memory once the game has streamed it.
constexpr std::size_t k_field_font = 0x784800;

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

TEST_F(DemoTextFit, TheRowsOfTheMenusWindowsFitInsideThem) {
    // The equipment, skill, compare and item windows are 112 wide and clip their rows to the 96
    // pixels inside the frame; each row is centred in them.
    constexpr int k_inside = 112 - 16;
    const std::vector<std::string> rows = demo_menu::menu_texts()[1];
    for (const int row : {63, 65, 66, 64, 67, 61, 62, 72, 73, 68, 69})
        EXPECT_LE(width(rows.at(static_cast<std::size_t>(row))), k_inside) << '"' << rows[row] << "\" (table 1 row " << row << ")";
}

TEST_F(DemoTextFit, TheMenusNodeLabelsAndPageHelpFitTheHelpLine) {
    // Text table 0: the nodes' labels and the help of the pages' choices, each drawn as the help
    // line centred on the 320-pixel screen.
    const std::vector<std::string> labels = demo_menu::menu_texts()[0];
    for (std::size_t n = 0; n < labels.size(); ++n)
        EXPECT_LE(width(labels[n]), 320) << '"' << labels[n] << "\" (table 0 entry " << n << ")";
}

TEST_F(DemoTextFit, TheShopsDetailLabelsEndBeforeTheirValues) {
    // The detail line's labels start at x 16: the instrument's power follows at x 66, the
    // armour's total at x 116 and the held count at x 112.
    const std::vector<std::string> words = demo_disc::demo_interface_words();
    struct Label {
        int entry, value_x;
    };
    for (const Label l : {Label{23, 66}, Label{22, 116}, Label{24, 112}})
        EXPECT_LT(16 + width(words.at(static_cast<std::size_t>(l.entry))), l.value_x) << '"' << words[l.entry] << '"';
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

}  // namespace
