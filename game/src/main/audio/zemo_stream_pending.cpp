// Placeholders of the bank streaming, kept apart: the field music tests replace them.
#include "core/pending.h"
#include "main/audio/zemo_banks.h"

void zemo_spu_wait(void) {}
std::int32_t zemo_reset_xfer_state(void) { return 0; }
std::int32_t zemo_get_xfer_state(void) { return 0; }
std::uint32_t zemo_streaming_upload_tick(const std::uint8_t*, std::uint32_t, std::int32_t) {
    sov_native_not_built("the sound driver's bank streaming");
    return 0;
}
