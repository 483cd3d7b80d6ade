#pragma once
// What the second room's battle and the first room's shrine show as the scripted player goes
// through them: the drops lying where the monsters fell, the rewards taken, the results screens,
// and the shrine's ring spreading while its chime sounds.
#include <cstdint>

namespace battle_script {

/// What the scripted player presses in the fight, one press at a time: towards the nearest
/// standing monster of the battle until the hero's blade reaches it (turning to it beside it),
/// then the attack button.
std::uint16_t fight_press(void);
/// Towards where the first monster fell until its drop is taken, then where the second fell.
std::uint16_t toward_drops(void);
/// A monster's slam has taken hit points from the hero, and its ring of dust has spread halfway.
bool hero_slammed(void);
/// A monster has fallen: it is in one of the game's defeat commands, or the defeat has taken it
/// out of the room.
bool monster_falling(void);
/// Both monsters are down and a drop lies where one stood: the pickups' star or the item's ring
/// (the hero may already have walked over the first monster's).
bool drops_lying(void);
/// The leader has picked up both drops: the dropped item is held and experience was gained.
bool rewards_taken(void);
/// The reward feed has shown the rewards for a moment.
bool feed_shown(void);
/// The results screens, each once its window has opened: the unlock list, the items won, and the
/// party's totals with the experience ranking (once their wait is over).
bool unlock_list_shown(void);
bool item_list_shown(void);
bool totals_shown(void);

/// The shrine's ring is halfway through its spread.
bool shrine_ring_midway(void);
/// A sound of the shrine's animation is playing (in one of the voices of the shrine's group).
bool shrine_sounding(void);

}  // namespace battle_script
