#pragma once
// What the play-through checks of the leader's talks in the town corner, from the pictures its
// replay kept (talk_steps.h): from each side it comes at the shopkeeper, the bookshelf and the
// statue, a talk starts at the nearest place the leader can stand and at the farthest within a
// talk's reach, and none a step beyond; each picture of a talk shows the leader beside what it
// talks to (or behind it, drawn behind it); and behind the statue's block the leader stands above
// the statue's figure and cannot talk to it.
#include <filesystem>

namespace demo_play {

void expect_talks_reach_from_every_side(const std::filesystem::path& out);

}  // namespace demo_play
