#pragma once
// The card screens' windows: the pool of eight, the widgets that draw inside them, and the frame
// driver that animates them, pumps the card program and reads the list input.
#include <cstdint>

#include "common/card_screen.h"

struct FieldRenderHalf;

enum CardMenuElementState : std::uint32_t {
    CARD_ELEMENT_FREE = 0,
    CARD_ELEMENT_OPENING = 1,
    CARD_ELEMENT_OPEN = 2,
    CARD_ELEMENT_CLOSING = 3,
    CARD_ELEMENT_CLOSED = 4,
};

/// Pad bits of the field's pad word as the card screens read them.
enum CardMenuButton : std::uint32_t {
    CARD_PAD_L1 = 0x0004,
    CARD_PAD_R1 = 0x0008,
    CARD_PAD_CONFIRM = 0x0020,
    CARD_PAD_CANCEL = 0x0040,
    CARD_PAD_SELECT = 0x0100,
    CARD_PAD_CONFIRM_ALT = 0x0200,
    CARD_PAD_UP = 0x1000,
    CARD_PAD_RIGHT = 0x2000,
    CARD_PAD_DOWN = 0x4000,
    CARD_PAD_LEFT = 0x8000,
};

enum CardMenuSound : std::int32_t {
    CARD_SOUND_REFUSED = 120,
    CARD_SOUND_WRITTEN = 122,
    CARD_SOUND_LOADED = 123,
    CARD_SOUND_CURSOR = 125,
    CARD_SOUND_ACCEPT = 126,
};

// Element bit fields.
std::uint32_t card_element_state(const CardMenuElement& e);
std::uint32_t card_element_step(const CardMenuElement& e);
std::int32_t card_element_x(const CardMenuElement& e);
std::int32_t card_element_y(const CardMenuElement& e);
std::int32_t card_element_width(const CardMenuElement& e);
std::int32_t card_element_height(const CardMenuElement& e);
bool card_element_flag(const CardMenuElement& e);
void card_element_set_state(CardMenuElement& e, std::uint32_t state, std::uint32_t step);
/// Position and full size in pixels of the 320 x 224 area (width 0-511, height 0-255).
void card_element_place(CardMenuElement& e, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
void card_element_set_flag(CardMenuElement& e, bool flag);

// Pool (card_menu_pool.cpp).
/// The first free window, now opening; element 0 unchanged when all eight are in use.
CardMenuElement* card_menu_alloc_element(CardScreen& screen);
/// Places window `index`, gives it `draw` and starts its opening animation.
CardMenuElement& card_menu_open_element(CardScreen& screen, std::int32_t index, std::int32_t x, std::int32_t y,
                                        std::int32_t w, std::int32_t h, CardMenuElementDrawFunc draw);
/// Frees every window at once and sets the field's menu frame style to 32.
void card_menu_clear_elements(CardScreen& screen);
/// Restores the fade target and starts every window's closing animation.
void card_menu_close_all_elements(CardScreen& screen);
/// Frees element 0 at once.
void card_menu_deactivate_primary_element(CardScreen& screen);
/// Sets a scroll target that keeps the cursor row visible.
void card_menu_scroll_to_selection(CardScreen& screen);
void card_menu_enable_choice_toggle(CardScreen& screen);
/// Text n of a table, or an empty text when the table does not hold it.
/// Text `n` of `table` as `lookup` gives the table: the text `base` bytes past the table start plus
/// its offset word (an empty text where it, or its terminator, lies past the image's own table).
const std::uint8_t* card_menu_text(const CardTextTable& table, const void* (*lookup)(const void*), std::int32_t n,
                                   std::size_t base = 0);
const std::uint8_t* card_text(const CardScreen& screen, std::int32_t n);
const std::uint8_t* card_field_ui_text(const CardScreen& screen, std::int32_t n);

// Widgets (card_menu_widgets.cpp, card_menu_dialogs.cpp).
/// Every kit text: the field's text, or an HD text while the card art is on.
std::uint8_t* card_menu_field_text(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t color,
                                   std::int32_t x, std::int32_t y, std::int32_t flags);
std::uint8_t* card_menu_draw_choice_prompt(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y);
std::uint8_t* card_menu_draw_load_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_transfer_window(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_progress_bar(std::uint8_t* quad, u_long* ot);
std::uint8_t* card_menu_draw_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_save_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_cant_hold_more(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_card_slot0_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_card_slot1_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_mode_title(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* card_menu_draw_entry_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// Draws portrait `icon` (127: none) into portrait place `index`; returns the next free primitive.
std::uint8_t* card_menu_draw_icon_highlight(CardScreen& screen, std::uint8_t* quad, u_long* ot, std::int32_t x,
                                            std::int32_t y, std::int32_t width, std::int32_t icon,
                                            std::int32_t index, std::int32_t row);
/// A ranked list row's marks and the cursor: where they go in the list window.
struct CardEntryRowsLayout {
    std::int32_t age_x;         ///< the newest or oldest mark (left-aligned)
    std::int32_t plus_x;        ///< the cleared-game mark
    std::int32_t plus_align;
    std::int32_t cursor_width;
    const std::uint8_t* card_full_name;  ///< the card-full row's name (label 51), or null
};
/// The listed rows between -14 and 86 pixels, one pixel lower, then the cursor tile.
std::uint8_t* card_menu_draw_entry_rows(CardScreen& screen, u_long* ot, std::uint8_t* prim, std::int32_t xo,
                                        std::int32_t yo, const CardEntryRowsLayout& layout);
/// The bar of a progress window `height` pixels tall, `elapsed` frames after its start (256: full).
std::uint8_t* card_menu_draw_progress_quad(std::uint8_t* quad, u_long* ot, std::int32_t elapsed, std::int32_t height);
/// Which compatibility tags of this game's saves a details window accepts.
enum CardTagRule : std::int32_t {
    CARD_TAGS_SAVE_ANY = 0,     ///< a save of tag 255 or of the running tag (continue screen)
    CARD_TAGS_EITHER_ANY = 1,   ///< as above, and every save while the running tag is 255 (in-game save)
    CARD_TAGS_RUNNING_ANY = 2,  ///< every save while the running tag is 255, else its own tag (transfer screens)
};
/// How a screen's details window differs from the continue screen's.
struct CardDetailsStyle {
    std::int32_t colour;
    CardTagRule tags;
    /// The third line of an accepted save, from its saved game's first 256 bytes (null hook or result: its land).
    const std::uint8_t* (*third_line)(CardScreen& screen, const std::uint8_t* game);
};
/// Whether `rule` accepts a save of compatibility tag `tag` while the game runs with `g_save_compatibility_tag`.
bool card_tag_accepted(CardTagRule rule, std::uint32_t tag);
/// A save's party icons, play time, name and third line (null: its land) from its saved game's first 256 bytes.
std::uint8_t* card_menu_draw_save_summary(CardScreen& screen, const std::uint8_t* game, std::uint8_t* prim, u_long* ot,
                                          std::int32_t x, std::int32_t y, std::int32_t colour,
                                          const std::uint8_t* third_line);
/// Another game's file: its card title as two lines of cached kanji (nothing for a one-line title).
std::uint8_t* card_menu_draw_other_title(CardScreen& screen, std::uint8_t* prim, u_long* ot, std::int32_t x,
                                         std::int32_t y);
/// The details window of the file under the cursor: the new-save or card-full note, another game's
/// title, a refused edition, or the save's summary.
std::uint8_t* card_menu_draw_selected_details(CardScreen& screen, u_long* ot, std::uint8_t* prim, std::int32_t xo,
                                              std::int32_t yo, const CardDetailsStyle& style);
/// Opens the status dialog with `message_id` in element 0 and stops the card work for a rescan.
void card_menu_open_status_dialog(CardScreen& screen, std::int32_t message_id);

// Driver (card_menu_driver.cpp, card_menu_hd_list.cpp).
void card_menu_update_state(CardScreen& screen, FieldRenderHalf& render);
/// The state step of one frame.
using CardMenuStateStep = void (*)(CardScreen& screen, FieldRenderHalf& render);
/// One frame of the screen with its state step: 1 once it has ended, else 0.
std::int32_t card_menu_update_frame(CardScreen& screen, FieldRenderHalf& render,
                                    CardMenuStateStep state_step = card_menu_update_state);
void card_menu_update_and_draw_elements(CardScreen& screen, FieldRenderHalf& render);
void card_menu_handle_input(CardScreen& screen);
/// A window's frame with the HD card art: the field's menu frame unless the art is on and the list
/// window shows the file list; then the inside clipped, with the HD window art around prompts.
std::uint8_t* card_menu_draw_list_frame(CardScreen& screen, std::uint8_t* prim, u_long* ot, std::int32_t x,
                                        std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t display_y,
                                        std::int32_t modal);
/// Moves the list a step toward its scroll target: the rest of the way over the frames left.
void card_menu_smooth_scroll(CardKit& kit);
/// Starts the first scan when due and runs the card program; returns the program's last result.
std::int32_t card_menu_update_card_sequence(CardScreen& screen);
/// The four HD rows of the list, with their arrows and background.
void card_menu_draw_hd_list(CardScreen& screen, FieldRenderHalf& render);
