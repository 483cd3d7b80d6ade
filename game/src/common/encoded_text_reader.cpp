/*
 * Flattens a message and the strings inserted into it into one run of glyphs, spaces and controls.
 * The reader's three positions work as a small stack, with the expansion string above the macro or
 * inline text and that above the message. Each step decodes from the innermost position that isn't
 * null, and clearing a position returns to the one below. Since the whole state sits in the
 * reader, calls on separate copies don't disturb each other.
 */
#include "common/encoded_text_reader.h"

#include "overlays/field/records/field_interface_records.h"
#include "remaster/remaster_text_glyphs.h"

namespace {

constexpr std::int32_t k_macro_slots = 16;

enum Level { k_message, k_macro, k_expansion };

FieldTextItem space_item(std::int32_t cost) {
    return {FIELD_TEXT_ITEM_SPACE, 0x20, FIELD_TEXT_BREAK_AFTER, 0x20, FIELD_TEXT_SPACE_WIDTH, cost};
}

// Extended glyphs take their break flags from the revised text and still cost 1; two-byte glyphs
// cost 2 and allow no break.
FieldTextItem glyph_item(const FieldTextReader& r, std::int32_t code) {
    FieldTextItem item{FIELD_TEXT_ITEM_GLYPH, 0, 0, code, field_text_glyph_width(r.font, code), 1};
    constexpr int k_break_bits = FIELD_TEXT_BREAK_BEFORE | FIELD_TEXT_BREAK_AFTER;
    if (code >= FIELD_TEXT_EXTENDED_BASE) {
        item.breaks = static_cast<std::uint8_t>(sov_native_text_breaks(code) & k_break_bits);
    } else if (code >= FIELD_TEXT_TWO_BYTE_BASE) {
        item.cost = 2;
    } else if (code == 0x20 || code == 0x80) {
        item.breaks = FIELD_TEXT_BREAK_AFTER;
    }
    return item;
}

// A macro's limit counts what is read from the macro itself; the macro ends once it is used up.
void charge(FieldTextReader& r, Level level, std::int32_t cost) {
    // Glyphs of an expansion string inside a macro are free, because their level is the
    // expansion's. With 3 left, a two-byte glyph leaves 1 and the next one ends the macro.
    if (level != k_macro || r.macro_remaining < 0) return;
    r.macro_remaining -= cost;
    if (r.macro_remaining <= 0) r.macro = nullptr;
}

// An empty or out-of-range slot leaves the reader as it was, so the message simply reads on after
// the code.
void enter_macro(FieldTextReader& r, std::int32_t slot) {
    if (r.macros == nullptr || slot >= k_macro_slots || r.macros[slot].text == nullptr) return;
    const FieldTextMacro& m = r.macros[slot];
    r.macro = m.text;
    r.macro_end = r.macro_source_end != nullptr ? r.macro_source_end(m.text) : nullptr;
    r.macro_remaining = m.character_limit == FIELD_TEXT_NO_LIMIT ? -1 : m.character_limit;
}

}  // namespace

FieldTextReader field_text_reader(const std::uint8_t* text, const std::uint8_t* text_end, const FieldFont& font,
                                  const FieldTextMacro* macros, const std::uint8_t* inline_text) {
    // The macro end callback starts as null; a caller that knows the bounds has to set it before
    // the first macro is read.
    return {text, text_end, nullptr, nullptr, -1, nullptr, 0, macros, inline_text, font, sov_native_text_in_use() != 0,
            nullptr};
}

FieldTextItem field_text_next(FieldTextReader& r) {
    for (;;) {
        if (r.pending_spaces > 0) {
            --r.pending_spaces;
            return space_item(0);
        }
        const Level level = r.glyph != nullptr ? k_expansion : r.macro != nullptr ? k_macro : k_message;
        // A reference to the reader's own pointer, so stepping or clearing it below changes the
        // active level.
        const std::uint8_t*& pos = level == k_expansion ? r.glyph : level == k_macro ? r.macro : r.text;
        const std::uint8_t* end = level == k_expansion ? r.font.data + r.font.size
                                  : level == k_macro   ? r.macro_end
                                                       : r.text_end;
        const FieldTextCode c = field_text_decode(pos, end, r.revised_text);
        if (c.kind == FIELD_TEXT_END) {
            // The position isn't moved, so further calls return the end again.
            if (level == k_message) return {FIELD_TEXT_ITEM_END, c.code, 0, 0, 0, 0};
            pos = nullptr;  // back to the level that inserted this string
            continue;
        }
        // Must come before the switch: the charge may set this same pointer to null, and an insert
        // has to resume behind its code.
        pos += c.length;
        switch (c.kind) {
        case FIELD_TEXT_GLYPH: {
            const FieldTextItem item = glyph_item(r, c.value);
            charge(r, level, item.cost);
            return item;
        }
        case FIELD_TEXT_CONTROL: {
            const std::uint8_t breaks = c.code == 0x13 ? FIELD_TEXT_BREAK_AFTER : 0;  // the indent
            return {FIELD_TEXT_ITEM_CONTROL, c.code, breaks, c.value, 0, 0};
        }
        case FIELD_TEXT_SPACES: r.pending_spaces = c.value; break;
        // Macros and inline text are inserted by the message alone and expansion strings are one
        // level deep: an insert anywhere else is passed over, so no string can insert itself.
        case FIELD_TEXT_MACRO:
            if (level == k_message) enter_macro(r, c.value);
            break;
        case FIELD_TEXT_INLINE:
            if (level == k_message && r.inline_text != nullptr) {
                r.macro = r.inline_text;
                r.macro_end = r.inline_text + FIELD_TEXT_INLINE_BYTES;
                r.macro_remaining = -1;
            }
            break;
        case FIELD_TEXT_EXPANSION:
            if (level == k_expansion) break;
            // A bad index yields null and the current string reads on, though the leading space is
            // still returned and charged to the string that held the code.
            r.glyph = field_text_expansion(r.font, c.value);
            if (c.space_first) {
                charge(r, level, 1);
                return space_item(1);
            }
            break;
        case FIELD_TEXT_END: break;
        }
    }
}
