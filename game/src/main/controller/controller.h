#pragma once
// The game's controller module: one published sample per player and frame.
#include "main/controller/controller_types.h"

/// Start-up: registers the receive buffers, starts communication and waits until both ports
/// are set up (or seen disconnected).
void initialize_controllers(int enable_actuators);
/// Waits one frame and starts collecting samples at every vertical blank.
void initialize_controller_vsync(void);
/// Once per game frame: samples and publishes.
void update_controllers(void);
void set_controller_vsync_interval(int interval);
void reset_controller_vsync_state(void);
void shutdown_controllers(void);
/// The two ports' records.
ControllerPortState* sov_input_ports(void);
/// A player's published sample.
const ControllerSample* sov_input_sample(int player);
/// Reports both published samples as input boundary events.
void sov_input_published(void);
/// The module's whole state (tests and diagnostics).
ControllerState* sov_controller_state(void);
