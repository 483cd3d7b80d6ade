#pragma once
// What the card kit's window, widget and driver files share: the HD text request and the small
// primitives every window draws.
#include <cstdint>

#include "common/card_screen.h"
#include "remaster/remaster_cards.h"

/// Text alignments of the field's text drawing, and its outline bit.
enum CardTextFlags : std::int32_t {
    CARD_ALIGN_LEFT = 0,
    CARD_ALIGN_RIGHT = 1,
    CARD_ALIGN_CENTRE = 2,
    CARD_TEXT_OUTLINE = 0x80,
};
constexpr std::int32_t CARD_COLOR_TEXT = 4;
constexpr std::int32_t CARD_COLOR_ACTIVE = 5;
constexpr std::int32_t CARD_ROW_HEIGHT = 14;

/// A one-primitive HD request: the sprite is linked when the HD side takes it.
struct CardHdRequest {
    std::uint8_t* next;
    bool accepted;
};
/// Offers text to the HD card art at (x, baseline); linked into `ot` when accepted.
CardHdRequest card_hd_text(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t x,
                           std::int32_t baseline, std::int32_t align, std::int32_t style);
/// Fills a sprite request packet at (x, y), w x h, links it (unless `ot` is null) and returns its
/// colour-and-code word, which the HD forwarders take.
std::uint32_t* card_hd_packet(std::uint8_t*& prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w = 0,
                              std::int32_t h = 0);
/// A flat tile, half-transparent when `semi`.
std::uint8_t* card_draw_tile(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool semi);
/// The character after the serial in a listed save's name ('+' for a cleared game).
char card_entry_mark(const char* name);
/// Whether a listed name begins with `compared` characters of `prefix` (never for a null prefix).
bool card_name_has_prefix(const char* name, const std::uint8_t* prefix, std::size_t compared);
/// Clips what a window draws to its inside (trimmed by 4 pixels across, `trim_h` down) with the
/// window's corner as origin; linked first, so it takes effect before the content.
std::uint8_t* card_window_inside(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h, std::int32_t display_y, std::int32_t trim_h);
/// The HD card art's window picture, twice over the window.
std::uint8_t* card_hd_window_art(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h);
/// Closes element 0 at once, resets the input repeat and clears the pad word for the rest of the
/// frame, so that the press that closed it acts on nothing else.
void card_close_modal(CardScreen& screen);
