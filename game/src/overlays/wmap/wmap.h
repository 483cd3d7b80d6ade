#pragma once

/// Runs the world-map screen until it leaves; the next game state.
int run_world_map(void);
