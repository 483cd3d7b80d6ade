// The text windows' per-frame update: timed windows, portrait uploads, the player's confirmation
// and choices, typing glyphs a few a frame, scrolling, the prompt's blinking and queued opens.
#include "gpu/draw_hooks.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

using namespace field_text;

// Steps each text window once per call. A timed window takes its own path: it sets its whole text
// in one go, then draws and counts down until it closes. Another window clears its raster and
// uploads its portrait on its first pass; after that a drawing-only call (draw_count 1) just
// renders it, and a full call also reads the pad or types. A pending flow_code links the steps: it
// holds typing back until the player answers, and either choose or the prompt countdown through
// carry_out resets it.
constexpr std::uint16_t k_timed_frames = 50;
// The pad bytes as stored: the Japanese disc answers to Circle or L3, the English one to Cross or L3.
#if SOV_JP
constexpr int k_glyphs_per_frame = 2;
constexpr std::uint16_t k_confirm = 0x2002;
#else
constexpr int k_glyphs_per_frame = 4;
constexpr std::uint16_t k_confirm = 0x4002;
#endif
constexpr std::uint16_t k_up = 0x10;
constexpr std::uint16_t k_down = 0x40;
constexpr int k_sound_cursor = 125;
constexpr int k_sound_close = 126;
// A prompt_frame value outside the 0 and 1 that the ordinary blink alternates between.
constexpr std::uint8_t k_confirmed = 2;
constexpr std::uint8_t k_scroll_step = 4;
constexpr std::uint8_t k_blink_wait = 8;
constexpr std::uint8_t k_choice_wait = 4;
constexpr std::uint8_t k_confirm_wait = 3;
constexpr std::uint8_t k_max_pad_device = 2;

void play(int sound) { field_play_sound(sound, 128); }

// The portrait's palette, and its pixels, mirrored unless it stands on the right inside the frame.
void upload_portrait(FieldTextState* s, std::uint8_t** cursor) {
    // Each slot has its own palette row (506 or 507) and pixel area (from row 272 or 320), so two
    // portraits can be in VRAM together.
    const int slot = (s->flags & FIELD_TEXT_PORTRAIT_SLOT) ? 1 : 0;
    const FieldPortrait* portrait = s->portrait;
    queue_upload(cursor, RECT{304, static_cast<short>(506 + slot), 16, 1}, portrait->clut);
    const void* pixels = portrait->pixels;
    if (placement(s) != FIELD_TEXT_PLACEMENT_RIGHT) {
        // The mirrored copy takes 48 rows of 24 bytes from the buffer behind the cursor, which
        // then moves past it so later packets don't overwrite the pixels.
        std::uint8_t* mirrored = align8(*cursor);
        for (int row = 0; row < 48; ++row)
            for (int b = 0; b < 24; ++b) {
                // A byte holds two 4-bit pixels, so the bytes of a row are reversed and the halves
                // of each swapped: 0x12 at the end of a row becomes 0x21 at its start.
                const std::uint8_t in = portrait->pixels[row][23 - b];
                mirrored[row * 24 + b] = static_cast<std::uint8_t>((in >> 4) | (in << 4));
            }
        *cursor = mirrored + sizeof portrait->pixels;
        pixels = mirrored;
    }
    queue_upload(cursor, RECT{1012, static_cast<short>(slot == 0 ? 272 : 320), 12, 48}, pixels);
}

// Without the close option the window stays up with its text, and the null cursor keeps type_on
// from going further.
void finish_and_close(FieldTextState* s) {
    s->text_cursor = nullptr;
    if (s->flags & FIELD_TEXT_CLOSE_AT_END) close_with_transition(s);
}

void timed(FieldTextState* s, std::uint8_t** cursor, FieldOrderingTags* ot) {
    if (s->needs_init) {
        // Set and counted down in the same call, so the window is drawn on 50 calls and closes at
        // the end of the 50th.
        s->transition_frame = k_timed_frames;
        s->needs_init = 0;
    }
    if (s->text_cursor != nullptr) {
        field_text_clear_window(s);
        field_text_typeset(s, 0);
        // Clearing the cursor makes this block run once per string; a wait code is dropped because
        // this path doesn't read the pad.
        s->text_cursor = nullptr;
        s->flow_code = FIELD_TEXT_FLOW_NONE;
        s->dirty_start_u = s->region_start_u;
        s->dirty_start_v = s->region_start_v;
        field_text_queue_uploads(s, cursor);
    }
    field_text_build_window_packets(s, cursor, ot);
    if (--s->transition_frame == 0) {
        release_portrait(s);
        set_window_state(s, FIELD_TEXT_CLOSED);
    }
}

void choose(FieldTextState* s, const ControllerSample& pad) {
    // The stick replaces the repeating buttons only while an axis is off zero on a device whose
    // type isn't 0.
    const bool stick = pad.device_type != 0 && (pad.left_stick_x != 0 || pad.left_stick_y != 0);
    const std::uint16_t direction = stick ? pad.analog_direction_bits : pad.repeat_buttons;
    // The cursor wraps both ways: with three choices, up from 0 gives 2 and down from 2 gives 0.
    if (direction & k_up) {
        s->choice_index = s->choice_index == 0 ? static_cast<std::uint8_t>(s->choice_count - 1)
                                               : static_cast<std::uint8_t>(s->choice_index - 1);
        play(k_sound_cursor);
    }
    if (direction & k_down) {
        s->choice_index = s->choice_index + 1 >= s->choice_count ? 0 : static_cast<std::uint8_t>(s->choice_index + 1);
        play(k_sound_cursor);
    }
    // Tested after the cursor has moved, so a direction and a confirm in one frame take the new
    // choice. The index itself is kept for field_text_get_choice.
    if (pad.pressed_buttons & k_confirm) {
        s->flow_code = FIELD_TEXT_FLOW_NONE;
        s->choice_count = 0;
        play(k_sound_close);
        finish_and_close(s);
    }
}

// One call does one thing: a delay holds back a scroll, and a scroll holds back typing.
void type_on(FieldTextState* s, std::uint8_t** cursor) {
    if (s->char_delay != 0) {
        --s->char_delay;
    } else if (s->scroll_timer != 0) {
        // From 16 the timer goes 12, 8, 4, 0, so the raster moves on the fourth call; the clamp
        // keeps a value under 4 from wrapping.
        s->scroll_timer = static_cast<std::uint8_t>(s->scroll_timer < k_scroll_step ? 0 : s->scroll_timer - k_scroll_step);
        if (s->scroll_timer != 0) return;
        field_text_scroll_window(s);
        // The scroll shifts the whole region, so all of it is marked for upload and not just the
        // newest glyphs.
        s->dirty_start_u = s->region_start_u;
        s->dirty_start_v = s->region_start_v;
        s->dirty_end_u = s->region_end_u;
        s->dirty_end_v = s->region_end_v;
        s->remaining_width = s->width;
        sov_draw_text_window_scroll(window_slot(s));
        field_text_queue_uploads(s, cursor);
    } else if (s->text_cursor != nullptr) {
        field_text_typeset(s, k_glyphs_per_frame);
        field_text_queue_uploads(s, cursor);
    }
}

// The wait the player confirmed: the next line, a new page, the message's end, or going on.
void carry_out(FieldTextState* s, std::uint8_t** cursor) {
    switch (s->flow_code) {
    case FIELD_TEXT_FLOW_LINE: {
        const Position next = band_step(s->cursor_u, s->cursor_v, s->line_advance, s->line_height);
        // A next line that would start at the region's end has no room, so a scroll is started and
        // the cursor left alone.
        if (next.u == s->region_end_u && next.v == s->region_end_v) {
            s->scroll_timer = 16;
        } else {
            s->cursor_u = static_cast<std::int16_t>(next.u);
            s->cursor_v = static_cast<std::int16_t>(next.v);
            s->remaining_width = s->width;
            ++s->line_count;
        }
        break;
    }
    case FIELD_TEXT_FLOW_PAGE:
        field_text_clear_window(s);
        field_text_queue_uploads(s, cursor);
        break;
    case FIELD_TEXT_FLOW_END: finish_and_close(s); break;
    default: break;
    }
    s->flow_code = FIELD_TEXT_FLOW_NONE;
}

void prompt_step(FieldTextState* s, std::uint8_t** cursor) {
    if (s->flow_code == FIELD_TEXT_FLOW_NONE || --s->prompt_timer != 0) return;
    if (s->flow_code == FIELD_TEXT_FLOW_CHOICE) {
        // A choice cycles frames 0 to 3, so 2 is an ordinary picture here; testing for a choice
        // first keeps it from being taken as k_confirmed.
        s->prompt_frame = (s->prompt_frame + 1) & 3;
        s->prompt_timer = k_choice_wait;
    } else if (s->prompt_frame == k_confirmed) {
        carry_out(s, cursor);
    } else {
        s->prompt_frame ^= 1;
        s->prompt_timer = k_blink_wait;
    }
}

}  // namespace

void field_text_update(std::uint8_t** cursor, FieldOrderingTags* ot, std::int32_t draw_count) {
    for (int slot = 0; slot < FIELD_TEXT_WINDOWS; ++slot) {
        FieldTextState* s = field_text_window(slot);
        const std::uint32_t state = window_state(s);
        if (state == FIELD_TEXT_TIMED) {
            timed(s, cursor, ot);
            continue;
        }
        if (state == FIELD_TEXT_CLOSED && draw_count != 1) {
            // An open queued behind a window that finished closing in a drawing-only frame.
            run_queued_open(slot);
            // The newly opened window gets its first upload on the next call.
            continue;
        }
        if (state == FIELD_TEXT_CLOSED || state > FIELD_TEXT_TIMED) continue;
        // Tested before draw_count, so the first clear and upload also happen in a drawing-only
        // frame.
        if (s->needs_init) {
            if (s->portrait != nullptr) upload_portrait(s, cursor);
            field_text_clear_window(s);
            field_text_queue_uploads(s, cursor);
            s->needs_init = 0;
        } else if (draw_count == 1) {
            field_text_render_window(s, cursor, ot);
            continue;
        } else {
            const ControllerSample* pad = sov_input_sample(0);
            const bool pad_ok = pad != nullptr && pad->device_type <= k_max_pad_device;
            if (s->flow_code != FIELD_TEXT_FLOW_NONE && pad_ok) {
                if (s->flow_code == FIELD_TEXT_FLOW_CHOICE) {
                    choose(s, *pad);
                } else if ((pad->pressed_buttons & k_confirm) && s->prompt_frame != k_confirmed) {
                    s->prompt_frame = k_confirmed;
                    s->prompt_timer = k_confirm_wait;
                }
            } else if (window_state(s) == FIELD_TEXT_OPEN && s->flow_code == FIELD_TEXT_FLOW_NONE) {
                // A window waiting for a pad that isn't there doesn't type on past its wait.
                type_on(s, cursor);
            }
        }
        field_text_render_window(s, cursor, ot);
        prompt_step(s, cursor);
        // Comes last so that a window that closed during this pass is reopened at once when an
        // open is queued.
        run_queued_open(slot);
    }
}
