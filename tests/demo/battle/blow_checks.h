#pragma once
// What the play-through checks of the hero's blows, from the pictures its replay kept: each blow
// that lands shows the blade touching the monster it hurt, and the swing a step too far shows the
// blade clear of it and takes nothing.
#include <filesystem>

namespace demo_play {

/// The blow pictures and their labels (blow_steps.h) in `out` (`japanese`: the Japanese disc's
/// play-through, whose battle opens on the other side): at the battle's start beside a monster on
/// the side the hero faced as it walked in, then from below, above, the right and
/// the left of a monster, at the farthest place the battle rules let a blow land (less than seven
/// eighths of the monster's footprint deeper than the hero; beside it, where the blade's tip meets
/// its outline), the monster lost a blow's hit points and the blade touches its picture; a step
/// farther, nothing was lost and the blade does not touch it.
void expect_blows_land_where_the_blade_touches(const std::filesystem::path& out, bool japanese);
/// "monster_hit" and "monster_fall": a monster struck shows its hit, knocked back a few pixels from
/// where it stood, and a felled monster shows its fall, sunk to half its height.
void expect_monsters_hit_and_fall(const std::filesystem::path& out);

}  // namespace demo_play
