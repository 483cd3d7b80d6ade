#pragma once
// The still screens among the play-through's pictures: the screens the scripted player waits on,
// with the areas that move on them while nothing is pressed.
#include <string>

#include "demo/demo_frames.h"

namespace demo_play {

/// The still screen a picture of the play-through shows, or null.
const StillScreen* still_screen(const std::string& picture);

}  // namespace demo_play
