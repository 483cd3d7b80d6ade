#include "common/card_screen_services.h"

#include "core/frame_wait.h"
#include "core/pending.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/records/field_card_clock.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// The field's text engine, windows, sounds and fades are not in the program yet: their stand-ins
// draw nothing, say so once and leave the primitive cursor where it was.
std::uint8_t* pending_text(std::uint8_t* prim, u_long*, const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t) {
    sov_native_not_built("the field's text drawing");
    return prim;
}
std::uint8_t* pending_number(u_long*, std::uint8_t* prim, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    sov_native_not_built("the field's text drawing");
    return prim;
}
std::uint8_t* pending_frame(std::uint8_t* prim, u_long*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t) {
    sov_native_not_built("the field's menu windows");
    return prim;
}
std::uint8_t* pending_arrow(std::uint8_t* prim, u_long*, std::int32_t, std::int32_t, std::int32_t) {
    sov_native_not_built("the field's menu windows");
    return prim;
}
void pending_windows_style(std::int32_t) { sov_native_not_built("the field's menu windows"); }
void pending_text_engine() { sov_native_not_built("the field's text engine"); }
void pending_palette(std::uint8_t*, std::int32_t) { sov_native_not_built("the field's portrait palettes"); }
void pending_sound(std::int32_t, std::int32_t) { sov_native_not_built("the field's sound effects"); }
void pending_fade() { sov_native_not_built("the field's screen fade"); }
void pending_fade_duration(std::int32_t) { sov_native_not_built("the field's screen fade"); }

constexpr CardScreenServices k_game_services = {
    pending_text,
    pending_number,
    pending_frame,
    pending_arrow,
    pending_windows_style,
    pending_text_engine,
    pending_text_engine,
    pending_text_engine,
    pending_palette,
    pending_palette,
    field_flag_known_save,
    pending_sound,
    field_reset_input_repeat,
    pending_fade,
    pending_fade_duration,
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
