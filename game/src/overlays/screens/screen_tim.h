#pragma once
// The TIM pictures of the title and new-game screens: a bounded reader and the upload of a
// picture's palette and image.
#include <cstddef>
#include <cstdint>

/// One block of a TIM: where it goes in VRAM and its 16-bit words.
struct ScreenTimBlock {
    std::uint16_t x, y, w, h;
    const std::uint8_t* pixels;
};
struct ScreenTim {
    std::uint32_t flags;  ///< bits 0-2 the pixel mode, bit 3 a palette block follows
    bool has_palette;
    ScreenTimBlock palette;
    ScreenTimBlock image;
};

/// Reads a TIM of at most `available` bytes; false when it is cut short or its blocks overrun it.
bool screen_tim_read(const std::uint8_t* tim, std::size_t available, ScreenTim* out);
/// Bytes from a pointer into the loaded image `unit` (its globals or its image) to their end; 0
/// for a pointer outside it.
std::size_t screen_image_bytes_left(const char* unit, const void* host);
/// Uploads the palette (when there is one) as one row at (clut_x, clut_y) and the image at (x, y).
void screen_upload_tim(const ScreenTim& tim, int x, int y, int clut_x, int clut_y);
