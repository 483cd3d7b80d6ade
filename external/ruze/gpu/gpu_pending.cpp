#include "libgpu.h"

// The graphics library's calls are not built yet; the game's start-up already sets the level.
int SetGraphDebug(int) { return 0; }
