/*
 * Reads the pixels of the program's window back from the X server, so that a test can compare what
 * is really shown. The X11 handles come from SDL's window properties, the whole window is fetched
 * as one image, and each pixel is converted through the image's own colour masks.
 */
#pragma once
// Screenshots of the program's window on an X server (the tests run under xvfb-run).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "gpu/gpu_platform.h"

namespace gpu_test {

struct Shot {
    int w = 0, h = 0;
    // Row by row without padding: pixel (x, y) is at y * w + x.
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

/// The window's pixels as the X server shows them; empty when the window has none.
inline Shot TakeScreenshot() {
    Shot shot;
    SDL_PropertiesID props = SDL_GetWindowProperties(g_platform.sdl3_window);
    auto* display = static_cast<Display*>(SDL_GetPointerProperty(props, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr));
    const auto window = static_cast<::Window>(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
    if (display == nullptr || window == 0) return shot;
    // Lets the server finish the requests already sent on this connection before the image is
    // taken.
    XSync(display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.w = attributes.width;
    shot.h = attributes.height;
    shot.rgb.resize(static_cast<std::size_t>(shot.w) * shot.h);
    for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Shifts the pixel down by the mask's trailing zeros: mask 0xFF0000 gives 16, so
            // 0x123456 yields 0x12. The zero check keeps an empty mask from looping forever.
            const auto channel = [&](unsigned long mask) {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<std::uint32_t>((p >> shift) & 0xFF);
            };
            shot.rgb[static_cast<std::size_t>(y) * shot.w + x] =
                channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace gpu_test
