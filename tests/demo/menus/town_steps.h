#pragma once
// The play-through's town corner of the second room, after the menu: the golem workshop places
// the new game's logic block, the crafting screens make a weapon, the encyclopedia shows its first
// page, the shop sells a tonic and buys a herb; then the leader walks up to the save stone's row.
#include "demo/demo_script.h"

namespace demo_play {

const Step* town_steps(void);
int town_step_count(void);

}  // namespace demo_play
