#include "libgpu.h"

int SetGraphDebug(int) { return 0; }
