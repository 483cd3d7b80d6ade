// The game text encoding on a synthetic field font: character counts, glyphs and widths, and
// messages read item by item through expansion strings, macros and inline text. The revised
// text of the remastered edition is faked here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/encoded_text_reader.h"
#include "overlays/field/records/field_interface_records.h"
#include "remaster/remaster_text_glyphs.h"

namespace {

// The fakes below read this switch, and it outlives a single test. Whoever sets it must set it
// back to false, or later tests would run with the revised text on.
bool g_revised = false;
// Twelve rows that all differ, two of them with the top bit set, so a shifted row or a lost high
// byte shows up in a comparison.
constexpr std::uint16_t k_revised_rows[12] = {0xFFFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x8001};

}  // namespace

int sov_native_text_in_use(void) { return g_revised ? 1 : 0; }
// Only 8325 and 0x105 have rows here. Any other code returns null even with the revised text on,
// which lets the tests reach the fallback to the font.
const std::uint16_t* sov_native_text_glyph(int code) {
    return g_revised && (code == 8325 || code == 0x105) ? k_revised_rows : nullptr;
}
// A width of 0 means the revised text has none for the code, and the reader then keeps its own: 9
// for the two-byte glyph 0x106 and 12 for glyph 4101.
int sov_native_text_glyph_width(int code) {
    if (!g_revised) return 0;
    return code == 8325 ? 14 : code == 0x105 ? 7 : 0;
}
// The tests read 3 as a break before and after the glyph and 1 as a break before it. Code 4200 has
// a break rule but neither rows nor a width, so the three lookups are seen to work independently.
int sov_native_text_breaks(int code) {
    if (!g_revised) return 0;
    return code == 8325 ? 3 : code == 4200 ? 1 : 0;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// For codes up to 0xFF the high byte is the code itself and the low byte mixes in the row: code
// 0x41, row 3 gives 0x4141 ^ 3 = 0x4142. No two rows of these glyphs are equal.
std::uint16_t glyph_row(int code, int row) { return static_cast<std::uint16_t>(code * 0x101 ^ row); }
// Widths run from 1 to 11, so none is 0 and none equals the fixed 12. For 0x7F, 127 % 11 is 6 and
// the width is 7.
int table_width(int code) { return 1 + code % 11; }

// Resource 178 in small: bitmaps, widths and expansion strings.
class Font {
public:
    // The layout is glyph rows from 0 (24 bytes for each code from 0x20), widths from 0x1500,
    // string offsets from 0x1580 and the strings from 0x1800. The 224 glyphs fill exactly 0x1500
    // bytes, so the row formula for a code above 0xFF runs on into the tables behind them.
    Font() : bytes_(0x2000) {
        for (int c = 0x20; c <= 0xFF; ++c)
            for (int r = 0; r < 12; ++r) {
                bytes_[(c - 0x20) * 24 + 2 * r] = static_cast<std::uint8_t>(glyph_row(c, r));
                bytes_[(c - 0x20) * 24 + 2 * r + 1] = static_cast<std::uint8_t>(glyph_row(c, r) >> 8);
            }
        // The width table ends at 0x7F. Codes from 0x80 get their widths by rule in the reader, as
        // ItemsCarryWidthsCostsAndBreaks expects.
        for (int c = 0x20; c <= 0x7F; ++c) bytes_[0x1500 + c - 0x20] = static_cast<std::uint8_t>(table_width(c));
        // Offsets count from 0x1580, and 0x1580 + 0x270 = 0x17F0 lies in the zeroed gap between
        // the offset table, which ends at 0x1796, and the first string. This loop must run before
        // the add() calls, since it would overwrite their entries.
        for (int i = 0x14; i <= 286; ++i) entry(i, 0x270);  // an empty string at 0x17F0
        // A message reaches entries such as 36 with an operand 31 lower: 0x05 names 36, 0x10 names
        // 47, 0x41 names 96 and 0x3C names 91. Entries 0x14 and 0x1A are reached by the codes 0x14
        // and 0x1A themselves.
        add(36, {'A', 'B'});
        add(47, {'C'});
        add(96, {'D', 'E'});
        add(0x14, {'F'});
        add(0x1A, {'G'});
        add(50, {0x12, 0x01, 0x13, 'H'});  // inserts itself
        // 0x0E 0x00 names macro slot 0, 0x0F the inline text and 0x14 the string "F". The reader
        // must pass over all three and show only the I, and must also swallow the 0x00 operand
        // rather than take it as the end of the string.
        add(51, {0x0E, 0x00, 0x0F, 0x14, 'I'});
        entry(91, 0xFFFF);  // lies past the resource
    }
    // The result points into bytes_, so it is good only while this object lives.
    FieldFont font() const { return {bytes_.data(), bytes_.size()}; }
    const Bytes& bytes() const { return bytes_; }

private:
    // Stores the offset low byte first. Indices start at 0x14, so entry 36 sits at 0x1580 + 2 * 16
    // = 0x15A0.
    void entry(int index, int offset) {
        bytes_[0x1580 + 2 * (index - 0x14)] = static_cast<std::uint8_t>(offset);
        bytes_[0x1580 + 2 * (index - 0x14) + 1] = static_cast<std::uint8_t>(offset >> 8);
    }
    // The entry is written first, while next_ still marks where the string starts; the first one
    // gets 0x1800 - 0x1580 = 0x280. The closing zero keeps the strings apart, as they are packed
    // without gaps.
    void add(int index, const Bytes& text) {
        entry(index, static_cast<int>(next_ - 0x1580));
        for (std::uint8_t b : text) bytes_[next_++] = b;
        bytes_[next_++] = 0;
    }
    Bytes bytes_;
    std::size_t next_ = 0x1800;
};

// One font is built on first use and shared read-only. Being static, it keeps the pointers inside
// each FieldFont valid to the end of the run.
const Font& font() {
    static const Font f;
    return f;
}

// The items of a message as short words: "G41" glyph, "S" space, "C10:3" control and operand,
// "E6" the end with its code.
std::vector<std::string> read_all(const Bytes& text, bool revised, const FieldTextMacro* macros = nullptr,
                                  const std::uint8_t* inline_text = nullptr, std::size_t bound = 0) {
    // The flag has to stay set through the whole loop and not just the setup, because the items
    // are decoded one at a time.
    g_revised = revised;
    // A bound of 0 passes no end, so such a text must carry its own terminator. Any other bound is
    // the count of readable bytes.
    FieldTextReader reader = field_text_reader(text.data(), bound ? text.data() + bound : nullptr, font().font(),
                                               macros, inline_text);
    std::vector<std::string> out;
    char word[32];
    // If a reader never ends, for instance because an expansion keeps inserting itself, the loop
    // stops after 64 items. The list then lacks its "E" word and the comparison fails instead of
    // the test hanging.
    for (int guard = 0; guard < 64; ++guard) {
        const FieldTextItem item = field_text_next(reader);
        switch (item.kind) {
        case FIELD_TEXT_ITEM_GLYPH: std::snprintf(word, sizeof word, "G%X", item.value); break;
        case FIELD_TEXT_ITEM_SPACE: std::snprintf(word, sizeof word, "S"); break;
        case FIELD_TEXT_ITEM_CONTROL: std::snprintf(word, sizeof word, "C%X:%d", item.code, item.value); break;
        case FIELD_TEXT_ITEM_END: std::snprintf(word, sizeof word, "E%X", item.code); break;
        }
        out.emplace_back(word);
        if (item.kind == FIELD_TEXT_ITEM_END) break;
    }
    g_revised = false;
    return out;
}

using Items = std::vector<std::string>;

// The count works on codes, not on what gets drawn. The control code 0x01 counts as one, and 0x1F
// 0x41 0x85 counts as two, a pair and a single byte. A lead byte right before the terminator
// counts alone, so the count never runs past the end.
TEST(EncodedText, CountsTwoByteCodesOnce) {
    const std::vector<std::pair<Bytes, std::uint32_t>> cases = {
        {{0x41, 0x19, 0x22, 0x42, 0}, 3},
        {{0x41, 0x1B, 0x42, 0}, 2},  // 0x1B takes 0x42 with it
        {{0x1F, 0x41, 0x85, 0}, 2},
        {{0x01, 0x41, 0x20, 0}, 3},
        {{0}, 0},
        {{0x41, 0x19, 0, 0x42, 0}, 2},  // a lead byte never takes the terminator
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(field_count_text_glyphs(text.data()), count) << text.size();
}

TEST(EncodedText, CodesInsertExpansionStringsAndGlyphs) {
    struct Case {
        const char* what;
        Bytes text;
        bool revised;
        Items items;
    };
    // With the revised text on, the three-byte escape 0x1F a b fits 0x1000 + (a - 0x20) * 0x80 +
    // (b & 0x7F): 0x41 0x85 gives 0x1000 + 0x1080 + 5 = 0x2085. With it off, 0x1F 0x41 inserts
    // entry 96, "DE", and 0x85 follows as a glyph of its own. A failed lookup inserts nothing, yet
    // the space asked for by 0x12 0x00 still comes.
    const std::vector<Case> cases = {
        {"0x12 f 0 inserts a space first", {0x12, 0x00, 0x05, 0}, false, {"S", "G41", "G42", "E0"}},
        {"0x12 f 1 inserts the string alone", {0x12, 0x01, 0x05, 0}, false, {"G41", "G42", "E0"}},
        {"0x1F b below 0x20", {0x1F, 0x10, 0}, false, {"G43", "E0"}},
        {"0x1F b below 0x20 with the revised text", {0x1F, 0x10, 0}, true, {"G43", "E0"}},
        {"extended escape", {0x1F, 0x41, 0x85, 0}, true, {"G2085", "E0"}},
        {"extended escape without the revised text", {0x1F, 0x41, 0x85, 0}, false, {"G44", "G45", "G85", "E0"}},
        {"first extended glyph row", {0x1F, 0x20, 0x85, 0}, true, {"G1005", "E0"}},
        {"two-byte glyph", {0x19, 0x05, 0x41, 0}, false, {"G105", "G41", "E0"}},
        {"codes that are their own expansion index", {0x14, 0x1A, 0}, false, {"G46", "G47", "E0"}},
        {"pending spaces", {0x0B, 0x03, 'A', 0x09, 0}, false, {"S", "S", "S", "G41", "S", "S", "S", "E0"}},
        {"0x08 and 0x0A", {0x08, 0x0A, 0}, false, {"S", "S", "S", "S", "S", "S", "E0"}},
        {"controls and operands", {0x10, 0x03, 0x11, 0x13, 0x0D, 0x07, 0x01, 0x04, 0x0C, 0},
         false, {"C10:3", "C11:0", "C13:0", "CD:7", "C1:0", "C4:0", "CC:0", "E0"}},
        {"0x06 ends the message", {0x41, 0x06, 0x42, 0}, false, {"G41", "E6"}},
        {"an expansion never inserts", {0x12, 0x01, 0x13, 0}, false, {"G48", "E0"}},
        {"nor starts a macro or inline text", {0x12, 0x01, 0x14, 0}, false, {"G49", "E0"}},
        {"an expansion past the font", {0x12, 0x00, 0x3C, 'A', 0}, false, {"S", "G41", "E0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_all(c.text, c.revised), c.items) << c.what;
}

TEST(EncodedText, ABoundedMessageEndsWhereItsOperandsRunOut) {
    // None of these texts has a terminator, so only the bound stops the reader. The unfinished
    // code is dropped and the message ends with code 0, as if a terminator stood there.
    for (const Bytes& text : {Bytes{0x41, 0x0B}, Bytes{0x41, 0x12, 0x00}, Bytes{0x41, 0x19}, Bytes{0x41, 0x1F}})
        EXPECT_EQ(read_all(text, false, nullptr, nullptr, text.size()), (Items{"G41", "E0"})) << text.size();
    // With the revised text off, 0x1F 0x41 would be complete and insert entry 96. With it on, the
    // escape needs one more byte, so the message ends instead.
    const Bytes escape = {0x41, 0x1F, 0x41};
    EXPECT_EQ(read_all(escape, true, nullptr, nullptr, escape.size()), (Items{"G41", "E0"}));
}

// How far a text reaches as the drawers walk it: through its terminator, or 0 when the walk meets
// the end of the room first, also where a code takes the terminator as its operand.
TEST(EncodedText, ATextsBytesRunThroughItsTerminatorInsideItsRoom) {
    struct Case {
        const char* what;
        Bytes room;
        bool revised;
        std::size_t bytes;
    };
    // The count includes the terminator, so 'A', 'B', 0 gives 3 and even an empty text would take
    // one byte. That leaves 0 free to mean that no end was found.
    const Case cases[] = {
        {"a plain text", {'A', 'B', 0, 'C'}, false, 3},
        {"the room's last byte as the end", {'A', 0}, false, 2},
        {"code 6 ends a text too", {'A', 0x06, 'B', 0}, false, 2},
        {"an operand that is a zero does not end it", {0x0B, 0x00, 'A', 0}, false, 4},
        {"a two-byte glyph whose second byte is the zero", {'A', 0x19, 0}, false, 0},
        {"an expansion taking the zero and the room's end", {0x12, 0x00, 0}, false, 0},
        {"no terminator at all", {'A', 'B', 'C'}, false, 0},
        {"an escape outside the revised text takes one operand", {0x1F, 0x41, 0}, false, 3},
        {"in the revised text it takes two", {0x1F, 0x41, 0}, true, 0},
        {"an empty room", {}, false, 0},
    };
    for (const Case& c : cases) {
        g_revised = c.revised;
        EXPECT_EQ(field_text_bytes(c.room.data(), c.room.data() + c.room.size()), c.bytes) << c.what;
    }
    // This test does not go through read_all, so it has to clear the flag itself.
    g_revised = false;
}

TEST(EncodedText, MacrosStopWhenTheirLimitIsUsedUp) {
    const std::uint8_t four[] = {'A', 'B', 'C', 'D', 0};
    const std::uint8_t two_byte_first[] = {0x19, 0x05, 'A', 'B', 0};
    const std::uint8_t self[] = {0x0E, 0x04, 'A', 0};
    const std::uint8_t expansion_first[] = {0x14, 'A', 'B', 'C', 0};
    // The table has slots 0 to 15. Operand 16 is the first one past it and slot 6 has no text;
    // both must show nothing and let the message go on to its Z.
    FieldTextMacro macros[16] = {};
    // The first member is the limit. It is charged after a glyph is shown, which is why a limit of
    // 0 still lets one glyph through. A two-byte glyph costs 2, so in slot 1 the limit of 3 falls
    // to 1 and then, after the A, to 0, and B is not shown.
    macros[0] = {3, {}, four};
    macros[1] = {3, {}, two_byte_first};
    macros[2] = {255, {}, four};
    macros[3] = {0, {}, four};
    macros[4] = {255, {}, self};
    // The code 0x14 inserts "F" free of charge, so the limit of 2 is still whole for A and B.
    macros[5] = {2, {}, expansion_first};
    macros[6] = {2, {}, nullptr};
    // The bytes after the '2' are zero and end the inline text. Its leading blank comes out as
    // glyph 0x20, not as a space item.
    const std::uint8_t inline_text[FIELD_TEXT_INLINE_BYTES] = {' ', '1', '2'};
    struct Case {
        const char* what;
        Bytes text;
        Items items;
    };
    const std::vector<Case> cases = {
        {"limit 3, four glyphs", {0x0E, 0, 'Z', 0}, {"G41", "G42", "G43", "G5A", "E0"}},
        {"limit 3, a two-byte glyph first", {0x0E, 1, 'Z', 0}, {"G105", "G41", "G5A", "E0"}},
        {"no limit", {0x0E, 2, 0}, {"G41", "G42", "G43", "G44", "E0"}},
        {"limit 0 shows one glyph", {0x0E, 3, 0}, {"G41", "E0"}},
        {"a macro never starts another", {0x0E, 4, 'Z', 0}, {"G41", "G5A", "E0"}},
        {"expansion glyphs are not charged", {0x0E, 5, 0}, {"G46", "G41", "G42", "E0"}},
        {"an empty slot", {0x0E, 6, 'Z', 0}, {"G5A", "E0"}},
        {"a slot past the table", {0x0E, 16, 'Z', 0}, {"G5A", "E0"}},
        {"inline text", {0x0F, 'Z', 0}, {"G20", "G31", "G32", "G5A", "E0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_all(c.text, false, macros, inline_text), c.items) << c.what;
    // Without inline text 0x0F yields nothing, and the message carries on.
    EXPECT_EQ(read_all({0x0F, 'Z', 0}, false, macros, nullptr), (Items{"G5A", "E0"}));
}

TEST(EncodedText, ItemsCarryWidthsCostsAndBreaks) {
    struct Case {
        Bytes text;
        bool revised;
        FieldTextItemKind kind;
        std::int32_t width;
        std::int32_t cost;
        std::uint8_t breaks;
    };
    // Cost is what a macro's limit is charged: 2 for a two-byte glyph, but 1 for the three-byte
    // escape. A space made by 0x0A costs nothing, while the one 0x12 0x00 puts before its string
    // costs 1.
    const std::vector<Case> cases = {
        {{0x41}, false, FIELD_TEXT_ITEM_GLYPH, table_width(0x41), 1, 0},
        {{0x20}, false, FIELD_TEXT_ITEM_GLYPH, table_width(0x20), 1, FIELD_TEXT_BREAK_AFTER},
        {{0x7F}, false, FIELD_TEXT_ITEM_GLYPH, table_width(0x7F), 1, 0},
        {{0x80}, false, FIELD_TEXT_ITEM_GLYPH, 12, 1, FIELD_TEXT_BREAK_AFTER},
        {{0x81}, false, FIELD_TEXT_ITEM_GLYPH, 9, 1, 0},
        {{0xFF}, false, FIELD_TEXT_ITEM_GLYPH, 9, 1, 0},
        {{0x19, 0x05}, false, FIELD_TEXT_ITEM_GLYPH, 9, 2, 0},
        {{0x19, 0x05}, true, FIELD_TEXT_ITEM_GLYPH, 7, 2, 0},
        {{0x19, 0x06}, true, FIELD_TEXT_ITEM_GLYPH, 9, 2, 0},
        {{0x1F, 0x41, 0x85}, true, FIELD_TEXT_ITEM_GLYPH, 14, 1, FIELD_TEXT_BREAK_BEFORE | FIELD_TEXT_BREAK_AFTER},
        {{0x1F, 0x20, 0x85}, true, FIELD_TEXT_ITEM_GLYPH, 12, 1, 0},
        {{0x1F, 0x20, 0x68}, true, FIELD_TEXT_ITEM_GLYPH, 12, 1, FIELD_TEXT_BREAK_BEFORE},  // glyph 4200
        {{0x0A}, false, FIELD_TEXT_ITEM_SPACE, 5, 0, FIELD_TEXT_BREAK_AFTER},
        {{0x12, 0x00, 0x05}, false, FIELD_TEXT_ITEM_SPACE, 5, 1, FIELD_TEXT_BREAK_AFTER},
        {{0x13}, false, FIELD_TEXT_ITEM_CONTROL, 0, 0, FIELD_TEXT_BREAK_AFTER},
    };
    for (const Case& c : cases) {
        g_revised = c.revised;
        Bytes text = c.text;
        // The rows above leave out the terminator. It is needed here because the reader is given
        // no end.
        text.push_back(0);
        FieldTextReader reader = field_text_reader(text.data(), nullptr, font().font(), nullptr, nullptr);
        const FieldTextItem item = field_text_next(reader);
        const std::string what = std::to_string(c.text[0]) + (c.text.size() > 1 ? "+" + std::to_string(c.text[1]) : "");
        EXPECT_EQ(item.kind, c.kind) << what;
        EXPECT_EQ(item.width, c.width) << what;
        EXPECT_EQ(item.cost, c.cost) << what;
        EXPECT_EQ(item.breaks, c.breaks) << what;
    }
    g_revised = false;
}

TEST(EncodedText, GlyphRowsComeFromTheFontOrTheRevisedText) {
    const FieldFont f = font().font();
    std::uint16_t rows[12];
    auto font_rows_at = [&](std::size_t offset) {
        std::vector<std::uint16_t> v;
        for (int r = 0; r < 12; ++r)
            v.push_back(static_cast<std::uint16_t>(font().bytes()[offset + 2 * r] |
                                                   font().bytes()[offset + 2 * r + 1] << 8));
        return v;
    };
    auto got = [&] { return std::vector<std::uint16_t>(rows, rows + 12); };
    const std::vector<std::uint16_t> blank(12, 0);
    const std::vector<std::uint16_t> revised(k_revised_rows, k_revised_rows + 12);

    for (int code : {0x20, 0x41, 0xFF}) {
        field_text_glyph_rows(f, code, rows);
        std::vector<std::uint16_t> want;
        for (int r = 0; r < 12; ++r) want.push_back(glyph_row(code, r));
        EXPECT_EQ(got(), want) << code;
    }
    // A two-byte glyph without a revised one takes the console's formula into the width table.
    field_text_glyph_rows(f, 0x105, rows);
    // The formula gives (0x105 - 0x20) * 24 = 0x1578, which is 0x1500 + 24 * 5. The first four
    // rows come from the unused bytes before 0x1580, the other eight from the string offsets.
    EXPECT_EQ(got(), font_rows_at(0x1500 + 24 * 5));
    g_revised = true;
    field_text_glyph_rows(f, 0x105, rows);
    EXPECT_EQ(got(), revised);
    field_text_glyph_rows(f, 8325, rows);
    EXPECT_EQ(got(), revised);
    // The buffer still holds the revised rows from the call before, so blank rows prove that the
    // function clears it and does not just return.
    field_text_glyph_rows(f, 4101, rows);  // no revised glyph, and the formula lies past the font
    EXPECT_EQ(got(), blank);
    g_revised = false;
    // The formula gives (0x1FF - 0x20) * 24 = 0x2CE8, past the font's 0x2000 bytes. Code 0x1F
    // below fails on the other side, as it would start 24 bytes before the font.
    field_text_glyph_rows(f, 0x1FF, rows);
    EXPECT_EQ(got(), blank);
    field_text_glyph_rows(f, 0x1F, rows);
    EXPECT_EQ(got(), blank);
}

TEST(EncodedText, ExpansionLookupStaysInsideTheFont) {
    const FieldFont f = font().font();
    const std::uint8_t* s36 = field_text_expansion(f, 36);
    ASSERT_NE(s36, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s36)), "AB");
    // 19 is one below the first index, 0x14.
    EXPECT_EQ(field_text_expansion(f, 19), nullptr);
    EXPECT_EQ(field_text_expansion(f, 91), nullptr);
    // Entry 36 takes the bytes 0x15A0 and 0x15A1, and this size of 0x15A1 cuts off the second one.
    // Half an entry must not be read.
    EXPECT_EQ(field_text_expansion({f.data, 0x1580 + 2 * (36 - 0x14) + 1}, 36), nullptr);
    EXPECT_EQ(field_text_expansion({nullptr, 0}, 36), nullptr);
}

}  // namespace
