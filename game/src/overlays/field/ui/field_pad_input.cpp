/*
 * Turns the two controller ports into the press-and-repeat words the field reads, the first port
 * into `g_pad_input` and the second into `g_pad_input_inject`. The per-frame update feeds each
 * port's logical word through `pad_repeat_step` with that port's held set and delay. The reset
 * loads those from the buttons down now, so a held button must be released before it counts as a
 * new press.
 */
#include "overlays/field/ui/field_pad_input.h"

#include "common/pad_repeat.h"
#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"

std::int32_t field_read_controller_buttons(std::int32_t index) {
    if (index != 0 && index != 1) return 0;
    return static_cast<std::int32_t>(pad_logical_word(sov_input_ports()[index]));
}

void field_update_input_repeat(void) {
    const bool modal = g_field_modal_state != 0;
    g_pad_input = pad_repeat_step(static_cast<std::uint32_t>(field_read_controller_buttons(0)),
                                  g_field_primary_held_buttons, g_field_primary_repeat_delay, modal);
    g_pad_input_inject = pad_repeat_step(static_cast<std::uint32_t>(field_read_controller_buttons(1)),
                                         g_field_secondary_held_buttons, g_field_secondary_repeat_delay, modal);
    g_field_buffered_input = g_pad_input;
}

void field_reset_input_repeat(void) {
    g_pad_input = 0;
    g_field_primary_held_buttons = static_cast<std::uint32_t>(field_read_controller_buttons(0));
    g_field_primary_repeat_delay = PAD_REPEAT_FIRST_DELAY;
    g_pad_input_inject = 0;
    g_field_secondary_held_buttons = static_cast<std::uint32_t>(field_read_controller_buttons(1));
    g_field_secondary_repeat_delay = PAD_REPEAT_FIRST_DELAY;
    g_field_buffered_input = 0;
}

void field_stop_pad_motors(void) {
    ControllerPortState* ports = sov_input_ports();
    for (int p = 0; p < 2; ++p) {
        ports[p].small_motor_command = 0;
        // Clears the large motor's bits alone; the other actuator bits keep their values.
        ports[p].actuator_control &= static_cast<std::uint16_t>(~controller_large_motor_mask);
    }
}
