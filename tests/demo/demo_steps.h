#pragma once
// The play-through's steps, from the opening movie to the last quit.
#include "demo/demo_script.h"

namespace demo_play {

/// The scripted player's table (ends with a step whose name is nullptr).
const Step* play_through_steps(void);

}  // namespace demo_play
