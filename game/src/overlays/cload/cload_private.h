#pragma once
// What the continue screen's files share: the picture resource and the window contents.
#include <cstddef>
#include <cstdint>

#include "common/card_screen.h"
#include "ruze/types.h"

/// Resource 1508's header, little-endian on the disc.
struct CloadIconSetHeader {
    std::int32_t offset_count;
    std::int32_t icon_table_offset;    ///< from the start of the resource
    std::int32_t image_offsets[3];     ///< three TIM pictures
};
static_assert(sizeof(CloadIconSetHeader) == 20);

constexpr std::int32_t CLOAD_PICTURES = 3;
/// Texture pages and palette rows of the three pictures (8-bit, at VRAM x 512, 576 and 640).
constexpr std::uint16_t cload_picture_tpage(std::int32_t i) { return static_cast<std::uint16_t>(0x88 + i); }
constexpr std::uint16_t cload_picture_clut(std::int32_t i) { return static_cast<std::uint16_t>((500 + i) << 6); }
/// Whether the pictures were uploaded (the backdrop and arrows need them).
bool cload_pictures_loaded(void);

// Window contents (cload_draw.cpp).
std::uint8_t* cload_draw_entry_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_header_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_card_slot0_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_card_slot1_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_backdrop(std::uint8_t* prim, u_long* ot);
std::uint8_t* cload_emit_scroll_arrow(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y,
                                      std::int32_t up);
std::uint8_t* cload_emit_window_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                      std::int32_t h, std::int32_t display_y, std::int32_t filled);

// The modal window (cload_dialogs.cpp).
std::uint8_t* cload_draw_load_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_load_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* cload_draw_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// Whether confirm on this listed save may open the load prompt (its compatibility tag).
bool cload_accepts_row(CardScreen& screen, std::int32_t row);
