#pragma once
// Reading a message item by item the way the text windows do: a macro or the window's inline
// text is read inside the message, an expansion string inside either, and pending spaces come
// one per item before the next byte. The reader is a value: a copy reads ahead without moving
// the original.
#include <cstdint>

#include "common/encoded_text.h"

struct FieldTextMacro;

/// Bytes of a text window's inline text.
constexpr std::int32_t FIELD_TEXT_INLINE_BYTES = 41;
/// A macro limit meaning "no limit".
constexpr std::uint8_t FIELD_TEXT_NO_LIMIT = 255;

struct FieldTextReader {
    const std::uint8_t* text;  ///< the message; stays on its 0x00 or 0x06 once reached
    const std::uint8_t* text_end;
    const std::uint8_t* macro;  ///< macro or inline text, or nullptr
    const std::uint8_t* macro_end;
    std::int32_t macro_remaining;  ///< what the macro's limit still allows; -1 without a limit
    const std::uint8_t* glyph;     ///< expansion string, or nullptr
    std::int32_t pending_spaces;
    const FieldTextMacro* macros;     ///< the 16 macro slots, or nullptr
    const std::uint8_t* inline_text;  ///< the window's inline text, or nullptr
    FieldFont font;
    bool revised_text;
    /// The end of the memory holding a macro's text, or nullptr when unknown (read to its end code).
    const std::uint8_t* (*macro_source_end)(const std::uint8_t* text);
};

enum FieldTextItemKind : std::uint8_t {
    FIELD_TEXT_ITEM_END,      ///< the message's 0x00 or 0x06 (`code`) or its end
    FIELD_TEXT_ITEM_GLYPH,    ///< glyph `value`
    FIELD_TEXT_ITEM_SPACE,    ///< a pending or inserted space: glyph 0x20 of width 5
    FIELD_TEXT_ITEM_CONTROL,  ///< control `code` with operand `value`
};

/// Break flags of an item.
enum FieldTextBreak : std::uint8_t {
    FIELD_TEXT_BREAK_BEFORE = 1,
    FIELD_TEXT_BREAK_AFTER = 2,
};

struct FieldTextItem {
    FieldTextItemKind kind;
    std::uint8_t code;
    std::uint8_t breaks;  ///< FieldTextBreak bits
    std::int32_t value;
    std::int32_t width;  ///< before the remastered text's advance hook
    std::int32_t cost;   ///< charged to a macro's limit: 1, 2 for a two-byte glyph, 0 for a pending space
};

/// A reader at the start of `text` (`text_end` may be nullptr: read up to the terminator).
FieldTextReader field_text_reader(const std::uint8_t* text, const std::uint8_t* text_end, const FieldFont& font,
                                  const FieldTextMacro* macros, const std::uint8_t* inline_text);
/// The next item; inserted strings are followed and never returned themselves.
FieldTextItem field_text_next(FieldTextReader& reader);
