// The driver's host state; the console's driver globals are rows of the resident image.
#include "main/audio/zemo_state.h"

ZemoStreamingState g_zemo_streaming_state;
std::uint8_t g_zemo_jitter_index;
std::atomic<std::uint8_t> g_zemo_driver_lock{0};
std::atomic<std::uint32_t> g_zemo_tick_counter{0};
ZemoHostState g_zemo_host;
