/*
 * Start-up reports the game pad layer as not built; the other calls do nothing.
 */
#include "core/pending.h"
#include "main/controller/controller.h"

void initialize_controllers(int) { sov_native_not_built("the game pad layer"); }
void initialize_controller_vsync(void) {}
void shutdown_controllers(void) {}
void reset_controller_vsync_state(void) {}
