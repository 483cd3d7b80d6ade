#pragma once
// The play-through's ring menu, once it has opened over the second room: the equipment page, the
// weapon's details, a weapon equipped and undone in the compare window, an armour equipped and
// kept, and the bag's instrument used in a skill slot.
#include "demo/demo_script.h"

namespace demo_play {

const Step* menu_steps(void);
int menu_step_count(void);

}  // namespace demo_play
