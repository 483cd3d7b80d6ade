#pragma once
// The play-through's new game around the name entry: the hero and weapon selection (the first hero
// and the first weapon chosen), then the home-land selection (the offered cell taken), each page
// looked at once it has settled.
#include "demo/demo_script.h"

namespace demo_play {

/// From the title's New Game to the name entry.
const Step* hero_select_steps(void);
int hero_select_step_count(void);
/// From the world select's first view to the world map.
const Step* world_select_steps(void);
int world_select_step_count(void);

}  // namespace demo_play
