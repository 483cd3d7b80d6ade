// The eight menu windows: claiming and closing, the eight-step zoom, the blink, the pad-driven
// scroll with its arrows, and the content callback clipped to the window's inside.
#include <algorithm>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_world.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

// Runs each menu window through free, opening, open and closing, with its state packed into two
// words of its element. Claiming starts the opening and closing restarts the step count; the draw
// pass alone moves the steps on, so a window that is not drawn does not progress. Each pass
// unpacks an element, moves its scroll, links its packets and writes the fields back while it
// zooms. The packet cursor is threaded through every call, content callbacks included.
constexpr int k_steps = 8;
constexpr int k_scroll_step = 16;
constexpr std::int16_t k_scroll_frames = 4;
constexpr std::uint32_t k_pad_down = 0x4000;
constexpr std::uint32_t k_pad_up = 0x1000;
constexpr int k_sound_scroll = 125;
constexpr int k_second_half_row = 240;

// Moves the scroll toward its target, or lets the pad pick a new target.
void scroll(FieldMenuElement& e, const FieldMenuFields& f) {
    // Each tick covers the remaining distance divided by the remaining ticks, so the last one
    // always lands on the target: a distance of 10 goes 2, 2, 3, 3. The pad is not read meanwhile.
    if (e.scroll_ticks != 0) {
        e.scroll = static_cast<std::int16_t>(e.scroll + (e.scroll_target - e.scroll) / e.scroll_ticks);
        --e.scroll_ticks;
        return;
    }
    e.scroll = e.scroll_target;
    if (f.scroll_mode != 1) return;
    int target = e.scroll_target;
    if ((g_pad_input & k_pad_down) && target + f.height < f.content_height) {
        // Stops where the content's end meets the window's: with content 150 and height 100, a
        // target of 48 becomes 50, not 64.
        target = std::min(target + k_scroll_step, f.content_height - f.height);
    } else if ((g_pad_input & k_pad_up) && target > 0) {
        target = std::max(target - k_scroll_step, 0);
    } else {
        return;
    }
    e.scroll_target = static_cast<std::int16_t>(target);
    e.scroll_ticks = k_scroll_frames;
    field_play_sound(k_sound_scroll, 128);
}

std::uint8_t* content(FieldMenuElement& e, OT_TYPE* ot, std::uint8_t* cursor, int x, int y, int height) {
    return e.draw != nullptr ? e.draw(ot, cursor, x, y, height, &e) : cursor;
}

// Packets linked first are drawn last. On screen the order is frame, inside clipping, content,
// whole-screen clipping, arrows; the whole-screen environment must be linked before the content,
// or the window's clipping and offset would carry on into what follows.
std::uint8_t* draw_element(FieldMenuElement& e, OT_TYPE* ot, std::uint8_t* cursor, int display_y) {
    FieldMenuFields f = field_menu_fields(e);
    const int w = f.width, h = f.height;
    if (f.scroll_mode != 0) {
        if (e.scroll != 0) cursor = field_draw_menu_scroll_arrow(cursor, ot, f.x + w - 16, f.y + 8, 1);
        if (e.scroll + h < f.content_height)
            cursor = field_draw_menu_scroll_arrow(cursor, ot, f.x + w - 16, f.y + h - 8, 0);
        scroll(e, f);
    }
    cursor = field_menu::screen_env(cursor, ot, display_y);
    switch (f.state) {
    case FIELD_MENU_OPENING:
    case FIELD_MENU_CLOSING: {
        // At step 3 a width of 120 gives 45, set in by (120 - 45) / 2 = 37. The callback receives
        // this inset, plus the scroll in y, because its drawing origin moves with the shrunken
        // frame.
        const int fw = w * static_cast<int>(f.step) / k_steps, fh = h * static_cast<int>(f.step) / k_steps;
        const int dx = (w - fw) / 2, dy = (h - fh) / 2;
        cursor = content(e, ot, cursor, dx, dy + e.scroll, fh);
        cursor = field_draw_menu_frame(cursor, ot, f.x + dx, f.y + dy, fw, fh, display_y, 0);
        if (f.state == FIELD_MENU_OPENING) {
            if (++f.step >= k_steps) f.state = FIELD_MENU_OPEN;
        } else if (f.step == 0 || --f.step == 0) {
            f.state = FIELD_MENU_FREE;
        }
        field_menu_set_fields(e, f);
        break;
    }
    case FIELD_MENU_OPEN:
        if (f.blink) {
            // Two pixels out on every side for four frames, then back for four.
            const int t = static_cast<int>(g_frame_counter & 4) / 2;
            // With t 0 the frame starts at x - 2 and is w + 4 wide; with t 2 it is back at x and
            // w.
            cursor = content(e, ot, cursor, t - 2, t - 2 + e.scroll, h);
            cursor = field_draw_menu_frame(cursor, ot, f.x + t - 2, f.y + t - 2, w + 4 - 2 * t, h + 4 - 2 * t,
                                           display_y, 0);
        } else {
            cursor = content(e, ot, cursor, 0, e.scroll, h);
            cursor = field_draw_menu_frame(cursor, ot, f.x, f.y, w, h, display_y, 0);
        }
        break;
    default: break;
    }
    return cursor;
}

}  // namespace

// Width has nine bits split over both words: 300 is 0x12C, so 0x2C lies at the top of attr and the
// 1 in bit 0 of size. Only content_height comes back signed.
FieldMenuFields field_menu_fields(const FieldMenuElement& e) {
    FieldMenuFields f;
    f.state = e.attr & 7;
    f.step = (e.attr >> 3) & 0xF;
    f.x = static_cast<std::int32_t>((e.attr >> 7) & 0x1FF);
    f.y = static_cast<std::int32_t>((e.attr >> 16) & 0xFF);
    f.width = static_cast<std::int32_t>((e.attr >> 24) | ((e.size & 1) << 8));
    f.height = static_cast<std::int32_t>((e.size >> 1) & 0xFF);
    f.blink = (e.size >> 9) & 1;
    f.scroll_mode = (e.size >> 10) & 3;
    f.content_height = static_cast<std::int16_t>(e.size >> 16);
    return f;
}

// Values are masked to their fields, so an x of -4 reads back as 508. Bits 12 to 15 of size belong
// to no field here and are carried over. Unpack first and change single fields, as every field is
// written.
void field_menu_set_fields(FieldMenuElement& e, const FieldMenuFields& f) {
    e.attr = (f.state & 7) | ((f.step & 0xF) << 3) | ((static_cast<std::uint32_t>(f.x) & 0x1FF) << 7) |
             ((static_cast<std::uint32_t>(f.y) & 0xFF) << 16) | ((static_cast<std::uint32_t>(f.width) & 0xFF) << 24);
    e.size = ((static_cast<std::uint32_t>(f.width) >> 8) & 1) | ((static_cast<std::uint32_t>(f.height) & 0xFF) << 1) |
             (f.blink ? 1u << 9 : 0) | ((f.scroll_mode & 3) << 10) | (e.size & 0xF000) |
             (static_cast<std::uint32_t>(f.content_height & 0xFFFF) << 16);
}

// Position, size and draw callback keep what the element last held.
FieldMenuElement* field_claim_menu_element(void) {
    for (FieldMenuElement& e : g_field_menu_elements) {
        FieldMenuFields f = field_menu_fields(e);
        if (f.state != FIELD_MENU_FREE) continue;
        f.state = FIELD_MENU_OPENING;
        f.blink = false;
        f.scroll_mode = 0;
        f.content_height = 0;
        field_menu_set_fields(e, f);
        e.scroll = e.scroll_target = e.scroll_ticks = 0;
        return &e;
    }
    // All eight are busy: the caller shares element 0, as the game does, and the overflow is noted.
    record_game_diagnostic(field_text::k_bad_data, field_text::k_diag_no_free_menu, FIELD_MENU_ELEMENTS, 0);
    return &g_field_menu_elements[0];
}

void field_close_menu_elements(void) {
    for (FieldMenuElement& e : g_field_menu_elements) {
        FieldMenuFields f = field_menu_fields(e);
        if (f.state == FIELD_MENU_FREE) continue;
        f.state = FIELD_MENU_CLOSING;
        // This also applies to a window already closing, so a call before every draw would hold it
        // at step 8 and it would never become free.
        f.step = k_steps;
        field_menu_set_fields(e, f);
    }
}

bool field_menu_elements_animating(void) {
    // Bit 0 is set in the opening and closing states, 1 and 3, and clear in free and open, 0 and
    // 2; bit 2 is set in none of the four.
    for (const FieldMenuElement& e : g_field_menu_elements)
        if (e.attr & 5) return true;
    return false;
}

void field_reset_menu_elements(void) {
    for (FieldMenuElement& e : g_field_menu_elements) e.attr &= ~7u;
    g_field_menu_frame_style = 0;
}

void field_draw_menu_elements(FieldRenderHalf* render_half) {
    const short saved = render_half->display_rect.y;
    const int display_y = render_half->draw_env.clip.y >= k_second_half_row ? 1 : 0;
    // Holds the half's flag only while the elements are drawn; the real row is put back at the
    // end.
    render_half->display_rect.y = static_cast<short>(display_y);
    OT_TYPE* ot = &render_half->ordering_table[0];
    std::uint8_t* cursor = render_half->primitive_cursor;
    // All elements share one table entry, so the frame of a lower-numbered element is drawn later
    // and covers those of higher ones.
    for (FieldMenuElement& e : g_field_menu_elements)
        if ((e.attr & 7) != FIELD_MENU_FREE) cursor = draw_element(e, ot, cursor, display_y);
    render_half->primitive_cursor = cursor;
    render_half->display_rect.y = saved;
}
