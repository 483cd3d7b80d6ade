#include "core/pending.h"
#include "main/audio/zemo_host.h"

int sov_native_zemo_initialize(const char*) {
    sov_native_not_built("the sound driver and the resident image");
    return -1;
}
void sov_native_zemo_shutdown(void) {}
