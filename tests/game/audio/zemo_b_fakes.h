#pragma once
// Stand-ins for the driver's formats, sequencer, host glue, effects and streams, linked ahead of
// the game libraries so that the voice, opcode and command code is tested on its own.
#include <cstdint>
#include <vector>

#include "main/audio/zemo_state.h"

namespace zemo_b_fakes {

/// One zemo_sfx_play call.
struct SfxPlay {
    std::int32_t params[ZEMO_SFX_PARAM_COUNT];
    const std::uint8_t* first;
    const std::uint8_t* second;
};

/// What the stand-ins saw.
struct Calls {
    int critical_depth = 0;
    int critical_entries = 0;
    std::int32_t noise_clock = -1;
    std::vector<int> articulation_slots;
    std::vector<std::uint32_t> articulation_sample_addrs;
    std::vector<SfxPlay> sfx_plays;
    int sfx_fade_ticks = 0;
    int xa_fade_ticks = 0;
};

/// The record of calls, cleared by reset().
Calls& calls(void);
void reset(void);

}  // namespace zemo_b_fakes
