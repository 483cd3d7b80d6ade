#pragma once
// The play-through's steps, from the opening movie to the last quit.
#include "demo/demo_script.h"

namespace demo_play {

/// The steps from the opening movie to the first room of a new game (the name typed, the home land
/// placed, the land entered).
const Step* opening_steps(void);
int opening_step_count(void);
/// The scripted player's table and its length.
const Step* play_through_steps(void);
int play_through_step_count(void);
/// Called at every pad read, before the player acts: what the steps' predicates keep count of.
void play_through_read(void);
/// The part of the play-through whose sound is measured apart: "title", "world_map" (until the
/// player leaves it), "first_room", "second_room" or "battle" (a fight in the second room); "other"
/// elsewhere (the name entry, the world select, the save and load screens).
const char* play_through_sound_part(void);

/// The part of the play-through whose frames the benchmark times apart: "field" (the field's own
/// frames, no screen over them) or "save_screen" (the in-game save screen over the field); null
/// elsewhere.
const char* frame_cost_part(void);

/// What the parts of the play-through ask of the game alike: the leader's column in the field, and
/// whether the name entry, the first room or the title is on.
int leader_x(void);
bool at_name_entry(void);
bool in_first_room(void);
bool at_title(void);

}  // namespace demo_play
