#pragma once
// The demo disc's field effect: a shrine in the first room whose opening script loads streamed
// animation 0 (disc resource 732, under ANA/EFFECT) bound to the shrine. The animation carries its
// own texture, one mesh, two parts and a sound: a textured crystal that turns above the shrine and,
// every few seconds, a glowing ring that spreads over the floor around it while a chime plays.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "demodisc/demo_field.h"

namespace demo_disc {

/// Where the shrine stands: at the back of the first room, clear of the leader's walk to the exit.
inline constexpr demo_field::Point k_demo_shrine_at{200, 300};
/// The shrine's layout record in the first room (its actor key is the record's number + 3).
inline constexpr int k_demo_shrine_record = 1;
inline constexpr int k_demo_shrine_key = k_demo_shrine_record + 3;
/// The streamed animation the shrine binds: animation n is disc resource 732 + n.
inline constexpr int k_demo_shrine_animation = 0;
inline constexpr int k_demo_shrine_resource = 732 + k_demo_shrine_animation;

/// The animation's frames: it plays once, for `k_demo_shrine_frames` frames from the room's opening,
/// and then lets its binding go (a room's battle starts only once no streamed animation is bound).
/// The crystal appears on frame 0 and stays; a ring appears on frame `k_demo_ring_start` and
/// spreads and fades until the animation ends, with the chime (about two seconds) from its start.
inline constexpr int k_demo_shrine_frames = 300;
inline constexpr int k_demo_ring_start = 90;
inline constexpr int k_demo_ring_frames = k_demo_shrine_frames - k_demo_ring_start;
/// The animation's parts: the ring first (the part its sound event names), then the crystal.
inline constexpr int k_demo_ring_part = 0;
inline constexpr int k_demo_crystal_part = 1;

/// Places the shrine and the opening instruction that loads its animation in `room`.
void add_demo_shrine(demo_field::Room& room);
/// The streamed animation's resource: header, body (curves, segments, parts, definition), the
/// sound block, the mesh and the texture (a TIM with a 256-entry palette).
std::vector<std::uint8_t> shrine_animation(void);
/// Writes the animation below `disc_root` at its resource's path; false when it can't be written.
bool write_demo_field_effect(const std::filesystem::path& disc_root);

}  // namespace demo_disc
