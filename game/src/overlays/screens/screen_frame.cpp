/*
 * Pairs each display area with a drawing area in the other half of the buffer space, so one
 * picture is drawn while the other shows.
 */
#include "overlays/screens/screen_frame.h"

#include "gpu/graphics_calls.h"

void screen_set_up_environments(DISPENV* display_a, DRAWENV* drawing_a, DISPENV* display_b, DRAWENV* drawing_b) {
    sov_graphics_default_display(display_a, 0, 0, 320, 240);
    sov_graphics_default_display(display_b, 0, 232, 320, 240);
    sov_graphics_default_drawing(drawing_a, 0, 240, 320, 224);
    sov_graphics_default_drawing(drawing_b, 0, 8, 320, 224);
    drawing_a->dtd = 0;
    drawing_b->dtd = 0;
}
