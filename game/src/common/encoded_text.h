#pragma once
// The game's text encoding: messages, names and labels are byte strings ended by 0x00. Bytes
// 0x00-0x1F are control codes (some with operands), 0x20-0xFF glyphs of the one-byte font; 0x19 b
// is the two-byte glyph 0x100 + b and, while the revised text is in use, 0x1F hi lo (hi 0x20 or
// more) an extended glyph from 4096 up. The field font (resource 178) holds the glyph bitmaps, the
// width table and the expansion strings that codes insert.
#include <cstddef>
#include <cstdint>

/// The field font resource as loaded: bitmaps at 0, widths at 0x1500, expansions from 0x1580.
struct FieldFont {
    const std::uint8_t* data;
    std::size_t size;  ///< nothing beyond it is read
};

constexpr std::int32_t FIELD_TEXT_GLYPH_ROWS = 12;
constexpr std::int32_t FIELD_TEXT_TWO_BYTE_BASE = 0x100;
constexpr std::int32_t FIELD_TEXT_EXTENDED_BASE = 4096;
/// Width of a pending or inserted space.
constexpr std::int32_t FIELD_TEXT_SPACE_WIDTH = 5;

/// The field font where the game's start loaded it, up to the text workspace.
FieldFont field_font(void);

/// Characters of a string up to its 0x00: one per byte, a byte 0x19-0x1F taking the next with it.
std::uint32_t field_count_text_glyphs(const std::uint8_t* text);
/// Expansion string `index` (0x14 and up) inside the font, or nullptr when its offset lies outside.
const std::uint8_t* field_text_expansion(const FieldFont& font, std::int32_t index);
/// The 12 rows of glyph `code` (most significant bit leftmost): the revised text's glyph when it
/// has one, else the font's bitmap; rows outside the font read blank.
void field_text_glyph_rows(const FieldFont& font, std::int32_t code, std::uint16_t rows[FIELD_TEXT_GLYPH_ROWS]);
/// The advance width of glyph `code` before the remastered text's advance hook.
std::int32_t field_text_glyph_width(const FieldFont& font, std::int32_t code);

enum FieldTextCodeKind : std::uint8_t {
    FIELD_TEXT_END,        ///< 0x00 or 0x06 (`code`), or the bytes ran out (`length` 0)
    FIELD_TEXT_GLYPH,      ///< glyph `value`
    FIELD_TEXT_CONTROL,    ///< 0x01-0x05, 0x07, 0x0C, 0x0D n, 0x10 c, 0x11, 0x13; `value` the operand
    FIELD_TEXT_SPACES,     ///< 0x08-0x0B: `value` pending spaces
    FIELD_TEXT_MACRO,      ///< 0x0E n: macro slot `value`
    FIELD_TEXT_INLINE,     ///< 0x0F: the window's inline text
    FIELD_TEXT_EXPANSION,  ///< expansion string `value`, after a space when `space_first`
};

/// One code of a string with its operands.
struct FieldTextCode {
    FieldTextCodeKind kind;
    std::uint8_t code;  ///< the leading byte
    bool space_first;
    std::int32_t value;
    std::int32_t length;  ///< bytes taken
};

/// Decodes the code at `text`; bytes from `end` on (when `end` is given) count as missing.
FieldTextCode field_text_decode(const std::uint8_t* text, const std::uint8_t* end, bool revised_text);
/// The bytes of the text at `text` as the drawers read it, up to and with its terminator; 0 when
/// that walk reaches `end` first (a terminator taken as a code's operand does not end it).
std::size_t field_text_bytes(const std::uint8_t* text, const std::uint8_t* end);
