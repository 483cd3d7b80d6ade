#include "common/card_screen_services.h"

#include "core/frame_wait.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/records/field_card_clock.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// The field's text and window calls take the ordering table as the field's own type and a number's
// place as an x, y pair; the card screens pass the table as words and the place packed (y high).
OT_TYPE* field_ot(u_long* ot) { return reinterpret_cast<OT_TYPE*>(ot); }

std::uint8_t* draw_text(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t color, std::int32_t x,
                        std::int32_t y, std::int32_t flags) {
    return field_draw_text(prim, field_ot(ot), text, color, x, y, flags);
}
std::uint8_t* draw_number(u_long* ot, std::uint8_t* prim, std::int32_t value, std::int32_t color,
                          std::int32_t position, std::int32_t flags) {
    const FieldVec2s at{static_cast<std::int16_t>(position & 0xFFFF), static_cast<std::int16_t>(position >> 16)};
    return field_draw_number(field_ot(ot), prim, value, color, &at, flags);
}
// The card screens give the drawing area's row (8, or 240 in the lower VRAM half); the field's frame
// takes which half it draws in (0 or 1), as the frame's display flag holds it while a card screen
// runs, and clips the window's inside to that half.
std::uint8_t* draw_menu_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                              std::int32_t h, std::int32_t display_y, std::int32_t modal) {
    return field_draw_menu_frame(prim, field_ot(ot), x, y, w, h, display_y >= 240 ? 1 : 0, modal);
}
std::uint8_t* draw_scroll_arrow(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t up) {
    return field_draw_menu_scroll_arrow(prim, field_ot(ot), x, y, up);
}
void set_menu_frame_style(std::int32_t style) { g_field_menu_frame_style = static_cast<std::uint32_t>(style); }

constexpr CardScreenServices k_game_services = {
    draw_text,
    draw_number,
    draw_menu_frame,
    draw_scroll_arrow,
    set_menu_frame_style,
    field_text_reset_scratch,
    field_text_reset_windows,
    field_text_upload_immediate_cache,
    field_copy_portrait_palette,
    field_copy_golem_portrait_palette,
    field_flag_known_save,
    field_play_sound,
    field_reset_input_repeat,
    field_restore_fade_target,
    field_restore_fade_target_with_duration,
    sov_graphics_upload,
    sov_graphics_wait,
    sov_time_frames,
    sov_time_wait,
    sov_time_wait_menu,
    sov_draw_cards_on,
    sov_draw_cards_text,
    sov_draw_cards_picture,
    sov_draw_cards_background,
};
const CardScreenServices* s_services = &k_game_services;

}  // namespace

const CardScreenServices& card_screen_services(void) { return *s_services; }

void card_set_screen_services(const CardScreenServices* services) {
    s_services = services ? services : &k_game_services;
}
