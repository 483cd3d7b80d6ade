#pragma once
// Land effect 00 on synthetic resources (a one-part bank in the effect banks, one-face model
// packs) over a transition mesh of dark bands at the top and bottom of the screen.
#include <cstdint>

namespace wmap_test {

/// Builds the scene on top of build_render_scene's textures; the effect is not started yet.
void build_effect_scene(void);
/// Starts the effect and runs it until `frames` frames after its timeline's first step, with a
/// move of the mesh back to shape 0 started `mesh_frames` frames before the end; each frame is
/// built into frame 0, so the last one is left there.
void run_effect_scene(int frames, int mesh_frames);

}  // namespace wmap_test
