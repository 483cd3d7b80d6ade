// The typesetter of the Japanese disc's text: every glyph has a fixed width, the bytes 0x19-0x1F
// lead two-byte glyphs, and a line breaks before the first glyph that no longer fits. Text
// appears two glyphs a frame.
#include "common/encoded_text_reader.h"
#include "core/game_diagnostic.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/text/field_text_internal.h"

#if SOV_JP
namespace {

using namespace field_text;

constexpr int k_glyph_width = 12;
constexpr int k_narrow_width = 8;  ///< one-byte digits and hyphen, two-byte 0x200, the 0x12 0x00 space
constexpr int k_narrow_pair = 0x200;
constexpr int k_macro_slots = 16;
constexpr std::int16_t k_no_limit = -1;  ///< 0xFFFF
constexpr std::uint8_t k_scroll_start = 16;
constexpr std::uint8_t k_prompt_wait = 8;
constexpr std::uint8_t k_choice_wait = 4;
constexpr std::uint8_t k_short_pause = 4;

bool narrow(int code) { return code == 0x2D || (code >= 0x30 && code <= 0x39) || code == k_narrow_pair; }

// The string being read: a macro or the inline text while one is open, else the message.
struct Source {
    const std::uint8_t* at;
    const std::uint8_t* end;  ///< nullptr when unknown: read up to the end code
    bool inserted;
};

Source source_of(const FieldTextState* s) {
    if (s->macro_cursor == nullptr) return {s->text_cursor, source_end(s->text_cursor), false};
    const std::uint8_t* m = s->macro_cursor;
    const bool inline_text = m >= s->inline_text && m < s->inline_text + FIELD_TEXT_INLINE_BYTES;
    return {m, inline_text ? s->inline_text + FIELD_TEXT_INLINE_BYTES : source_end(m), true};
}

// Byte `i` of the source, or -1 past the memory that holds it.
int byte_at(const Source& src, int i) { return src.end == nullptr || src.at + i < src.end ? src.at[i] : -1; }

void skip(FieldTextState* s, const Source& src, int bytes) {
    if (src.inserted) s->macro_cursor = src.at + bytes;
    else s->text_cursor = src.at + bytes;
}

// Takes a set glyph's bytes from the source; a macro's limit counts them.
void consume(FieldTextState* s, const Source& src, int advance) {
    if (!src.inserted) {
        s->text_cursor = src.at + advance;
        return;
    }
    if (s->macro_remaining == k_no_limit) {
        s->macro_cursor = src.at + advance;
        return;
    }
    s->macro_remaining = static_cast<std::int16_t>(s->macro_remaining - advance);
    s->macro_cursor = s->macro_remaining <= 0 ? nullptr : src.at + advance;
}

void open_macro(FieldTextState* s, int slot) {
    if (slot >= k_macro_slots || g_field_text_macros[slot].text == nullptr) return;
    const FieldTextMacro& m = g_field_text_macros[slot];
    s->macro_cursor = m.text;
    s->macro_remaining = m.character_limit == FIELD_TEXT_NO_LIMIT ? k_no_limit : m.character_limit;
}

// The message's end code: 0x00 waits for the player (or runs the choice), 0x06 ends the text and
// closes the window when it was opened to close at the end.
void end_of_message(FieldTextState* s, const Source& src, int code) {
    if (code == 0x00) {
        s->text_cursor = src.at + 1;
        if (s->choice_count != 0) {
            wait_for(s, FIELD_TEXT_FLOW_CHOICE, k_choice_wait);
            s->choice_index = 0;
        } else {
            wait_for(s, FIELD_TEXT_FLOW_END, k_prompt_wait);
        }
        return;
    }
    s->text_cursor = nullptr;
    if (s->flags & FIELD_TEXT_CLOSE_AT_END) close_with_transition(s);
}

// What one read gives the loop: a glyph to set, a code that read on, or a stop.
struct Item {
    enum Kind { glyph, go_on, stop } kind;
    int code = 0;     ///< 0x20 for spaces, -1 for the indent
    int width = 0;
    int advance = 0;  ///< bytes the glyph takes from the source
    bool space = false;
    bool indent = false;
};

Item read_item(FieldTextState* s, bool placed, bool& line_new) {
    if (s->pending_spaces != 0) {
        --s->pending_spaces;
        return {Item::glyph, 0x20, k_glyph_width, 0, true};
    }
    const Source src = source_of(s);
    const int b = byte_at(src, 0);
    if (b < 0) {
        // The memory ended before the string's end code.
        if (src.inserted) {
            s->macro_cursor = nullptr;
            return {Item::go_on};
        }
        record_game_diagnostic(k_bad_data, k_diag_unterminated, window_slot(s), 0);
        end_of_message(s, src, 0x06);
        return {Item::stop};
    }
    switch (b) {
    case 0x00:
    case 0x06:
        if (src.inserted) {
            s->macro_cursor = nullptr;
            return {Item::go_on};
        }
        end_of_message(s, src, b);
        return {Item::stop};
    case 0x01:
        skip(s, src, 1);
        if (!next_line(s)) {
            s->scroll_timer = k_scroll_start;
            return {Item::stop};
        }
        line_new = true;
        return {Item::go_on};
    case 0x02: skip(s, src, 1), wait_for(s, FIELD_TEXT_FLOW_LINE, k_prompt_wait); return {Item::stop};
    case 0x03: skip(s, src, 1), wait_for(s, FIELD_TEXT_FLOW_PAGE, k_prompt_wait); return {Item::stop};
    case 0x05: skip(s, src, 1), wait_for(s, FIELD_TEXT_FLOW_CONTINUE, k_prompt_wait); return {Item::stop};
    case 0x04:
        // A clear takes a frame of its own.
        if (placed) return {Item::stop};
        skip(s, src, 1);
        field_text_clear_window(s);
        return {Item::stop};
    case 0x07:
        skip(s, src, 1);
        if (s->choice_count == 0) s->choice_start_line = s->line_count;
        ++s->choice_count;
        return {Item::go_on};
    case 0x08:
    case 0x09:
    case 0x0A:
        skip(s, src, 1);
        s->pending_spaces = static_cast<std::uint8_t>(b - 6);
        return {Item::go_on};
    case 0x0C:
        skip(s, src, 1);
        s->char_delay = k_short_pause;
        return {Item::stop};
    case 0x11:
        skip(s, src, 1);
        s->text_color = 0;
        return {Item::go_on};
    case 0x13:
        if (s->remaining_width == s->width) return {Item::glyph, -1, k_glyph_width, 1, false, true};
        skip(s, src, 1);
        line_new = false;
        return {Item::go_on};
    default: break;
    }
    if (b >= 0x14 && b <= 0x18) {
        skip(s, src, 1);
        return {Item::go_on};
    }
    if (b >= 0x20) return {Item::glyph, b, narrow(b) ? k_narrow_width : k_glyph_width, 1};
    // The codes left take an operand byte, read only now: an end code or a one-byte code may be
    // the last byte of the memory that holds the string. An operand cut off by that end ends the
    // string.
    const int operand = byte_at(src, 1);
    if (operand < 0) {
        skip(s, src, 1);
        return {Item::go_on};
    }
    if (b >= 0x19) {
        const int code = ((b - 0x18) << 8) | operand;
        return {Item::glyph, code, narrow(code) ? k_narrow_width : k_glyph_width, 2};
    }
    switch (b) {
    case 0x0B: skip(s, src, 2), s->pending_spaces = static_cast<std::uint8_t>(operand); return {Item::go_on};
    case 0x0D:
        skip(s, src, 2);
        s->char_delay = static_cast<std::uint8_t>(operand);
        return {Item::stop};
    case 0x0E:
        skip(s, src, 2);
        // Macros and the inline text are opened by the message alone, so no string opens itself.
        if (!src.inserted) open_macro(s, operand);
        return {Item::go_on};
    case 0x0F:
        skip(s, src, 1);
        if (!src.inserted) {
            s->macro_cursor = s->inline_text;
            s->macro_remaining = k_no_limit;
        }
        return {Item::go_on};
    case 0x10:
        skip(s, src, 2);
        s->text_color = static_cast<std::uint8_t>(operand);
        return {Item::go_on};
    case 0x12:
        if (operand == 0) return {Item::glyph, 0x20, k_narrow_width, 2, true};
        skip(s, src, 2);
        return {Item::go_on};
    default: skip(s, src, 1); return {Item::go_on};
    }
}

}  // namespace

void field_text_typeset(FieldTextState* s, int budget) {
    if (s->text_cursor == nullptr) return;
    mark_dirty_at_cursor(s);
    bool line_new = s->remaining_width == s->width;
    const bool unlimited = budget == 0 || (s->flags & FIELD_TEXT_INSTANT) != 0;
    bool placed = false;
    for (;;) {
        const Item item = read_item(s, placed, line_new);
        if (item.kind == Item::stop) return;
        if (item.kind == Item::go_on) continue;
        if (s->remaining_width < item.width) {
            // A pending space taken here is not given back.
            if (!next_line(s)) {
                s->scroll_timer = k_scroll_start;
                return;
            }
            line_new = true;
        }
        if (item.advance != 0) consume(s, source_of(s), item.advance);
        if (item.indent) {
            const bool left_portrait = s->portrait != nullptr && placement(s) == 0;
            for (int i = left_portrait ? 1 : 2; i > 0; --i) field_text_blit_glyph(s, -1, k_glyph_width);
        } else {
            field_text_blit_glyph(s, item.code, item.width);
        }
        placed = true;
        if (unlimited || (line_new && item.space)) continue;
        line_new = false;
        if (--budget <= 0) return;
    }
}

#endif
