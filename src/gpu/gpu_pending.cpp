#include "core/pending.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"

int sov_native_gpu_init(void) {
    sov_native_not_built("the graphics layer");
    return 0;
}
void sov_native_gpu_shutdown(void) {}
bool sov_native_gpu_quit_requested(void) { return false; }
void sov_native_ruze_set_quit_hook(void (*)(void)) {}
void sov_native_draw_labels_next_frame(void) {}
