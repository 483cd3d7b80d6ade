// Placeholders of the data lock and tick count, kept apart: the field music tests replace them.
#include "main/audio/zemo_host.h"

void sov_native_zemo_data_lock(void) {}
void sov_native_zemo_data_unlock(void) {}
std::uint32_t sov_native_zemo_tick_count(void) { return 0; }
