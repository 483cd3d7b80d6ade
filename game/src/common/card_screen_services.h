#pragma once
// The field, graphics, timing and HD-art services the card screens call, as one replaceable table:
// the field's text, windows, sounds and fades, the frame clock, and the remastered edition's card
// forwarders.
#include <cstdint>

#include "ruze/types.h"

struct RECT;

struct CardScreenServices {
    // Field text and windows.
    std::uint8_t* (*draw_text)(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t color,
                               std::int32_t x, std::int32_t y, std::int32_t flags);
    std::uint8_t* (*draw_number)(u_long* ot, std::uint8_t* prim, std::int32_t value, std::int32_t color,
                                 std::int32_t position, std::int32_t flags);
    /// A window frame; `display_y` is the drawing area's row (8 or 240).
    std::uint8_t* (*draw_menu_frame)(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                     std::int32_t h, std::int32_t display_y, std::int32_t modal);
    std::uint8_t* (*draw_scroll_arrow)(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y,
                                       std::int32_t up);
    void (*set_menu_frame_style)(std::int32_t style);
    void (*text_reset_scratch)(void);
    void (*text_reset_windows)(void);
    void (*text_upload_immediate_cache)(void);
    void (*copy_portrait_palette)(std::uint8_t* buffer, std::int32_t hero);
    void (*copy_golem_portrait_palette)(std::uint8_t* buffer, std::int32_t palette);
    void (*flag_known_save)(const char* name);
    // Sounds, input and fades.
    void (*play_sound)(std::int32_t sound, std::int32_t pan);
    void (*reset_input_repeat)(void);
    void (*restore_fade_target)(void);
    void (*restore_fade_target_with_duration)(std::int32_t frames);
    // Graphics and time.
    int (*upload)(RECT* area, const void* pixels);
    int (*graphics_wait)(int mode);
    int (*frames)(void);
    int (*time_wait)(int mode);
    int (*time_wait_menu)(int mode);
    // The remastered edition's card art.
    int (*cards_on)(void);
    int (*cards_text)(std::uint32_t* code, const char* text, int x, int baseline, int align, int style);
    void (*cards_picture)(std::uint32_t* code, int picture, int x, int y, int w, int h);
    void (*cards_background)(std::uint32_t* code, int stride, int count);
};

/// The services in use.
const CardScreenServices& card_screen_services(void);
/// Replaces the services (nullptr restores the game's own).
void card_set_screen_services(const CardScreenServices* services);
