#pragma once
// Packet helpers shared by the menu's window, tree and list drawing. Every primitive is written at
// the packet cursor of the buffer being built and linked at the head of an ordering-table entry, so
// what is linked later is drawn earlier.
#include <cstdint>

#include "libgpu.h"
#include "overlays/menu/menu_records.h"

struct RenderContext;

namespace menu_draw {

/// The menu picture's texture page (5: VRAM x 320, 4-bit colours).
constexpr std::uint32_t draw_mode_word = 0xE1000005u;
/// The field font's texture page, which the help line leaves set.
constexpr std::uint32_t font_draw_mode_word = 0xE100001Fu;
/// Palettes: 0x7c80 + n is palette n of the picture's first row (y 498).
constexpr std::uint16_t clut_frame = 0x7CCA;
constexpr std::uint16_t clut_interior = 0x7C81;
constexpr std::uint16_t clut_arrows = 0x7C86;
constexpr std::uint16_t clut_first_row = 0x7C80;

/// Sprite tints.
enum class Tint { normal, shadow, highlight, grey };

/// A textured sprite (0x808080 unless tinted) linked at `ot`.
SPRT* sprite(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h, int u, int v, std::uint16_t clut,
             Tint tint = Tint::normal);
/// A texture-window packet linked at `ot`; (0, 0, 255, 255) turns the window off.
void texture_window(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h);
/// A raw draw-mode word linked at `ot`.
void draw_mode(std::uint8_t*& cursor, OT_TYPE* ot, std::uint32_t word = draw_mode_word);
/// A drawing environment clipping to and drawing from (x, y), w x h, linked at `ot`.
void drawing_area(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h);
/// An icon of the menu picture at (x, y); null (nothing written) for an icon id outside the set.
SPRT* icon(std::uint8_t*& cursor, OT_TYPE* ot, int icon_id, int x, int y, Tint tint = Tint::normal);
/// The y at which the half being built is drawn: 8 for the first, 240 (248 with the HD layout)
/// for the second.
int half_offset(std::uint32_t frame_parity);
/// Offers an icon and its shadow (the sprite behind it, or null) to the HD icon hook.
void offer_icon(SPRT* face, SPRT* shadow, int icon_id);
/// Offers a text at (x, y) to the HD text path (baseline y + 10, `align` & 0x7f); the unlinked marker
/// sprite at the drawn left edge, with that edge and the width, or null (nothing taken) when refused.
SPRT* hd_text(std::uint8_t*& cursor, const char* text, int colour, int x, int y, int align, int* left, int* width);

}  // namespace menu_draw

/// Entry `entry` of the menu's text table `table`; an empty text when the image's own block has no
/// such table or entry.
const std::uint8_t* menu_text(int table, int entry);
