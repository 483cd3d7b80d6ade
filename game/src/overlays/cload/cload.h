#pragma once

/// Runs the continue screen: 0 when a game was loaded into the saved game, non-zero otherwise.
int cload_main(void);
