#pragma once
// The field's workspace: the work area's allocation cursor, the two primitive arenas, the text
// engine's palettes and windows and the scene fade. It lives at a fixed place of the console-memory
// image (console address 0x801ED000), where the host's field loop finds the arenas.
#include <cstdint>

struct FieldPortrait;
struct FieldTextConfig;

/// One text window.
struct FieldTextState {
    const std::uint8_t* text_cursor;
    const std::uint8_t* macro_cursor;
    const std::uint8_t* glyph_cursor;
    const FieldPortrait* portrait;
    std::uint32_t flags;  ///< byte 1 `control`, byte 2 `anchored`, byte 3 `config_low`
    std::uint8_t flow_code;
    std::uint8_t line_count;
    std::uint8_t choice_start_line;
    std::uint8_t choice_index;
    std::uint8_t choice_count;
    std::uint8_t pending_spaces;
    std::uint8_t char_delay;
    std::uint8_t text_color;
    std::uint8_t scroll_timer;
    std::uint8_t needs_init;
    std::uint8_t prompt_frame;
    std::uint8_t prompt_timer;
    std::uint8_t inline_text[41];
    std::uint8_t last_was_break;
    std::uint16_t transition_frame;
    std::int16_t macro_remaining;
    std::int16_t x, y, width, height;
    std::int16_t line_advance;
    std::int16_t line_height;
    std::int16_t remaining_width;
    std::int16_t cursor_u, cursor_v;
    std::int16_t region_start_u, region_start_v, region_end_u, region_end_v;
    std::int16_t dirty_start_u, dirty_start_v, dirty_end_u, dirty_end_v;
    std::uint16_t row_carry[14];
    std::int32_t transition_anchor_x;
    std::int32_t transition_anchor_y;
    std::uint32_t unused_90;
};
static_assert(sizeof(FieldTextState) == 168, "native FieldTextState");

struct FieldWorkspace {
    std::uint8_t* top;  ///< everything from here up is free
    FieldTextConfig* text_configs;
    const std::uint8_t* timed_text;
    /// Start of each half's arena: half 0's ends where half 1's starts, half 1's at `top`.
    std::uint8_t* primitive_buffers[2];
    std::uint32_t draw_mode0;
    std::uint32_t draw_mode1;
    std::uint16_t text_clut;
    std::uint16_t text_alt_clut;
    std::uint16_t window_clut;
    std::uint16_t prompt_clut;
    std::uint16_t portrait_clut[2];
    std::uint16_t portrait_slots;
    std::int32_t fade_mode;  ///< 0 none, 1 fading out, 2 dark, 3 fading in
    std::int32_t fade_level;
    FieldTextState windows[4];
};
static_assert(sizeof(FieldWorkspace) == 744, "native FieldWorkspace");

/// The workspace at its fixed place.
FieldWorkspace* field_workspace(void);
