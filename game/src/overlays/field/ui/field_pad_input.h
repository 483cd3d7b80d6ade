#pragma once
// The field's pad input: each port's logical pad word and its press-and-repeat word, published
// once per frame for the field and the screens it hosts.
#include <cstdint>

// Globals of the field image (the press-and-repeat words themselves are `g_pad_input` and
// `g_pad_input_inject`).
/// `g_pad_input` as the last update left it; cleared by a reset.
extern std::uint32_t g_field_buffered_input;
/// Port 1's set being repeated (0 when released) and its frames to the next repeat.
extern std::uint32_t g_field_primary_held_buttons;
extern std::uint32_t g_field_primary_repeat_delay;
/// The same for port 2.
extern std::uint32_t g_field_secondary_held_buttons;
extern std::uint32_t g_field_secondary_repeat_delay;
/// Non-zero while the field hosts a modal screen.
extern std::uint32_t g_field_modal_state;

/// Port `index` (0 or 1) as a logical pad word, without repeat.
std::int32_t field_read_controller_buttons(std::int32_t index);
/// Samples both ports and publishes this frame's press-and-repeat words.
void field_update_input_repeat(void);
/// Counts the buttons held now as already pressed, so that nothing fires on the next frame.
void field_reset_input_repeat(void);
/// Clears both ports' motor commands.
void field_stop_pad_motors(void);
