#pragma once
#include "main/controller/controller_types.h"

/// Reads one port's pad state and packet into its current sample.
void poll_controller_port(ControllerState& state, int port, bool fresh);
/// Forgets what the last polls decoded (start-up).
void controller_poll_reset(void);
/// Sample fields by device type: sticks and analog bits for analog types, buttons for types 0-2.
void controller_sample_clear_keep_type(ControllerSample& sample);
/// Adds `from` into `into` by the fields of device type `type`.
void controller_sample_accumulate(ControllerSample& into, const ControllerSample& from, std::uint8_t type);
void controller_sample_copy_by_type(ControllerSample& into, const ControllerSample& from);
