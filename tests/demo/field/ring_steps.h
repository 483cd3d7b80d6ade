#pragma once
// The play-through's last part, in the continued game's second room: the villager's second talk
// puts up the field's ring menus 0 and 1, the player turns each and picks, talks again and finds
// both where they were left; then an item is dropped from the item drop list and picked up again.
#include "demo/demo_script.h"

namespace demo_play {

const Step* ring_steps(void);
int ring_step_count(void);

}  // namespace demo_play
