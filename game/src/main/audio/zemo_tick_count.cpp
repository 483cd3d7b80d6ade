// The tick count the field music stream paces itself by.
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"

std::uint32_t sov_native_zemo_tick_count(void) { return g_zemo_tick_counter.load(std::memory_order_relaxed); }
