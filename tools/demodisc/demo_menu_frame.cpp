// The frame picture: 64 x 32 pixels of 4 bits, two copies of the same 32 x 32 art side by side
// (the frame style moves u by 32 onto the second). In each copy the corners are the four 8 x 8
// squares, the edges the 16-pixel runs between them, and the middle 16 x 16 holds the up and
// down scroll arrows. A window's inside begins 4 pixels into the pieces, so the border line runs
// just outside it.
#include "demodisc/demo_menu_frame.h"

#include <cstring>

#include "demodisc/demo_canvas.h"
#include "support/unit_image.h"

namespace demo_disc {

namespace {

enum Ink : int { CLEAR, OUTLINE, LINE, SHADE, ARROW };

void draw_copy(Canvas& c, int left) {
    // The border: an outline, a bright line and its shade, two to four pixels outside the inside.
    c.frame(left + 1, 1, 30, 30, OUTLINE);
    c.frame(left + 2, 2, 28, 28, LINE);
    c.frame(left + 3, 3, 26, 26, SHADE);
    // The corners' rounding.
    for (const int x : {1, 30})
        for (const int y : {1, 30}) c.put(left + x, y, CLEAR);
    // The middle is the arrows', not the border's.
    c.fill(left + 8, 8, 16, 16, CLEAR);
    c.up_arrow(left + 8, 10, 4, ARROW);
    c.down_arrow(left + 16, 10, 4, ARROW);
}

}  // namespace

void put_demo_menu_frame(TestUnitImage& field) {
    Canvas c(64, 32, 4);
    draw_copy(c, 0);
    draw_copy(c, 32);
    // Palette 0 white lines, palette 1 (the second style) gold ones.
    const std::uint16_t palettes[32] = {0, rgb15(1, 1, 2), rgb15(30, 30, 31), rgb15(16, 16, 20), rgb15(30, 24, 8), 0, 0, 0,
                                        0, 0,              0,                 0,                 0,                0, 0, 0,
                                        0, rgb15(2, 1, 0), rgb15(31, 26, 10), rgb15(20, 14, 4),  rgb15(31, 31, 31)};
    const std::vector<std::uint16_t> colours = opaque(std::vector<std::uint16_t>(palettes, palettes + 32));
    std::memcpy(field.at("g_field_menu_frame_image"), colours.data(), 64);
    const std::vector<std::uint16_t> words = c.words();
    std::memcpy(field.at("g_field_menu_frame_image", 64), words.data(), 2 * words.size());
}

}  // namespace demo_disc
