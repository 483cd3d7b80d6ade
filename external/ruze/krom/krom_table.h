#pragma once
// The BIOS's kanji ROM layout: the index table that places a Shift-JIS code in its bank, and the
// assigned codes each bank holds. Shared by the look-ups and the build's font converter.
#include <cstdint>

namespace ruze::krom {

struct KromRow {
    std::uint16_t code;
    std::uint16_t index;
};

// Krom2Offset.newBiosTable: first code of a run and its glyph index within the bank. Runs that start
// on codes Shift-JIS leaves unassigned carry indices past the assigned glyphs.
inline constexpr KromRow kIndexTable[] = {
    {0x8140, 0},    {0x8180, 63},   {0x81AD, 109},  {0x81B8, 108},  {0x81C0, 128},  {0x81C8, 116},
    {0x81CF, 143},  {0x81DA, 123},  {0x81E9, 169},  {0x81F0, 138},  {0x81F8, 184},  {0x81FC, 146},
    {0x81FD, 189},  {0x824F, 147},  {0x8259, 281},  {0x8260, 157},  {0x827A, 314},  {0x8281, 183},
    {0x829B, 347},  {0x829F, 209},  {0x82F2, 434},  {0x8340, 292},  {0x837F, 575},  {0x8380, 355},
    {0x8397, 599},  {0x839F, 378},  {0x83B7, 631},  {0x83BF, 402},  {0x83D7, 663},  {0x8440, 426},
    {0x8461, 801},  {0x8470, 459},  {0x847F, 831},  {0x8480, 474},  {0x8492, 850},  {0x849F, 492},
    {0x889F, 0},    {0x8900, 30},   {0x897F, 156},  {0x8A00, 218},  {0x8A7F, 344},  {0x8B00, 406},
    {0x8B7F, 532},  {0x8C00, 594},  {0x8C7F, 720},  {0x8D00, 782},  {0x8D7F, 908},  {0x8E00, 970},
    {0x8E7F, 1096}, {0x8F00, 1158}, {0x8F7F, 1284}, {0x9000, 1346}, {0x907F, 1472}, {0x9100, 1534},
    {0x917F, 1660}, {0x9200, 1722}, {0x927F, 1848}, {0x9300, 1910}, {0x937F, 2036}, {0x9400, 2098},
    {0x947F, 2224}, {0x9500, 2286}, {0x957F, 2412}, {0x9600, 2474}, {0x967F, 2600}, {0x9700, 2662},
    {0x977F, 2788}, {0x9800, 2850}, {0xFFFF, 0},
};

// The non-kanji glyphs in BIOS order, inclusive ranges: 524 glyphs, bank 1's indices 0-523.
struct KromRange {
    std::uint16_t first, last;
};
inline constexpr KromRange kNonKanji[] = {
    {0x8140, 0x817E}, {0x8180, 0x81AC}, {0x81B8, 0x81BF}, {0x81C8, 0x81CE}, {0x81DA, 0x81E8},
    {0x81F0, 0x81F7}, {0x81FC, 0x81FC}, {0x824F, 0x8258}, {0x8260, 0x8279}, {0x8281, 0x829A},
    {0x829F, 0x82F1}, {0x8340, 0x837E}, {0x8380, 0x8396}, {0x839F, 0x83B6}, {0x83BF, 0x83D6},
    {0x8440, 0x8460}, {0x8470, 0x847E}, {0x8480, 0x8491}, {0x849F, 0x84BE},
};

inline constexpr unsigned kBank1First = 0x8140;
inline constexpr unsigned kBank1Last = 0x84BE;
inline constexpr unsigned kBank2First = 0x889F;
inline constexpr unsigned kBank2Last = 0x9872;

// Glyph index of a code within its bank by the index table; 0 outside 0x8140-0x9872.
constexpr int index_of(unsigned c) {
    c &= 0xFFFF;
    if (c < kBank1First || c > kBank2Last) return 0;
    const KromRow* row = &kIndexTable[0];
    for (const KromRow& r : kIndexTable) {
        if (r.code > c) break;
        row = &r;
    }
    return static_cast<int>(c - row->code + row->index);
}

// Level-1 kanji are every code of 0x889F-0x9872 whose trail byte Shift-JIS uses (0x40-0x7E, 0x80-0xFC).
constexpr bool is_level1_kanji(unsigned c) {
    unsigned low = c & 0xFF;
    return c >= kBank2First && c <= kBank2Last && ((low >= 0x40 && low <= 0x7E) || (low >= 0x80 && low <= 0xFC));
}

}  // namespace ruze::krom
