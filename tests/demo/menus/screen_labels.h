#pragma once
// The texts a screen of the play-through shows, as the game looks them up for the picture kept
// under `snapshot` (its titles, help lines, list rows, names): what the checks require not to be
// empty and compare with the demo disc's tables. None for the other pictures.
#include <string>
#include <vector>

namespace demo_play {

std::vector<std::string> screen_labels(const std::string& snapshot);

}  // namespace demo_play
