// The edition's markup in the game's text encoding: every rule byte for byte, the room rule at
// every size, and the reads that must stay inside the text.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "main/main_globals.h"
#include "remaster/revised_text_fixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using remaster_test::FontLetter;

// A Japanese font holding the kana of the button words, × and 山 (boxes empty: only the codes
// matter here).
Bytes japanese_font() {
    // What the font lacks matters as much as what it holds: ○, △, Ａ, Ｂ, é and _ are absent, so the
    // Japanese cases can show which code such characters fall back to.
    std::vector<FontLetter> letters;
    for (const char* key : {"ボ", "タ", "ン", "は", "い", "え", "×", "山"}) letters.push_back({key, 0, 0, 0, 0, 0, 52});
    return remaster_test::a8_font({{1, 1, {0}}}, letters);
}

// The extended glyph escape of wide glyph `index`.
Bytes escape(int index) {
    // The glyph code is split into a high part and its low 7 bits, the latter with the top bit
    // set. Index 0 is 4096 = 32 * 128 + 0, giving 1F 20 80; index 1 gives 1F 20 81, and index 128
    // would give 1F 21 80.
    const int g = 4096 + index;
    return {0x1F, std::uint8_t(g / 128), std::uint8_t(0x80 | (g & 0x7F))};
}

// The left side is taken by value, so a chain such as escape(0) + escape(1) + Bytes{0} builds up a
// row's expected bytes without changing its parts.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The terminator is left out; rows add Bytes{0} themselves where the game text ends with one.
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

class RemasterTextConvert : public remaster_test::RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        files()[remaster_test::font_path("jp")] = japanese_font();
        // This global outlives a test, and WordChoiceFollowsTheHeroTemplate leaves it at 2. The
        // <MFN_...> tags read it, so it has to start from a known value.
        g_saved_game.layout.words[127] = 0;
    }

    // The converted bytes, or nullopt when the conversion fails.
    static std::optional<Bytes> convert(const char* s, int room = 256) {
        // Eight guard bytes follow the room, and the converter is told of the room alone. With
        // room 0 the buffer is nothing but guard.
        Bytes out(std::size_t(room) + 8, 0xAA);
        const int n = remaster_text_convert(s, out.data(), room);
        // The guard is checked before the result is looked at, because a conversion that fails for
        // want of room mustn't write past it either.
        for (std::size_t i = std::size_t(room); i < out.size(); ++i) EXPECT_EQ(out[i], 0xAA) << "guard " << i;
        if (n < 0) return std::nullopt;
        // The returned length includes the closing byte, so an empty text gives one byte and not
        // none.
        return Bytes(out.begin(), out.begin() + n);
    }
};

// An empty `game` means that the markup must be refused as a whole, which is different from
// Bytes{0}, a successful conversion to an empty text.
struct Case {
    const char* what;
    const char* markup;
    std::optional<Bytes> game;
};

void check(const Case& c, std::optional<Bytes> got) {
    SCOPED_TRACE(c.what);
    // A fatal assertion leaves only this function, so the calling loop still runs the remaining
    // cases. Past it, both sides hold a value or neither does, and testing `got` is enough to read
    // `c.game` as well.
    ASSERT_EQ(got.has_value(), c.game.has_value());
    if (got) {
        EXPECT_EQ(*got, *c.game);
    }
}

TEST_F(RemasterTextConvert, LatinMarkup) {
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_ENGLISH), 1);
    // Expected bytes include the end: 0x00, or a lone 0x06 when the text finishes on ◆. A run of
    // line feeds becomes one 0x01, and none is written at the end of the text, after a clear or
    // page mark, or before a pause. Some values are worked out: ☆3 gives 3 * 25 = 75, <SPACE_Z_2>
    // gives 4 because a full-width space counts as two, and <color_-1> keeps the low byte, 0xFF.
    const Case cases[] = {
        {"empty", "", Bytes{0}},
        {"ends on the end mark", "A◆", Bytes{'A', 0x06}},
        {"stops at the down triangle", "A▼B", Bytes{'A', 0}},
        {"a run of line feeds", "a\n\n\nb", Bytes{'a', 0x01, 'b', 0}},
        {"trailing line feeds", "a\n\n", Bytes{'a', 0}},
        {"line feed after a clear", "■\nb", Bytes{0x04, 'b', 0}},
        {"line feed before a pause", "a\n▽", Bytes{'a', 0x02, 0}},
        {"leading line feed", "\na", Bytes{0x01, 'a', 0}},
        {"overlong line feed joins the run", "a\n\xC0\nb", Bytes{'a', 0x01, 'b', 0}},
        {"overlong line feed after a page mark", "◆\n\xC0\n", Bytes{0x06}},
        {"line feed after a tag", "<color_1>\na", Bytes{0x10, 1, 0x01, 'a', 0}},
        {"delay", "☆3", Bytes{0x0D, 75, 0}},
        {"delay without its digit", "☆x", std::nullopt},
        {"delay at the end", "a☆", std::nullopt},
        {"delay with zero", "☆0", std::nullopt},
        {"colour", "<color_12>", Bytes{0x10, 12, 0}},
        {"colour with a blank before the number", "<color_ 12>", Bytes{0x10, 12, 0}},
        {"colour with a blank before '>'", "<color_12 >", std::nullopt},
        {"negative colour", "<color_-1>", Bytes{0x10, 0xFF, 0}},
        {"colour without a number", "<color_>", std::nullopt},
        {"default colour", "<color_clear>", Bytes{0x11, 0}},
        {"half-width 3 is an indent", "<SPACE_H_3>", Bytes{0x13, 0}},
        {"half-width spaces", "<SPACE_H_5>", Bytes{0x0B, 5, 0}},
        {"full-width spaces", "<SPACE_Z_2>", Bytes{0x0B, 4, 0}},
        {"full-width 0", "<SPACE_Z_0>", std::nullopt},
        {"full-width 100", "<SPACE_Z_100>", std::nullopt},
        {"wide tag", "<WIDE>", Bytes{0}},
        {"wide tag with a body", "<WIDE_2>x", Bytes{'x', 0}},
        {"unknown tag", "<font>", std::nullopt},
        {"tag without '>'", "a<btn_menu", std::nullopt},
        {"menu button", "<btn_menu>", text("START") + Bytes{0}},
        {"cancel button", "<btn_cancel>", Bytes{0xE0, 0}},
        {"skill button", "<btn_skill_4>", Bytes{'R', '2', 0}},
        {"button with a tail", "<btn_menu_x>", std::nullopt},
        {"second-form word choice", "<SP1_he/she>", text("she") + Bytes{0}},
        {"word choice without '/'", "<MFN_he>", std::nullopt},
        {"second form without '/'", "<SP2_he>", std::nullopt},
        {"word choice with a tag character", "<SP1_a/{>", std::nullopt},
        {"party name", "【名前２】", Bytes{0x0E, 2, 0}},
        {"family name", "【名字０】", Bytes{0x0E, 0, 0}},
        {"hero", "【主人公】", Bytes{0x0E, 0x0F, 0}},
        {"speaker", "【ＮＰＣ】", Bytes{0x0E, 0x0E, 0}},
        {"day", "【曜日】", Bytes{0x0E, 0x0C, 0}},
        {"number", "【数字】", Bytes{0x0F, 0}},
        {"unknown placeholder", "【名前５】", std::nullopt},
        {"indent before a choice", "~◎", Bytes{0x13, 0x07, 0}},
        {"tilde", "~a", Bytes{'~', 'a', 0}},
        {"control symbols", "↓∀▲●★", Bytes{0x01, 0x13, 0x03, 0x05, 0x0C, 0}},
        {"quotes and dashes", "“a” ‘b’ –‐", Bytes{0x7F, 'a', 0x22, ' ', 0x27, 'b', 0x27, ' ', 0x2D, 0x2D, 0}},
        {"icons", "♪○×△□♥", Bytes{0xE5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0}},
        {"spelt-out signs", "©—…", text("(c)--...") + Bytes{0}},
        {"low line and ideographic space", "_　", Bytes{0x20, 0x20, 0}},
        {"composed letter", "é", Bytes{0x19, 5, 0}},
        {"last composed letter", "↑", Bytes{0x19, 61, 0}},
        {"full-width letter", "Ａ", Bytes{'A', 0}},
        {"full-width brace", "｛", std::nullopt},
        {"brace", "{", std::nullopt},
        {"control character", "a\tb", std::nullopt},
        {"Japanese in a Latin language", "山", std::nullopt},
        {"four-byte form", "\xF0\x9F\x98\x80", std::nullopt},
        {"kept platform", "[ps4]A\n[pc]B\n", Bytes{'A', 0}},
        {"kept platform after another", "[pc]B\n[ps4]A", Bytes{'A', 0}},
        {"platform sections mid-line", "x[switch]y[ps4]z", Bytes{'x', 'z', 0}},
        {"platform line in a text", "a\n[pc]b\nc", Bytes{'a', 0x01, 'c', 0}},
    };
    // One opening serves all the rows: the Latin codes are fixed, unlike the wide glyph numbers,
    // which depend on what was converted before.
    for (const Case& c : cases) check(c, convert(c.markup));
}

TEST_F(RemasterTextConvert, WordChoiceFollowsTheHeroTemplate) {
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_ENGLISH), 1);
    EXPECT_EQ(convert("<MFN_he/she>"), text("he") + Bytes{0});
    // Only the <MFN_...> choice follows this word. <SP1_...> gives the second form here and also
    // in the LatinMarkup table, where the word is 0.
    g_saved_game.layout.words[127] = 1;
    EXPECT_EQ(convert("<MFN_he/she>"), text("she") + Bytes{0});
    EXPECT_EQ(convert("<SP1_he/she>"), text("she") + Bytes{0});
    // With 2 the first form is back, so picking the second form for any non-zero value would be
    // wrong.
    g_saved_game.layout.words[127] = 2;
    EXPECT_EQ(convert("<MFN_he/she>"), text("he") + Bytes{0});
}

// Wide glyph codes count from 4096 in the order characters are first met, so each case starts
// with empty caches.
TEST_F(RemasterTextConvert, JapaneseButtonsAndGlyphs) {
    // A button word next to a sign turns it into a button code, and the codes differ from the
    // plain ones: × gives 0xE0 and ○ gives 0xE1, the reverse of the Latin table, and △ gives 0xE3
    // instead of 0xE2. Such a sign uses up no glyph, so ボ, タ and ン are 0, 1 and 2 after ×. In いいえ△
    // the second い reuses number 0, which leaves 1 for え.
    const Case cases[] = {
        {"× before ボタン", "×ボタン", Bytes{0xE0} + escape(0) + escape(1) + escape(2) + Bytes{0}},
        {"○ after はい", "はい○", escape(0) + escape(1) + Bytes{0xE1, 0}},
        {"△ after いいえ", "いいえ△", escape(0) + escape(0) + escape(1) + Bytes{0xE3, 0}},
        {"× alone is the font's", "×", escape(0) + Bytes{0}},
        {"○ alone, not in the font", "○", Bytes{0xE0, 0}},
        {"full-width letters the font lacks", "ＡＢ", Bytes{'A', 'B', 0}},
        {"ASCII stays ASCII", "a山", Bytes{'a'} + escape(0) + Bytes{0}},
        {"composed letter the font lacks", "é", Bytes{0x19, 5, 0}},
        {"low line", "_", Bytes{0x20, 0}},
    };
    for (const Case& c : cases) {
        // Without the reset, は in the second row would be numbered after the ボ, タ and ン of the
        // first and come out as 3 instead of 0.
        sov_remaster_text_reset();
        ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_JAPANESE), 1);
        check(c, convert(c.markup));
    }
}

TEST_F(RemasterTextConvert, ReadsStayInsideTheText) {
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_JAPANESE), 1);
    // "はい" right before the text's start is not looked at: × stays the font's glyph.
    const char spoken[] = "はい×";
    // Each kana takes three bytes in UTF-8, so adding 6 makes × the first character of the text,
    // with the button word still in memory before it.
    EXPECT_EQ(convert(spoken + 6), escape(0) + Bytes{0});
    // A lead byte right before the terminator is no character, whatever follows the terminator.
    const char cut_kana[] = "\xE3\x81\0\x82";
    // The array keeps the 0x82 behind its embedded zero. A decoder that took three bytes on the
    // word of the lead byte alone would read over the end of the text.
    EXPECT_EQ(convert(cut_kana), std::nullopt);
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_ENGLISH), 1);
    const char cut_letter[] = "\xC3\0\xA9";
    // The two-byte counterpart: without the zero between them these bytes are é, which English
    // accepts, so the refusal comes from the terminator.
    EXPECT_EQ(convert(cut_letter), std::nullopt);
}

TEST_F(RemasterTextConvert, NothingLandsPastTheRoom) {
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_JAPANESE), 1);
    const char* texts[] = {"", "A◆", "<btn_menu>\n【名前２】", "é山×ボタン", "☆3a\n\nb▼c", "<SP1_a/bcd>"};
    for (const char* s : texts) {
        SCOPED_TRACE(s);
        // The caches aren't reset between rooms. A character keeps the number it got when first
        // met, so every retry can be compared with `full` byte for byte.
        const std::optional<Bytes> full = convert(s);
        // This has to stop the test, as the next line reads the last byte of a value that must
        // exist.
        ASSERT_TRUE(full);
        const bool ends_open = full->back() == 0x00;
        // Starts at 0, where not even the empty text fits, and runs a little past the full size to
        // show that spare room changes nothing.
        for (int room = 0; room <= int(full->size()) + 2; ++room) {
            SCOPED_TRACE(room);
            const std::optional<Bytes> got = convert(s, room);
            // Only the terminator may take the last byte; a text that doesn't fit fails whole.
            const int needed = int(full->size()) + (ends_open ? 0 : 1);
            // "A◆" converts to two bytes but needs three: its 0x06 may not sit in the last byte,
            // so room 2 fails and room 3 gives both bytes. A text ending in 0x00 needs just its
            // own size.
            if (room < needed) {
                EXPECT_EQ(got, std::nullopt);
            } else {
                EXPECT_EQ(got, full);
            }
        }
    }
}

TEST_F(RemasterTextConvert, PlatformVariantsInTheirRoom) {
    char out[16];
    const char* plain = "no tags here";
    // This compares pointers: a text without platform tags is handed back as it is, so a buffer
    // with no room at all is enough.
    EXPECT_EQ(remaster_text_one_platform(plain, out, 0), plain);
    const char* tagged = "a[ps4]bc\n[pc]d";
    EXPECT_STREQ(remaster_text_one_platform(tagged, out, sizeof out), "abc\n");
    for (std::size_t room = 0; room <= 6; ++room) {
        std::memset(out, 0x55, sizeof out);
        const char* kept = remaster_text_one_platform(tagged, out, room);
        // "abc\n" is four characters and a terminator, so rooms 0 to 4 return null and 5 is the
        // first that works.
        EXPECT_EQ(kept != nullptr, room >= 5) << room;
        // The fill must survive past the room in the failing rounds too, not just when the text
        // fits.
        for (std::size_t i = room; i < sizeof out; ++i) EXPECT_EQ(out[i], 0x55) << room;
    }
    // The converter's own buffer holds 4,096 bytes with the terminator.
    const std::string long_text = "[ps4]" + std::string(4095, 'a');
    // Twice the converter's own limit, so that the failure below can't come from the output room.
    // The [ps4] tag makes the text go through that inner buffer: 4,095 letters and the terminator
    // fill it exactly, and one letter more fails.
    Bytes big(8192);
    EXPECT_EQ(remaster_text_convert(long_text.c_str(), big.data(), int(big.size())), 4096);
    EXPECT_EQ(remaster_text_convert((long_text + "a").c_str(), big.data(), int(big.size())), -1);
}

TEST_F(RemasterTextConvert, ContainerPerLanguage) {
    // The fixture alone opens nothing; a language is active only after a successful open.
    EXPECT_EQ(remaster_text_active(), 0);
    EXPECT_EQ(remaster_text_open(SOV_REMASTER_TEXT_GERMAN), 1);
    // The read count shows where an answer came from: opening the language that is already open
    // must succeed without touching the files.
    const int reads = memory_.reads;
    EXPECT_EQ(remaster_text_open(SOV_REMASTER_TEXT_GERMAN), 1);
    EXPECT_EQ(memory_.reads.load(), reads);

    // A missing or broken container fails silently and isn't read again until the language changes.
    files().erase(remaster_test::container_path(SOV_REMASTER_TEXT_FRENCH));
    // The bytes begin like a PSB file and then break off, so Spanish fails while being parsed,
    // whereas French fails because its file isn't there.
    files()[remaster_test::container_path(SOV_REMASTER_TEXT_SPANISH)] = {'P', 'S', 'B', 0, 9};
    for (const int language : {SOV_REMASTER_TEXT_FRENCH, SOV_REMASTER_TEXT_SPANISH}) {
        EXPECT_EQ(remaster_text_open(language), 0);
        EXPECT_EQ(remaster_text_active(), 0);
        // Taken after the first failure, so an unchanged count means that the failure itself was
        // remembered.
        const int failed_reads = memory_.reads;
        EXPECT_EQ(remaster_text_open(language), 0);
        EXPECT_EQ(memory_.reads.load(), failed_reads);
    }
    // Shows that an earlier failure doesn't block another language, and gives the loop below an
    // open text to close.
    EXPECT_EQ(remaster_text_open(SOV_REMASTER_TEXT_KOREAN), 1);
    EXPECT_EQ(remaster_text_active(), 1);
    // Languages run from 1 to 8. Any of these values is refused and also leaves no text active,
    // instead of keeping Korean open.
    for (const int off : {0, 9, -1}) {
        EXPECT_EQ(remaster_text_open(off), 0);
        EXPECT_EQ(remaster_text_active(), 0);
    }
}

}  // namespace
