#pragma once

void initialize_controllers(int mode);
void initialize_controller_vsync(void);
void shutdown_controllers(void);
/// Resets the pad layer's vertical-blank state.
void reset_controller_vsync_state(void);
