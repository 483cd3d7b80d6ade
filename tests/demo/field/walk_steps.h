#pragma once
// After the rings and the drop, in the continued game's second room: the leader walks into the
// floor's right and left walls along an open row, then up behind the save stone and along it.
#include "demo/demo_script.h"

namespace demo_play {

const Step* walk_steps(void);
int walk_step_count(void);
/// The row the leader walks along behind the save stone: just behind its block in the walk mesh,
/// where a body as wide as the stone's would not meet it.
int behind_stone_z(void);

}  // namespace demo_play
