// The typesetter of the English disc's text: reads a window's message item by item, breaks lines
// before words that don't fit, starts scrolls and pages, sets the waits the window update carries
// out, and stops after a budget of glyphs so that text appears a few glyphs a frame. Numbers are
// written into a window's inline text here for both discs.
#include "common/encoded_text_reader.h"
#include "core/game_diagnostic.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/text/field_text_internal.h"

#if !SOV_JP
namespace {

using namespace field_text;

constexpr int k_indent_width = 12;
constexpr std::uint8_t k_scroll_start = 16;
constexpr std::uint8_t k_prompt_wait = 8;
constexpr std::uint8_t k_choice_wait = 4;
constexpr std::uint8_t k_short_pause = 4;

bool inside_inline(const FieldTextState* s, const std::uint8_t* p) {
    return p >= s->inline_text && p < s->inline_text + FIELD_TEXT_INLINE_BYTES;
}

// The window's reading positions as a reader; every text is read no further than its memory.
FieldTextReader reader_of(FieldTextState* s) {
    FieldTextReader r =
        field_text_reader(s->text_cursor, source_end(s->text_cursor), field_font(), g_field_text_macros, s->inline_text);
    r.macro_source_end = source_end;
    r.macro = s->macro_cursor;
    if (r.macro != nullptr)
        r.macro_end = inside_inline(s, r.macro) ? s->inline_text + FIELD_TEXT_INLINE_BYTES : source_end(r.macro);
    r.macro_remaining = s->macro_remaining;
    r.glyph = s->glyph_cursor;
    r.pending_spaces = s->pending_spaces;
    return r;
}

void commit(FieldTextState* s, const FieldTextReader& r) {
    s->text_cursor = r.text;
    s->macro_cursor = r.macro;
    s->macro_remaining = static_cast<std::int16_t>(r.macro_remaining);
    s->glyph_cursor = r.glyph;
    s->pending_spaces = static_cast<std::uint8_t>(r.pending_spaces);
}

// The message's own bytes ran out before its end code.
bool ran_out(const FieldTextReader& r) {
    return r.text_end != nullptr && field_text_decode(r.text, r.text_end, r.revised_text).length == 0;
}

bool new_line(FieldTextState* s) {
    if (!next_line(s)) return false;
    s->last_was_break = 0;
    return true;
}

int advance(const FieldTextState* s, int code, int width) {
    return sov_draw_text_window_advance(hook_window(s), hook_line(s), s->width - s->remaining_width, code, width);
}

// The width of the word that starts with a glyph of `width`, read ahead without moving the window.
int word_width(const FieldTextState* s, FieldTextReader ahead, const FieldTextItem& first, int width) {
    if (first.breaks & FIELD_TEXT_BREAK_AFTER) return width;
    int total = width;
    while (total <= s->remaining_width) {
        const FieldTextItem n = field_text_next(ahead);
        if (n.kind == FIELD_TEXT_ITEM_END || n.kind == FIELD_TEXT_ITEM_SPACE) break;
        if (n.kind == FIELD_TEXT_ITEM_CONTROL) {
            if (n.code == 0x0C || n.code == 0x0D || n.code == 0x10 || n.code == 0x11) continue;
            break;
        }
        if (n.value == 0x20 || n.value == 0x80 || (n.breaks & FIELD_TEXT_BREAK_BEFORE)) break;
        total += sov_draw_text_window_advance(hook_window(s), 0, -1, n.value, n.width);
        if (n.breaks & FIELD_TEXT_BREAK_AFTER) break;
    }
    return total;
}

enum class Step { go_on, placed, stop };

Step control(FieldTextState* s, const FieldTextReader& r, const FieldTextItem& item, bool placed) {
    switch (item.code) {
    case 0x01:
        commit(s, r);
        if (!new_line(s)) {
            s->scroll_timer = k_scroll_start;
            return Step::stop;
        }
        return Step::go_on;
    case 0x02: commit(s, r), wait_for(s, FIELD_TEXT_FLOW_LINE, k_prompt_wait); return Step::stop;
    case 0x03: commit(s, r), wait_for(s, FIELD_TEXT_FLOW_PAGE, k_prompt_wait); return Step::stop;
    case 0x05: commit(s, r), wait_for(s, FIELD_TEXT_FLOW_CONTINUE, k_prompt_wait); return Step::stop;
    case 0x04:
        // A clear takes a frame of its own.
        if (placed) return Step::stop;
        commit(s, r);
        field_text_clear_window(s);
        return Step::stop;
    case 0x07:
        commit(s, r);
        if (s->choice_count == 0) s->choice_start_line = s->line_count;
        ++s->choice_count;
        return Step::go_on;
    case 0x0C:
    case 0x0D:
        commit(s, r);
        s->char_delay = item.code == 0x0C ? k_short_pause : static_cast<std::uint8_t>(item.value);
        return Step::stop;
    case 0x10:
    case 0x11:
        commit(s, r);
        s->text_color = item.code == 0x10 ? static_cast<std::uint8_t>(item.value) : 0;
        return Step::go_on;
    case 0x13: {
        commit(s, r);
        if (s->remaining_width != s->width) return Step::go_on;
        const bool left_portrait = s->portrait != nullptr && placement(s) == 0;
        for (int i = left_portrait ? 1 : 2; i > 0; --i) field_text_blit_glyph(s, -1, k_indent_width);
        s->last_was_break = 1;
        return Step::placed;
    }
    default: commit(s, r); return Step::go_on;
    }
}

// 0x00 waits for the player (or runs the choice); 0x06, or a message whose memory ends first,
// finishes at once.
void end_of_message(FieldTextState* s, const FieldTextReader& r, const FieldTextItem& item) {
    const bool unterminated = ran_out(r);
    if (unterminated) record_game_diagnostic(k_bad_data, k_diag_unterminated, window_slot(s), 0);
    if (item.code == 0x06 || unterminated) {
        s->text_cursor = nullptr;
        if (s->flags & FIELD_TEXT_CLOSE_AT_END) field_text_close(s, 1);
        return;
    }
    commit(s, r);
    s->text_cursor = r.text + 1;
    if (s->choice_count != 0) {
        wait_for(s, FIELD_TEXT_FLOW_CHOICE, k_choice_wait);
        s->choice_index = 0;
    } else {
        wait_for(s, FIELD_TEXT_FLOW_END, k_prompt_wait);
    }
}

// A glyph or space: placed when it fits, else a new line (or a scroll) comes first.
Step glyph(FieldTextState* s, const FieldTextReader& r, const FieldTextItem& item) {
    const bool space = item.kind == FIELD_TEXT_ITEM_SPACE || item.value == 0x20 || item.value == 0x80;
    const int code = item.kind == FIELD_TEXT_ITEM_SPACE ? 0x20 : item.value;
    const int width = advance(s, code, item.width);
    bool wraps = width > s->remaining_width;
    if (wraps && space) {
        // A space at a line's end is swallowed.
        commit(s, r);
        s->last_was_break = 1;
        return Step::go_on;
    }
    if (!wraps && !space && s->last_was_break) {
        wraps = word_width(s, r, item, width) > s->remaining_width;
        s->last_was_break = 0;
    }
    if (wraps) {
        if (!new_line(s)) {
            s->scroll_timer = k_scroll_start;
            return Step::stop;
        }
        return Step::go_on;  // read again on the new line
    }
    commit(s, r);
    if (width > 0) field_text_blit_glyph(s, code, width);
    if (space || (item.breaks & FIELD_TEXT_BREAK_AFTER)) s->last_was_break = 1;
    return Step::placed;
}

}  // namespace

void field_text_typeset(FieldTextState* s, int budget) {
    if (s->text_cursor == nullptr) return;
    mark_dirty_at_cursor(s);
    bool line_new = s->remaining_width == s->width;
    if (line_new) s->last_was_break = 0;
    const bool unlimited = budget == 0 || (s->flags & FIELD_TEXT_INSTANT) != 0;
    bool placed = false;
    for (;;) {
        FieldTextReader r = reader_of(s);
        const std::int32_t line_before = s->line_count;
        const FieldTextItem item = field_text_next(r);
        Step step = Step::go_on;
        switch (item.kind) {
        case FIELD_TEXT_ITEM_END: end_of_message(s, r, item); return;
        case FIELD_TEXT_ITEM_CONTROL: step = control(s, r, item, placed); break;
        case FIELD_TEXT_ITEM_GLYPH:
        case FIELD_TEXT_ITEM_SPACE: step = glyph(s, r, item); break;
        }
        if (step == Step::stop) return;
        if (s->line_count != line_before) line_new = true;
        if (step != Step::placed) continue;
        const bool free_space = line_new && item.kind != FIELD_TEXT_ITEM_CONTROL &&
                                (item.kind == FIELD_TEXT_ITEM_SPACE || item.value == 0x20 || item.value == 0x80);
        placed = true;
        if (unlimited || free_space) continue;
        line_new = false;
        if (--budget <= 0) return;
    }
}

#endif

void field_text_format_number(int window_index, std::uint32_t value, std::uint8_t digits) {
    if (window_index < 0 || window_index >= FIELD_TEXT_WINDOWS) {
        record_game_diagnostic(field_text::k_bad_data, field_text::k_diag_format_number, window_index, 0);
        return;
    }
    std::uint8_t* out = field_text_window(window_index)->inline_text;
    // A digit is the byte 0x30 + d, on the Japanese disc the two-byte code 0x1D d (0x500 + d); the
    // inline text holds as many places as fit before its terminator, 40 or 20.
    constexpr int k_digit_bytes = SOV_JP ? 2 : 1;
    constexpr int k_max_places = (FIELD_TEXT_INLINE_BYTES - 1) / k_digit_bytes;
    const int places = digits > k_max_places ? k_max_places : digits;
    int n = 0;
    const auto digit = [&](std::uint32_t d) {
        if (SOV_JP) out[n++] = 0x1D, out[n++] = static_cast<std::uint8_t>(d);
        else out[n++] = static_cast<std::uint8_t>('0' + d);
    };
    bool written = false;
    for (int k = places - 1; k >= 1; --k) {
        // Places past 10^9 are above every 32-bit value.
        std::uint32_t place = 1;
        for (int i = 0; i < k && i < 9; ++i) place *= 10;
        const bool below = k >= 10 || value < place;
        if (below && !written) {
            out[n++] = ' ';
            continue;
        }
        const std::uint32_t q = value / place;
        digit(q > 9 ? 9 : q);
        value %= place;
        written = true;
    }
    digit(value);
    out[n] = 0;
}
