#pragma once
// The fight in the second room, blow by blow: the hero strikes the monsters from below, from above
// and from either side, each time from the farthest place the battle rules let a blow land (a blade
// reaches a monster less than seven eighths of its footprint deeper than the hero, and as far as it
// touches the monster's outline), after one swing a step too far that must not land; then takes a
// slam, fells both monsters and picks up their drops.
#include <string>
#include <vector>

#include "demo/demo_script.h"

namespace demo_play {

/// The battle's start: the hero comes to the second monster's side walking towards it (from its
/// left on the US disc, its right on the Japanese), walks up into the battle, and its first blow
/// ("blow_left" or "blow_right") lands on the side it faced.
const Step* battle_start_steps(void);
int battle_start_step_count(void);
const Step* blow_steps(void);
int blow_step_count(void);

/// What the blow pictures ("blow_short", "blow_below", "blow_above", "blow_right", "blow_left")
/// keep beside them: "dx N" and "dz N", the leader's place less the struck monster's in whole
/// units, "hp N", the monster's hit points, "mirrored N", whether the hero faces right, and
/// "first_hp N", the first monster's hit points.
std::vector<std::string> blow_labels(const std::string& snapshot);

}  // namespace demo_play
