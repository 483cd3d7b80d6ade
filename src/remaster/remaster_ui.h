#pragma once
// The edition's interface art: HD pictures packed into an atlas and drawn through placements named
// by picture commands, the shadow VRAM the face matcher reads, and the HD fonts' advances.
#include <cstdint>

/// 1 when the picture is in the atlas (loading it now if needed), with its HD size when asked.
int sov_remaster_picture_ready(const char* file, const char* label, int* w, int* h);
/// Makes a placement of `part` (x, y, w, h; null: whole) on the corners xy; its slot, or -1.
int sov_remaster_picture_place(const char* file, const char* label, const int* part, const int* xy, int tpage,
                               int after);
/// Sets a placement's tint (negative: the command's) and semi-transparency (sign of semi).
void sov_remaster_picture_style(int slot, int rgb, int semi);
/// Rewrites the primitive at `code` (`words` long) into a picture command naming `slot`.
void sov_remaster_picture_command(std::uint32_t* code, int words, int slot);
/// Counts per text row and column how many scanlines the HD encyclopedia picture covers; 1 or 0.
int sov_remaster_encyclopedia_cover(const char* path, int top, int spacing, int height, int rows, int width,
                                    std::uint8_t* cover);
/// Bounds {left, top, width, height} of the non-zero 4-bit texels of a w x h area; 0, or -1.
int sov_remaster_vram_bounds(int page_x, int page_y, int u, int v, int w, int h, int* bounds);
/// The shadow VRAM word at (x, y) as 0x00RRGGBB; 0 without a shadow VRAM.
unsigned sov_remaster_vram_colour(int x, int y);
/// Advance in HD pixels of code point c in font `file` or its fallbacks; 0 when there is none.
int sov_remaster_font_width(const char* file, int c);
