#pragma once
// A land effect on synthetic resources (one-part banks in the six effect banks, one-face model
// packs) over a transition mesh of dark bands at the top and bottom of the screen.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

namespace wmap_test {

/// Builds the scene for land effect `member` (0 to 5) on top of build_render_scene's textures;
/// the effect is not started yet. With `map_camera`, a per-frame callback loads the map camera
/// before the scripts run, as the map's view does, for the effects that project with the current
/// transform.
void build_effect_scene(int member = 0, bool map_camera = false);
/// Starts the effect's top script `run` and runs it until `frames` frames after the land focus set
/// the event flag (some frames before the timeline's first step), with a move of the mesh back to
/// shape 0 started `mesh_frames` frames before the end (none at 0); each frame is built into frame
/// 0, so the last one is left there.
void run_effect_scene(WmapSequenceCallback run, int frames, int mesh_frames);

}  // namespace wmap_test
