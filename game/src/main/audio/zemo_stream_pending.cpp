// The sound driver's bank streaming is not built yet: transfers are idle and nothing is uploaded.
#include "core/pending.h"
#include "main/audio/zemo_state.h"

int zemo_get_xfer_state(void) { return 0; }
void zemo_reset_xfer_state(void) {}
void zemo_streaming_upload_tick(const std::uint8_t*, int, int) { sov_native_not_built("the sound driver's bank streaming"); }
void zemo_spu_wait(void) {}
void sov_native_zemo_data_lock(void) {}
void sov_native_zemo_data_unlock(void) {}
std::uint32_t sov_native_zemo_tick_count(void) { return 0; }
