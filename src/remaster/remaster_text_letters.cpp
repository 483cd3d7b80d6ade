// The 62 composed Latin letters of the revised text (two-byte codes 0x19 0-61): accented letters
// are the game font's own base letter with the accent drawn on, so they match the surrounding
// text; the remaining signs are small fixed bitmaps.
#include <cstring>
#include <iterator>

#include "common/encoded_text.h"
#include "remaster/remaster_text_glyph_cache.h"
#include "remaster/remaster_text_glyphs.h"

namespace {

// Every value but kDrawn has the accent added to the font glyph of Letter::base. kDrawn entries
// leave base at 0 and take their pixels from Letter::rows and their advance from Letter::width.
enum Accent : std::uint8_t { kAcute = 1, kGrave, kCircumflex, kDiaeresis, kTilde, kCedilla, kDrawn };

// A glyph is kRows words of kColumns bits, one word per pixel row with row 0 at the top.
constexpr int kRows = 12;
constexpr int kColumns = 16;

struct Letter {
    std::uint32_t code_point;
    char base;
    std::uint8_t accent;
    std::uint8_t width;            ///< advance of a drawn sign
    const char* rows[kRows];       ///< drawn signs: '#' a set pixel; the list ends at the first null
};

// An entry's position is the index that remaster_text_letter_index returns and that follows the
// 0x19 byte in game text. Reordering or inserting entries would therefore change what already
// encoded text shows. Index 1, for example, is U+00E0.
constexpr Letter s_letters[62] = {
    {0x00E1, 'a', kAcute, 0, {}},      {0x00E0, 'a', kGrave, 0, {}},      {0x00E2, 'a', kCircumflex, 0, {}},
    {0x00E4, 'a', kDiaeresis, 0, {}},  {0x00E3, 'a', kTilde, 0, {}},      {0x00E9, 'e', kAcute, 0, {}},
    {0x00E8, 'e', kGrave, 0, {}},      {0x00EA, 'e', kCircumflex, 0, {}}, {0x00EB, 'e', kDiaeresis, 0, {}},
    {0x00ED, 'i', kAcute, 0, {}},      {0x00EC, 'i', kGrave, 0, {}},      {0x00EE, 'i', kCircumflex, 0, {}},
    {0x00EF, 'i', kDiaeresis, 0, {}},  {0x00F3, 'o', kAcute, 0, {}},      {0x00F2, 'o', kGrave, 0, {}},
    {0x00F4, 'o', kCircumflex, 0, {}}, {0x00F6, 'o', kDiaeresis, 0, {}},  {0x00F5, 'o', kTilde, 0, {}},
    {0x00FA, 'u', kAcute, 0, {}},      {0x00F9, 'u', kGrave, 0, {}},      {0x00FB, 'u', kCircumflex, 0, {}},
    {0x00FC, 'u', kDiaeresis, 0, {}},  {0x00F1, 'n', kTilde, 0, {}},      {0x00E7, 'c', kCedilla, 0, {}},
    {0x00FF, 'y', kDiaeresis, 0, {}},  {0x00C1, 'A', kAcute, 0, {}},      {0x00C0, 'A', kGrave, 0, {}},
    {0x00C2, 'A', kCircumflex, 0, {}}, {0x00C4, 'A', kDiaeresis, 0, {}},  {0x00C9, 'E', kAcute, 0, {}},
    {0x00C8, 'E', kGrave, 0, {}},      {0x00CA, 'E', kCircumflex, 0, {}}, {0x00CB, 'E', kDiaeresis, 0, {}},
    {0x00CD, 'I', kAcute, 0, {}},      {0x00CC, 'I', kGrave, 0, {}},      {0x00CE, 'I', kCircumflex, 0, {}},
    {0x00CF, 'I', kDiaeresis, 0, {}},  {0x00D3, 'O', kAcute, 0, {}},      {0x00D2, 'O', kGrave, 0, {}},
    {0x00D4, 'O', kCircumflex, 0, {}}, {0x00D6, 'O', kDiaeresis, 0, {}},  {0x00DA, 'U', kAcute, 0, {}},
    {0x00D9, 'U', kGrave, 0, {}},      {0x00DB, 'U', kCircumflex, 0, {}}, {0x00DC, 'U', kDiaeresis, 0, {}},
    {0x00D1, 'N', kTilde, 0, {}},      {0x00C7, 'C', kCedilla, 0, {}},
    {0x00DF, 0, kDrawn, 6, {"", ".##.", "#..#", "#..#", "#.#.", "#..#", "#..#", "#..#", "#..#", "#.#."}},
    {0x0153, 0, kDrawn, 9, {"", "", "", "", ".##.##.", "#..#..#", "#..####", "#..#...", "#..#..#", ".##.##."}},
    {0x0152, 0, kDrawn, 10,
     {"", ".#######", "#..#....", "#..#....", "#..#....", "#..#####", "#..#....", "#..#....", "#..#....",
      ".#######"}},
    {0x00E6, 0, kDrawn, 9, {"", "", "", "", ".##.##.", "...#..#", ".######", "#..#...", "#..#..#", ".##.##."}},
    {0x00C6, 0, kDrawn, 10,
     {"", "..######", ".#.#....", "#..#....", "#..#....", "#######.", "#..#....", "#..#....", "#..#....",
      "#..#####"}},
    {0x00A1, 0, kDrawn, 4, {"", "", "", "", "#", "", "#", "#", "#", "#", "#"}},
    {0x00BF, 0, kDrawn, 7, {"", "", "", "", "..#", "", "..#", ".#.", "#..", "#...#", ".###."}},
    {0x00AA, 0, kDrawn, 5, {"", ".##.", "...#", ".###", "#..#", ".###", "", "####"}},
    {0x00BA, 0, kDrawn, 5, {"", ".##.", "#..#", "#..#", ".##.", "", "####"}},
    {0x00AB, 0, kDrawn, 6, {"", "", "", "", "", ".#..#", "#..#.", ".#..#"}},
    {0x00BB, 0, kDrawn, 6, {"", "", "", "", "", "#..#.", ".#..#", "#..#."}},
    {0x00B0, 0, kDrawn, 5, {"", ".#.", "#.#", ".#."}},
    {0x2192, 0, kDrawn, 8, {"", "", "", "", "....#..", ".....#.", "#######", ".....#.", "....#.."}},
    {0x2190, 0, kDrawn, 8, {"", "", "", "", "..#....", ".#.....", "#######", ".#.....", "..#...."}},
    {0x2191, 0, kDrawn, 6, {"", "..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};
constexpr int kLetterCount = static_cast<int>(std::size(s_letters));

// The cache behind composed_letter, which hands out pointers straight into these rows. s_widths
// and s_glyphs hold a letter only while its s_built flag is set.
std::uint16_t s_glyphs[kLetterCount][kRows];
std::uint8_t s_widths[kLetterCount];
bool s_built[kLetterCount];

// Column 0 is the highest bit: column 0 gives 0x8000 and column 15 gives 0x0001. The column must
// stay within 0 to 15.
constexpr std::uint16_t pixel(int column) { return static_cast<std::uint16_t>(0x8000u >> column); }

// Pixels are OR-ed in, so the caller has to pass zeroed rows. A row text of ".##." sets columns 1
// and 2, which makes 0x6000.
void draw_sign(const Letter& letter, std::uint16_t rows[kRows]) {
    for (int r = 0; r < kRows && letter.rows[r]; ++r)
        for (int c = 0; letter.rows[r][c] && c < kColumns; ++c)
            if (letter.rows[r][c] == '#') rows[r] |= pixel(c);
}

// Draws the accent on the base letter's glyph; false while that glyph is still empty (the game
// font isn't loaded yet).
bool draw_accent(const Letter& letter, std::uint16_t rows[kRows], int* width) {
    const FieldFont font = field_font();
    field_text_glyph_rows(font, static_cast<unsigned char>(letter.base), rows);
    bool blank = true;
    for (int r = 0; r < kRows; ++r) blank = blank && rows[r] == 0;
    // Failing here leaves the letter unbuilt, so a later request tries again instead of caching a
    // blank glyph.
    if (blank) return false;

    // Upper-case letters lend the accent a row by dropping one of a pair of equal rows; without
    // such a pair only the accent's lower half fits, on row 0.
    int top = -1;
    bool upper = false;
    if (letter.base >= 'A' && letter.base <= 'Z') {
        // Finds the first non-empty row k that equals the row below it. With k = 4, rows 1 to 3
        // move down to 2 to 4 and overwrite one of the twins, while row 5 still holds its shape.
        // Rows from k + 1 down stay put, so the baseline doesn't move. The ranges overlap, hence
        // memmove.
        for (int k = 2; k <= 8; ++k) {
            if (rows[k] == 0 || rows[k] != rows[k + 1]) continue;
            std::memmove(rows + 2, rows + 1, sizeof rows[0] * static_cast<std::size_t>(k - 1));
            rows[1] = 0;
            top = 0;
            upper = true;
            break;
        }
    } else {
        // Clearing the top rows also takes the dot off 'i'.
        for (int r = 0; r < 4; ++r) rows[r] = 0;
        // The accent takes rows 1 and 2, and the cleared row 3 keeps a gap between it and the
        // letter.
        top = 1;
        upper = true;
    }

    // The inked columns are measured only after the rows were moved or cleared, so the dot of 'i'
    // can't shift the accent's centre. The middle rounds down: columns 1 to 4 give 2.
    int left = kColumns;
    int right = -1;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (rows[r] & pixel(c)) {
                if (c < left) left = c;
                if (c > right) right = c;
            }
    const int mid = (left + right) / 2;
    // Pixels off the grid are dropped, which the cases below rely on. For a letter inked in column
    // 0 alone, mid - 1 is -1, and for an upper-case letter without a spare row, top itself is -1.
    auto set = [&](int row, int column) {
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
        if (row == top && !upper) return;
        rows[row] |= pixel(column);
    };
    switch (letter.accent) {
    // With ink in columns 0 to 4, mid is 2, so the stroke runs from column 3 on the top row down
    // to column 2.
    case kAcute:
        set(top, mid + 1);
        set(top + 1, mid);
        break;
    case kGrave:
        set(top, mid - 1);
        set(top + 1, mid);
        break;
    case kCircumflex:
        set(top, mid);
        set(top + 1, mid - 1);
        set(top + 1, mid + 1);
        break;
    // Both dots sit on the accent's lower row, so they survive even when only that row fits. They
    // stand over the letter's outer columns. In a one-column letter those coincide, so the dots go
    // on either side of it instead.
    case kDiaeresis:
        if (left == right) {
            set(top + 1, mid - 1);
            set(top + 1, mid + 1);
        } else {
            set(top + 1, left);
            set(top + 1, right);
        }
        break;
    // A zigzag over four columns, mid - 1 to mid + 2, alternating between the two rows.
    case kTilde:
        set(top, mid);
        set(top, mid + 2);
        set(top + 1, mid - 1);
        set(top + 1, mid + 1);
        break;
    // The cedilla hangs in the last two rows of the grid and so doesn't depend on top.
    case kCedilla:
        set(10, mid);
        set(11, mid - 1);
        break;
    default: break;
    }
    *width = field_text_glyph_width(font, static_cast<unsigned char>(letter.base));
    // A narrow letter such as 'i' still leaves room for a two-column accent.
    if (right - left < 2 && right + 3 > *width) *width = right + 3;
    return true;
}

}  // namespace

// Linear search over the table. The result is the inverse of remaster_text_letter_code, and -1
// means the character has no composed letter.
int remaster_text_letter_index(std::uint32_t c) {
    for (int i = 0; i < kLetterCount; ++i)
        if (s_letters[i].code_point == c) return i;
    return -1;
}

// An index outside the table gives 0, which the UTF-8 conversion of game text treats as a
// character it can't show.
std::uint32_t remaster_text_letter_code(int index) {
    return index >= 0 && index < kLetterCount ? s_letters[index].code_point : 0;
}

namespace remaster_text {

// Composes a letter on its first request and answers from the cache afterwards. It returns
// nullptr, with *width untouched, for an index outside the table or while the base glyph is still
// blank.
const std::uint16_t* composed_letter(int index, int* width) {
    if (index < 0 || index >= kLetterCount) return nullptr;
    if (!s_built[index]) {
        const Letter& letter = s_letters[index];
        // The letter is drawn into a local copy, so a failed attempt leaves no half-made glyph in
        // the cache.
        std::uint16_t rows[kRows] = {};
        // Starts as the drawn sign's own advance; draw_accent replaces it with one based on the
        // font's width for the base letter.
        int advance = letter.width;
        if (letter.accent == kDrawn)
            draw_sign(letter, rows);
        else if (!draw_accent(letter, rows, &advance))
            return nullptr;
        std::memcpy(s_glyphs[index], rows, sizeof rows);
        s_widths[index] = static_cast<std::uint8_t>(advance);
        // Set last, once both rows and width are stored.
        s_built[index] = true;
    }
    *width = s_widths[index];
    return s_glyphs[index];
}

// Makes the next request compose each letter again from the font as it is then. Row pointers
// handed out earlier stay valid but show blank rows until their letter is rebuilt.
void reset_letters() {
    std::memset(s_built, 0, sizeof s_built);
    std::memset(s_glyphs, 0, sizeof s_glyphs);
    std::memset(s_widths, 0, sizeof s_widths);
}

}  // namespace remaster_text
