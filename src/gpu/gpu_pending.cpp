#include "core/pending.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"
#include "gpu/graphics_calls.h"
#include "gpu/widescreen.h"

int sov_native_gpu_init(void) {
    sov_native_not_built("the graphics layer");
    return 0;
}
void sov_native_gpu_shutdown(void) {}
bool sov_native_gpu_quit_requested(void) { return false; }
void sov_native_ruze_set_quit_hook(void (*)(void)) {}
void sov_native_draw_labels_next_frame(void) {}
void sov_native_draw_labels_clear(void) {}
int sov_draw_fade(std::uint32_t*, int, int, int, int, int) { return 0; }

int sov_native_widescreen_margin(void) { return 0; }
void sov_native_widescreen_reset(void) {}

int sov_graphics_wait(int) { return 0; }
int sov_graphics_copy(RECT*, int, int) {
    sov_native_not_built("the graphics calls");
    return 0;
}
int sov_graphics_fill(RECT*, int, int, int) {
    sov_native_not_built("the graphics calls");
    return 0;
}
void sov_graphics_show(int) {}
DISPENV* sov_graphics_default_display(DISPENV* display, int, int, int, int) {
    sov_native_not_built("the graphics calls");
    return display;
}
DRAWENV* sov_graphics_default_drawing(DRAWENV* drawing, int, int, int, int) {
    sov_native_not_built("the graphics calls");
    return drawing;
}
void* sov_graphics_clear_list(void* list, int) {
    sov_native_not_built("the graphics calls");
    return list;
}
