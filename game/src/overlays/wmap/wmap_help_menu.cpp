// The help menu: Select opens a list of six help pages drawn from pictures; while it is open the
// map sees no buttons.
#include "cd/cd_queue.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Runs the help menu one step per call of wmap_update_menu, sharing its state through globals: the
// current page, the selected item, the cursor height and the page last uploaded. Page 0 is the
// list and pages 1 to 6 are its items, so a confirmed selection serves directly as the page number
// and as the offset of its picture. Input is settled first, then the page's picture is loaded if
// it changed, then the packets are queued.
constexpr std::int32_t k_first_help_picture = 4427;
constexpr std::int32_t k_menu_items = 6;
constexpr std::int32_t k_item_height = 16;
constexpr std::int32_t k_cursor_speed = 4;
constexpr std::int32_t k_menu_depth = 1;
constexpr std::int32_t k_centre_pan = 128;

void play(std::int32_t sound) { wmap_play_sound(sound, k_centre_pan); }

void toggle_menu(void) {
    if (g_wmap_menu_page != WMAP_HELP_MENU) {
        g_wmap_menu_page = WMAP_HELP_MENU;
        play(WMAP_SOUND_BACK);
    } else {
        g_wmap_map_controls_active = g_wmap_map_controls_active == 0 ? 1 : 0;
        play(g_wmap_map_controls_active == 0 ? WMAP_SOUND_OPEN_MENU : WMAP_SOUND_BACK);
    }
    // Drops the Select press and whatever came with it, so handle_menu_buttons, which runs later
    // in the same call, does not act on them.
    wmap_clear_buttons();
}

// The cursor glides to the selected item; buttons count only once it is there. False when the
// menu closed.
bool handle_menu_buttons(void) {
    // Selections count from 1: item 3 rests at 32. A step to the next item takes four calls at
    // speed 4, and the wrap from 1 to 6 glides 80 units in 20. The equality test needs a cursor
    // height that is a multiple of 4, or the glide would step back and forth around the target.
    const std::int32_t target = k_item_height * (g_wmap_menu_selection - 1);
    if (g_wmap_menu_cursor_y != target) {
        g_wmap_menu_cursor_y += g_wmap_menu_cursor_y < target ? k_cursor_speed : -k_cursor_speed;
        return true;
    }
    const std::uint32_t repeat = g_wmap_buttons_repeat;
    if (g_wmap_menu_page == WMAP_HELP_MENU) {
        if (repeat & WMAP_BUTTON_UP) {
            g_wmap_menu_selection = g_wmap_menu_selection <= 1 ? k_menu_items : g_wmap_menu_selection - 1;
            play(WMAP_SOUND_CURSOR);
        }
        if (repeat & WMAP_BUTTON_DOWN) {
            g_wmap_menu_selection = g_wmap_menu_selection >= k_menu_items ? 1 : g_wmap_menu_selection + 1;
            play(WMAP_SOUND_CURSOR);
        }
        if (repeat & WMAP_BUTTON_CONFIRM) {
            g_wmap_menu_page = g_wmap_menu_selection;
            play(WMAP_SOUND_CONFIRM);
        }
    }
    if (repeat & WMAP_BUTTON_BACK) {
        play(WMAP_SOUND_BACK);
        if (g_wmap_menu_page != WMAP_HELP_MENU) {
            g_wmap_menu_page = WMAP_HELP_MENU;
        } else {
            g_wmap_map_controls_active = 1;
            return false;
        }
    }
    return true;
}

void load_page(void) {
    // Without this test the disc would be read again on every call while the menu is open.
    if (g_wmap_menu_page == g_wmap_loaded_menu_page) return;
    cdrom_queue_read(k_first_help_picture + g_wmap_menu_page, g_wmap_help_image);
    // The upload reads the buffer that the queued read fills, so the read has to finish first.
    cdrom_wait_queue_empty();
    wmap_upload_tim(g_wmap_help_image);
    g_wmap_loaded_menu_page = g_wmap_menu_page;
}

void draw_menu_list(void) {
    for (const WmapGouraudTriangle& source : g_wmap_menu_triangles) {
        // Shifts a copy, since the shared triangles must keep their positions for cursor height 0;
        // moving them in place would add up from call to call.
        WmapGouraudTriangle triangle = source;
        const auto dy = static_cast<std::uint16_t>(g_wmap_menu_cursor_y);
        triangle.y0 = static_cast<std::uint16_t>(triangle.y0 + dy);
        triangle.y1 = static_cast<std::uint16_t>(triangle.y1 + dy);
        triangle.y2 = static_cast<std::uint16_t>(triangle.y2 + dy);
        wmap_add_packet(k_menu_depth, &triangle, sizeof triangle, 28);
    }
}

}  // namespace

void wmap_draw_help_picture(void) {
    SPRT picture = g_wmap_prompt_sprite_template;
    wmap_add_packet(k_menu_depth, &picture, sizeof picture, 20);
    wmap_queue_texture_page(213, k_menu_depth);
}

void wmap_update_menu(void) {
    // Select is tested before the early return because it must also work while the map has
    // control, which is how the menu opens.
    if (g_wmap_buttons_repeat & WMAP_BUTTON_SELECT) toggle_menu();
    if (g_wmap_map_controls_active != 0) return;
    if (!handle_menu_buttons()) return;
    load_page();
    if (g_wmap_menu_page == WMAP_HELP_MENU) draw_menu_list();
    wmap_queue_texture_page(181, k_menu_depth);
    wmap_draw_help_picture();
    wmap_clear_buttons();
}
