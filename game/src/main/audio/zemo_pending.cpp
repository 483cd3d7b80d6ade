#include "core/pending.h"
#include "core/unit.h"
#include "main/audio/zemo_host.h"

int sov_native_zemo_initialize(const char* disc_root) {
    // The driver's start-up begins with the resident image, whose unit holds the driver's tables.
    if (sov_native_load_resident(disc_root) != 0) return -1;
    sov_native_not_built("the sound driver");
    return -1;
}
void sov_native_zemo_shutdown(void) {}
void sov_native_menu_pause_movie(bool) {}
