#pragma once
// The play-through's name entry: the offered name deleted with the delete button, the demo's name
// typed on the capitals' grid, a look at the screen, and Start.
#include "demo/demo_script.h"

namespace demo_play {

const Step* name_entry_steps(void);
int name_entry_step_count(void);

}  // namespace demo_play
