#pragma once
// The game-over session: a new game as the play-through starts one (its pictures left to the
// play-through), then the first room's cursed monster: the battle is lost, the game-over screen
// shows its picture with its song, a button leaves it for the world map, and the soft reset on
// the world map brings the title back.
#include "demo/demo_script.h"

namespace demo_play {

const Step* game_over_steps(void);
int game_over_step_count(void);
/// The part of the session whose sound is measured apart: "title", "game_over" (while the
/// game-over screen shows its picture) or "other".
const char* game_over_sound_part(void);

}  // namespace demo_play
