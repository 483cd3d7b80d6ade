#pragma once
// The cross-fade between rooms, as the field's quick room changes use it.

/// Holds the last presented picture for a cross-fade; 1 when it is held, 0 when refused.
int sov_crossfade_hold(void);
/// During a hold: lets the fade start.
void sov_crossfade_release(void);
