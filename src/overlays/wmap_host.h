#pragma once

/// Runs the world map's enter routine inside its guard; stores the next state and returns a
/// `SovNativeGameStatus` (-1 without `next_state`).
int sov_native_wmap_run_entry(int (*enter)(void), int* next_state);
