// Encyclopedia pages in the revised text: the page table, the coverage of the text rows by a disc
// page's sprites, the rows worked out around it, and pages laid out (or kept) with their reasons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "common/encoded_text.h"
#include "remaster/disc_files.h"
#include "remaster/encyclopedia_page_files.h"
#include "remaster/remaster_page_text.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_ui_fixtures.h"
#include "remaster/revised_text_fixtures.h"

namespace {

using namespace remaster_test;

// The edition's number is four lower here (458 gives 454), so the text for this page is stored as
// "jt0454.mes" while log lines name disc page 458.
constexpr int kPage = 5;      // "ZUKAN/JT0458.BIN", the edition's page 454
constexpr int kUnnamed = 6;   // "ZUKAN/PAGE.BIN"
constexpr int kNoRow = 7;     // "ZUKAN/JT0007.BIN", a disc page with no edition page
// The three resources cover the three outcomes of finding a page: a number with an edition page, a
// name that gives no number, and a number that maps to nothing.
const SovNativeCdResourcePath kResources[] = {
    {kPage, "ZUKAN/JT0458.BIN", 0}, {kUnnamed, "ZUKAN/PAGE.BIN", 0}, {kNoRow, "ZUKAN/JT0007.BIN", 0}};
// The disc root "/disc" joined to kPage's path. A test that adds this key to disc_.files gives the
// page a picture; without it the rows come from the disc's lines.
constexpr const char* kPageFile = "/disc/ZUKAN/JT0458.BIN";
// The UTF-8 bytes of a black down-pointing triangle, which ends a paragraph in the edition's page
// text and never shows up in a laid-out row.
constexpr const char* kMark = "\xE2\x96\xBC";

// The mapping is not one offset: 458 and 1009 go down by 4, 580 and 585 by 515, while 351 goes up
// by 91. Two disc pages may share an edition page (363 and 364 both give 314), so it can't be
// inverted. Zero means no edition page, and numbers outside the table, negative ones included,
// give it too.
TEST(EncyclopediaPageTable, RunsMapDiscPagesToEditionPages) {
    EXPECT_EQ(sov_remaster_page_count(), 717);
    const struct {
        int disc, edition;
    } cases[] = {{1, 1},     {6, 6},     {7, 0},     {458, 454}, {555, 551}, {580, 65},  {585, 70},
                 {65, 65},   {351, 442}, {363, 314}, {364, 314}, {1009, 1005}, {0, 0},   {1010, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(sov_remaster_page_number(c.disc), c.edition) << c.disc;
}

TEST(EncyclopediaPageCover, SpritesCountTheirVisibleTexelsPerRowAndColumn) {
    // The buffer starts at 0xEE, not zero, so a cell expected to be 0 proves that the call clears
    // what it doesn't count.
    std::vector<std::uint8_t> cover(kPageRows * kPageWidth, 0xEE);
    auto at = [&](int r, int x) { return int(cover[std::size_t(r) * kPageWidth + x]); };
    // 4-bit with a colour table: texel 1 counts through row 0 of the table, not through row 1.
    const std::vector<std::uint8_t> four = disc_page({{100, 20, 0, 0, 32, 20, 0}, {200, 20, 0, 0, 32, 20, 1}},
                                                     half_picture());
    ASSERT_EQ(sov_remaster_page_cover(four.data(), four.size(), 10, cover.data()), 1);
    // Row 0's band is screen rows 26-35 (all inside the sprite's 20-39), row 1's 39-48 (one of them).
    EXPECT_EQ(std::vector<int>({at(0, 99), at(0, 100), at(0, 115), at(0, 116), at(1, 100), at(2, 100), at(0, 200)}),
              std::vector<int>({0, 10, 10, 0, 1, 0, 0}));
    // A height of 12 widens the band of row 0 to screen rows 26-37, still inside the sprite, so it
    // counts 12. Row 1 starts at 39, the sprite's last line, and stays at 1.
    ASSERT_EQ(sov_remaster_page_cover(four.data(), four.size(), 12, cover.data()), 1);
    EXPECT_EQ(std::vector<int>({at(0, 100), at(1, 100)}), std::vector<int>({12, 1}));

    // 8-bit without a table: every texel counts, columns past 319 are cut, and counts saturate.
    std::vector<PageSprite> stack(26, PageSprite{310, 26, 0, 0, 16, 10, 0});
    // Each of the 26 sprites adds 10 lines to the same cells, 260 in all, which must stop at 255
    // instead of wrapping to 4. They span columns 310-325, so an uncut write would run on into the
    // cells of row 1.
    const std::vector<std::uint8_t> eight = disc_page(stack, tim(1, {}, 8, 10, std::vector<std::uint8_t>(160, 0)));
    ASSERT_EQ(sov_remaster_page_cover(eight.data(), eight.size(), 10, cover.data()), 1);
    EXPECT_EQ(std::vector<int>({at(0, 309), at(0, 310), at(0, 319), at(1, 310)}), std::vector<int>({0, 255, 255, 0}));

    // A page with no sprites is still usable: the call answers 1 with a cleared coverage, which
    // differs from the 0 of a page that can't be read.
    const std::vector<std::uint8_t> empty = disc_page({}, half_picture());
    ASSERT_EQ(sov_remaster_page_cover(empty.data(), empty.size(), 10, cover.data()), 1);
    EXPECT_EQ(at(0, 100), 0) << "no sprites: every row free";
}

TEST(EncyclopediaPageCover, UnusablePagesGiveNoCoverage) {
    std::vector<std::uint8_t> cover(kPageRows * kPageWidth);
    const std::vector<std::uint8_t> good = disc_page({{100, 20, 0, 0, 32, 20, 0}}, half_picture());
    // Changes one byte of a page known to be usable, so each case fails for its own reason. In a
    // little-endian word, 0x10 in the second byte sets 4096: the sprite count 1 at offset 16
    // becomes 4097.
    auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    // The picture follows a 16-byte header, a 4-byte sprite count and one 16-byte sprite, so it
    // starts at byte 36. Adding a sprite to the page above would move it.
    const std::size_t tim_at = 16 + 4 + 16;
    // The last case patches the low byte of the pixel block's length. That length is 12 bytes of
    // block header plus 16 x 20 of pixels, 332 or 0x14C; with the low byte 12 it reads 0x10C, 268,
    // too few for the pixels although the file itself is complete.
    const struct {
        std::vector<std::uint8_t> file;
        const char* why;
    } cases[] = {
        {std::vector<std::uint8_t>(good.begin(), good.begin() + 64), "64 bytes"},
        {with(5, 0x10), "sprite list past the end"},
        {with(17, 0x10), "more sprites than the file holds"},
        {with(13, 0x10), "picture past the end"},
        {with(tim_at + 4, 2), "16-bit picture"},
        {with(tim_at + 18, 0x10), "colour table past the end"},
        {std::vector<std::uint8_t>(good.begin(), good.end() - 1), "pixels past the end"},
        {with(good.size() - 16 * 20 - 12, 12), "pixel block shorter than its pixels"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sov_remaster_page_cover(c.file.data(), c.file.size(), 10, cover.data()), 0) << c.why;
}

// Sets up a disc in memory, known font widths and twelve disc lines of 60 pixels, so that the
// widths in the tests can be worked out by hand. A test changes disc_lines_, the page's text or
// the disc's file, then asks for rows() or shown().
class EncyclopediaPageText : public RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        sov_native_cd_use_resource_table(kResources, std::size(kResources));
        sov_native_cd_set_disc_root("/disc");
        sov_disc_use_files_provider(&disc_.provider);
        // Field font widths: letters 6, the space 4.
        auto* widths = const_cast<std::uint8_t*>(field_font().data) + 0x1500;
        // One width byte per character from the space (0x20) on, so index 0 is the space and 0x60
        // entries reach 0x7F. The const_cast writes into the font data itself, which outlives the
        // test.
        std::memset(widths, 6, 0x60);
        widths[0] = 4;
        sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
        for (std::string& line : disc_lines_) line = std::string(10, 'A');  // 60 pixels
    }
    void TearDown() override {
        // Clears 0x300 bytes, beyond the 0x60 widths, because one test also writes a word table
        // and its texts from 0x1580 on.
        std::memset(const_cast<std::uint8_t*>(field_font().data) + 0x1500, 0, 0x300);
        unsetenv("SOV_REMASTER_TEXT_LOG");
        sov_disc_use_files_provider(nullptr);
        sov_native_cd_set_disc_root("disc");
        sov_native_cd_use_resource_table(nullptr, 0);
        RevisedTextTest::TearDown();
    }
    // Page 454's text; the container is opened again and no page is cached.
    void page_text(const std::string& text) {
        // The reset has to follow the new edition: without it a layout cached from the previous
        // text would be returned.
        edition(1, {{"jt", {{"jt0454.mes", text}}}});
        sov_remaster_text_reset();
    }
    // An empty string stands for a row the disc prints nothing on and is passed as null. The
    // pointers lead into disc_lines_, so they hold only until those strings change.
    std::vector<const char*> ps1() const {
        std::vector<const char*> lines;
        for (const std::string& line : disc_lines_) lines.push_back(line.empty() ? nullptr : line.c_str());
        return lines;
    }
    // The laid-out rows of `resource`, empty when the disc's lines stay.
    std::vector<std::string> shown(int resource = kPage) {
        const char* lines[kPageRows] = {};
        // Only an answer of 1 fills the rows, and then each of the kPageRows entries must be a
        // string, since building a std::string from null is undefined.
        if (sov_native_text_encyclopedia(resource, ps1().data(), lines) != 1) return {};
        std::vector<std::string> rows;
        for (const char* l : lines) rows.emplace_back(l);
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        // Blank rows at the end have been dropped, so an expected list shows empty rows only
        // between filled ones.
        return rows;
    }
    // Returns the rows before any text is put in them. With tight set, the text may come nearer to
    // the picture and run further right; widest receives the width of the longest disc line.
    std::vector<PageRow> rows(int tight, int* widest = nullptr) {
        std::vector<PageRow> out(kPageRows);
        const int w = page_rows(kPage, ps1().data(), tight, out.data());
        if (widest != nullptr) *widest = w;
        return out;
    }

    DiscFiles disc_;
    std::string disc_lines_[kPageRows];
};

// Lays rows out as indent, width, indent, width, so that a failed comparison prints plain numbers.
std::vector<int> flat(const std::vector<PageRow>& rows) {
    std::vector<int> out;
    for (const PageRow& r : rows) out.push_back(r.indent), out.push_back(r.width);
    return out;
}

// A disc line gives its row's indent, counted in leading spaces, and its width without them: \x80
// and the space give 2, and "AA" gives 12. Rows 1 and 3 have no line and take row 2's shape, the
// narrower of the filled rows around them; rows 5 to 11 repeat row 4, whose "A A" is 6 + 4 + 6 =
// 16.
TEST_F(EncyclopediaPageText, WithoutAPictureTheDiscLinesMarkTheRows) {
    for (std::string& line : disc_lines_) line.clear();
    disc_lines_[0] = "AAAA";
    disc_lines_[2] = "\x80 AA";
    disc_lines_[4] = "A A";
    int widest = 0;
    const std::vector<PageRow> r = rows(0, &widest);
    EXPECT_EQ(widest, 24);
    EXPECT_EQ(flat(r), std::vector<int>({0, 24, 2, 12, 2, 12, 0, 16, 0, 16, 0, 16, 0, 16, 0, 16, 0, 16, 0, 16, 0, 16,
                                         0, 16}));
    // The literals are split after an escape that an A follows, because a hex escape takes in
    // every hex digit after it: "\x08A" would be a single character.
    EXPECT_EQ(text_width("A\x08" "A\x0B\x03\x80\x81\x19"), 6 + 8 + 6 + 12 + 12 + 9) << "spaces, wide space, high byte";
    // Word 0x14 reads "AA" then word 0x15, which is not expanded again; 0x06 in a word ends the text.
    std::uint8_t* font = const_cast<std::uint8_t*>(field_font().data);
    // Words start at 0x14, and the table at 0x1580 has two bytes for each: the little-endian
    // offset of its text from the table's start. Word 0x14 reads from 0x40 and 0x15 from 0x50;
    // word 32 is entry 12, at byte 24, and gets the offset of 0x14 again.
    const std::uint8_t words[] = {0x40, 0, 0x50, 0, 'A', 'A', 0x15, 0, 'A', 0x06, 'A', 0};
    std::memcpy(font + 0x1580, words, 4);
    std::memcpy(font + 0x1580 + 0x40, words + 4, 4);
    std::memcpy(font + 0x1580 + 0x50, words + 8, 4);
    std::memcpy(font + 0x1580 + 2 * (32 - 0x14), words, 2);
    EXPECT_EQ(text_width("\x14" "A"), 18);
    EXPECT_EQ(text_width("\x1F\x01" "A"), 18) << "word 32 reads the same text";
    EXPECT_EQ(text_width("\x15" "A"), 6) << "ended inside the word";
    EXPECT_EQ(text_width("\x10\x41" "A\x06" "A"), 6) << "colour operand skipped, 0x06 ends";
}

// An indent is a step of 12 pixels from column 48, rounded up. The loose run from 122 is 74 past
// it, so it needs 7 steps and starts at 132, leaving 140 up to 272. The tight run from 118 needs
// 6, starts at 120 and leaves 158 up to 278.
TEST_F(EncyclopediaPageText, ThePicturesFreeRunsGiveIndentsAndWidths) {
    // Texels at columns 100-115 of rows 0 and 1; the whole width of row 3.
    disc_.files[kPageFile] = disc_page({{100, 20, 0, 0, 32, 20, 0}, {0, 67, 0, 0, 32, 3, 0}, {32, 67, 0, 0, 32, 3, 0},
                                        {64, 67, 0, 0, 32, 3, 0},   {96, 67, 0, 0, 32, 3, 0}, {128, 67, 0, 0, 32, 3, 0},
                                        {160, 67, 0, 0, 32, 3, 0},  {192, 67, 0, 0, 32, 3, 0}, {224, 67, 0, 0, 32, 3, 0},
                                        {256, 67, 0, 0, 32, 3, 0},  {288, 67, 0, 0, 32, 3, 0}},
                                       half_picture());
    // Over the disc's picture a row takes the disc line's own place when that is wider than the
    // free run, so the line has to go for row 3 to count as covered.
    disc_lines_[3].clear();
    // Loose: blocked 94-121, so the run from 122 to 272 (indent 7, 140 wide) beats 48-94 (46).
    const std::vector<PageRow> loose = rows(0);
    EXPECT_EQ(flat({loose[0], loose[1], loose[2], loose[3], loose[4]}),
              std::vector<int>({7, 140, 7, 140, 0, 224, 0, 0, 0, 224}));
    // Tight: blocked 98-117, the run from 118 to 278 (indent 6, 158 wide).
    const std::vector<PageRow> tight = rows(1);
    EXPECT_EQ(flat({tight[0], tight[2], tight[3]}), std::vector<int>({6, 158, 0, 230, 0, 0}));
}

TEST_F(EncyclopediaPageText, TheHdPictureTakesThePlaceOfTheDiscOne) {
    // The HD picture covers columns 100-131 of screen rows 20-39; the disc picture is elsewhere.
    const SovRemasterEncyclopediaPicture hd[] = {{"JT0458", "jt0454", {100, 20, 132, 40}, {0, 0, 16, 0, 0, 16, 16, 16}}};
    // The table is a local array, so the test takes it out of use again on its last line, before
    // the array goes away.
    sov_remaster_use_encyclopedia(hd, 1);
    ui_test::Tile opaque{0, 0, 16, 16, 16, 16, ui_test::Bytes(16 * 16 * 4, 255)};
    files()["/edition/system/image/zukan/jt0454.psb.m"] = ui_test::picture_file({{"", 16, 16, {opaque}}});
    disc_.files[kPageFile] = disc_page({{200, 20, 0, 0, 32, 20, 0}}, half_picture());
    disc_lines_[0] = std::string(40, 'A');  // 240: wider than the HD row, which stays as it is
    // Columns 100-131 block 94-137 with the margin of 6. The run from 138 needs 8 steps of indent,
    // so it starts at 144 and leaves 128 up to 272.
    const std::vector<PageRow> loose = rows(0);
    EXPECT_EQ(flat({loose[0], loose[1], loose[2]}), std::vector<int>({8, 128, 8, 128, 0, 240})) << "a free row is as wide as the widest line";
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ENCYCLOPEDIA, 0);
    // From the disc picture (columns 200-215) the narrower row takes the disc line's place.
    const std::vector<PageRow> disc = rows(0);
    // Columns 200-215 block 194-221, which leaves 146 from 48 to 194. Row 0 keeps its disc line's
    // 240, as that is wider; row 1's line is only 60, so the run of 146 wins.
    EXPECT_EQ(flat({disc[0], disc[1], disc[2]}), std::vector<int>({0, 240, 0, 146, 0, 240}));
    sov_remaster_use_encyclopedia(nullptr, 0);
}

TEST_F(EncyclopediaPageText, TextIsBrokenIntoTheRowsInTheGameFontsWidths) {
    disc_lines_[1] = "  AAAAAAAAAA";
    // "AAA BBB" is 18 + 4 + 18 = 40, and " CCC" would make it 62, past 60. Row 1 keeps the disc
    // line's indent of two as spaces in front of the text.
    page_text("AAA BBB CCC\nDDD");  // 40 fits the 60 of row 0; the line feed is a space
    EXPECT_EQ(shown(), std::vector<std::string>({"AAA BBB", "  CCC DDD"}));
    page_text(std::string("AAA") + kMark + kMark + "BBB" + kMark + "\n");
    EXPECT_EQ(shown(), std::vector<std::string>({"AAA", "", "BBB"})) << "an empty paragraph leaves a row";
}

TEST_F(EncyclopediaPageText, APageIsLaidOutOnceUntilTheHdSwitchChanges) {
    page_text("AAA BBB");
    EXPECT_EQ(shown(), std::vector<std::string>({"AAA BBB"}));
    // The lines change without a reset, so the second call shows that the cache doesn't look at
    // them. "AAA BBB" needs 40 of the new 30, so only a fresh layout splits it.
    for (std::string& line : disc_lines_) line = "AAAAA";  // 30: "BBB" no longer fits beside "AAA"
    EXPECT_EQ(shown(), std::vector<std::string>({"AAA BBB"})) << "the cached layout";
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ENCYCLOPEDIA, 0);
    EXPECT_EQ(shown(), std::vector<std::string>({"AAA", "BBB"}));
}

TEST_F(EncyclopediaPageText, ShortOfRowsTheBlankRowsThenTheCrossReferencesGo) {
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += std::string(i == 0 ? "" : kMark) + char('A' + i);
    // Eleven paragraphs with empty ones between need 21 rows; without those rows they fit.
    std::string spaced;
    // Eleven letters and ten empty paragraphs make the 21 rows. Only the empty ones may go, so the
    // letters must come out on consecutive rows.
    for (int i = 0; i < 11; ++i) spaced += std::string(i == 0 ? "" : std::string(kMark) + kMark) + char('A' + i);
    page_text(spaced);
    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i) expected.emplace_back(1, char('A' + i));
    EXPECT_EQ(shown(), expected);

    // Twelve rows with "See:", thirteen without: the section is dropped.
    page_text(eleven + kMark + "LLL" + kMark + "\nSee: MMM" + kMark + "\n");
    expected.emplace_back("LLL");
    EXPECT_EQ(shown(), expected);
    // Eleven letters and the reference fill exactly twelve rows, so nothing has to be dropped.
    page_text(eleven + kMark + "See: MMM");
    expected.back() = "See: MMM";
    EXPECT_EQ(shown(), expected) << "kept while it fits";
}

TEST_F(EncyclopediaPageText, AnOverlongWordTakesARowOfTheWidestWidth) {
    disc_lines_[0] = "AAAAA";  // 30
    // The word is 90 pixels, wider than every row, so no row could ever fit it. It passes over row
    // 0 (30) and goes unbroken into row 1, the first of the widest width, 60.
    page_text(std::string(15, 'B'));
    EXPECT_EQ(shown(), std::vector<std::string>({"", std::string(15, 'B')}));
}

TEST_F(EncyclopediaPageText, CoveredRowsAreSkipped) {
    // Row 1 covered across its width by 16-texel sprites every 16 columns.
    std::vector<PageSprite> band;
    // Sprites of ten lines from screen row 39 fill exactly row 1's band, 39-48, and leave rows 0
    // and 2 free.
    for (int x = 0; x < 320; x += 16) band.push_back({x, 39, 0, 0, 16, 10, 0});
    disc_.files[kPageFile] = disc_page(band, half_picture());
    disc_lines_[1].clear();
    page_text(std::string("AAA") + kMark + "BBB");
    EXPECT_EQ(shown(), std::vector<std::string>({"AAA", "", "BBB"}));
}

TEST_F(EncyclopediaPageText, KeptPagesAreLoggedWithTheirReasonOnRequest) {
    setenv("SOV_REMASTER_TEXT_LOG", "1", 1);
    page_text(std::string(12 * 4, 'B'));
    std::string twelve;
    // Thirteen one-letter paragraphs, none empty and none a cross-reference, so there is nothing
    // to drop and the page is one row too long.
    for (int i = 0; i < 13; ++i) twelve += std::string(i == 0 ? "" : kMark) + "A";
    const struct {
        int resource;
        std::string text;
        bool no_lines;
        const char* log;
    } cases[] = {
        {kUnnamed, "A", false, "Encyclopedia page -1 keeps the PS1's: no Remaster page for it\n"},
        {kNoRow, "A", false, "Encyclopedia page 7 keeps the PS1's: no Remaster page for it\n"},
        {kPage, "A", true, "Encyclopedia page 458 keeps the PS1's: its PS1 lines have no width\n"},
        {kPage, twelve, false, "Encyclopedia page 458 keeps the PS1's: it doesn't fit in 12 lines\n"},
    };
    for (const auto& c : cases) {
        // Each case sets its text anew, which also drops cached pages, so the reason is worked out
        // and logged again although kPage comes up twice.
        page_text(c.text);
        for (std::string& line : disc_lines_) line = c.no_lines ? "" : "AAAAAAAAAA";
        testing::internal::CaptureStderr();
        EXPECT_TRUE(shown(c.resource).empty()) << c.log;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("[sov-native] ") + c.log);
    }
    // The variable's value counts, not just its presence: "0" keeps the log silent.
    setenv("SOV_REMASTER_TEXT_LOG", "0", 1);
    sov_remaster_page_text_reset();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(shown(kUnnamed).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    sov_native_remaster_set_text(0);
    EXPECT_TRUE(shown().empty()) << "no revised text in use";
}

}  // namespace
