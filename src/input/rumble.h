#pragma once
// The vibration motors of an analog pad, answered from the host gamepad on each port. Every call
// takes a port index (0 or 1) and ignores any other.
#include <cstdint>

void sov_native_controller_rumble_stop(void);
void sov_native_controller_rumble_reset(void);
/// Once per vertical blank: sends the game's actuator bytes to the gamepads.
void sov_native_controller_rumble_sample(void);
/// 1 once after the port's gamepad changed, 6 for a pad that can rumble, else -1.
int sov_native_controller_rumble_state(int index, int kind);
int sov_native_controller_rumble_info_mode(int index, int term, int offset);
int sov_native_controller_rumble_info_act(int index, int actuator, int term);
int sov_native_controller_rumble_set_mode(int index, int mode, int lock);
int sov_native_controller_rumble_align(int index, const std::uint8_t* alignment);
void sov_native_controller_rumble_register(int index, const std::uint8_t* data, int length);
