#pragma once
// A picture that an event script shows over the field for a few seconds (a title card or an
// emblem): faded in with a zoom, slide or turn, held, faded out, with a sound at each end. The
// start and the per-frame step are declared with the script commands and the frame steps.
#include <cstdint>

/// Frames a panel lasts when not cut short.
constexpr int FIELD_TIMED_PANEL_FRAMES = 150;
/// Panels the mode table describes.
constexpr int FIELD_TIMED_PANEL_COUNT = 100;
/// Layouts of up to four tiles each.
constexpr int FIELD_TIMED_PANEL_LAYOUTS = 3;

// Globals of the field image (`g_field_timed_panel_active` is in field_session.h).
extern std::int32_t g_field_timed_panel_index;
extern std::uint16_t g_field_timed_panel_timer;
/// 0 to 128: the panel's colour and the phase of its animation.
extern std::uint16_t g_field_timed_panel_brightness;
/// The loaded picture's size: width in 16-bit VRAM units, height in rows.
extern std::uint16_t g_field_timed_panel_width;
extern std::uint16_t g_field_timed_panel_height;
/// Per panel: 0 the whole picture; else bits 0-6 a layout, bit 7 the second sound set.
extern std::uint8_t g_field_timed_panel_modes[FIELD_TIMED_PANEL_COUNT];
/// Layouts of four 12-byte tiles: x, y (s16; x -1 unused), u, v (u8), width, height, attributes (u16).
extern std::uint8_t g_field_timed_panel_quads[152];
