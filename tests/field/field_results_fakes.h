#pragma once
// Recording stand-ins for what the battle results, the return-to-title prompt and the actor
// runtime's frame services call of the party reload, the duel panels, the portraits, the scene
// loader, the sound driver and the game-over program; used with the interface stand-ins.
#include <cstdint>

namespace results_fakes {

struct State {
    bool reload_reading = false;  ///< what the party reload answers while it is being read
};

State& state(void);
/// The interface stand-ins' reset, the live saved game bound and cleared, the menus, screens and
/// switches at rest.
void reset(void);

}  // namespace results_fakes
