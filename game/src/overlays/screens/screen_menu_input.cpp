/*
 * Builds the menu word from port 1 and applies press-and-repeat to it. A screen calls
 * init_pad_repeat once and update_menu_input every frame; the state between calls lives in the
 * caller's own words.
 */
#include "overlays/screens/screen_menu_input.h"

#include "common/pad_repeat.h"
#include "main/controller/controller.h"

std::int32_t read_pad_buttons(void) {
    const ControllerPortState& port = sov_input_ports()[0];
    if (port.published_sample.device_type >= CONTROLLER_DEVICE_CONFIGURING) return 0;
    const std::uint32_t word = pad_logical_word(port);
    // Bits 16-23 repeat L2, R2, L1, R1 and the face buttons in the console's order.
    const std::uint32_t upper = (static_cast<std::uint32_t>(port.published_sample.held_buttons) << 8) & 0xFF0000u;
    // Held buttons of 0x4100 add 0x410000 to the logical word.
    return static_cast<std::int32_t>(word | upper);
}

void init_pad_repeat(const MenuRepeatWords& words) {
    words.debounced_input = 0;
    words.last_input_state = read_pad_buttons();
    words.input_repeat_timer = static_cast<std::int32_t>(PAD_REPEAT_FIRST_DELAY);
}

void update_menu_input(const MenuRepeatWords& words) {
    // The repeat step works on unsigned locals, so the signed words are copied in here and written
    // back afterwards.
    auto held = static_cast<std::uint32_t>(words.last_input_state);
    auto delay = static_cast<std::uint32_t>(words.input_repeat_timer);
    const std::uint32_t fired = pad_repeat_step(static_cast<std::uint32_t>(read_pad_buttons()), held, delay, true);
    words.last_input_state = static_cast<std::int32_t>(held);
    words.input_repeat_timer = static_cast<std::int32_t>(delay);
    words.debounced_input = static_cast<std::int32_t>(fired);
}
