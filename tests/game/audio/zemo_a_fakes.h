#pragma once
// Stand-ins for the voice layer, fades, transfers, commands and host volumes that the driver core
// calls, so its tests observe the core alone. They win over the game's definitions at link time.
#include <cstdint>
#include <string>
#include <vector>

#include "main/audio/zemo_state.h"

namespace zemo_a_test {

/// What the stand-ins saw, in call order.
struct Calls {
    std::vector<std::string> order;
    std::vector<std::uint32_t> effect_ticks;  ///< channel bits given to the channel-effects tick
    std::vector<std::int32_t> commands;
    int sound_started = 0;
};
extern Calls g_calls;

/// Clears the record.
void reset_calls(void);

}  // namespace zemo_a_test
