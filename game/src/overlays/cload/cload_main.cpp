// The continue screen's start, frame loop and input: it owns its two render buffers and runs at
// 30 frames per second; its card work and windows go through the card kit.
#include <cstring>

#include "cd/cd_queue.h"
#include "common/card_edition_layout.h"
#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_pad_input.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "libgpu.h"
#include "libetc.h"
#include "libgte.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"
#include "overlays/overlay_loading.h"

// Run-time state of the image: two render halves and their primitive areas.
extern FieldRenderHalf g_cload_render_buffers[2];
// Both halves' primitives lie back to back, half 0 from byte 0 and half 1 from byte 49152, so the
// array must span at least 98304 bytes.
extern std::uint8_t g_cload_primitive_buffers[];

namespace {

constexpr std::uint32_t k_overlay_id = 18;
constexpr std::uint32_t k_directions = 0xF000;
// Has to agree with the table length in FieldRenderHalf: ClearOTagR links this many entries, and
// DrawOTag starts at the last of them.
constexpr std::int32_t k_ordering_entries = 4096;
constexpr std::size_t k_primitive_half = 49152;

CardScreen s_screen;
GlyphCache s_glyphs;

// Hook for the menu's cancel. cload_main hands g_cload_result back after the loop, and cload_begin
// set it to 0, so 1 tells a cancel apart from that start value.
void cancel(CardScreen& s) {
    g_cload_result = 1;
    s.menu.exit_requested = 1;
    card_screen_services().play_sound(CARD_SOUND_REFUSED, 128);
}

void open_status_dialog(CardScreen&, std::int32_t message) { cload_open_status_dialog(message); }

// The screen's globals as the image left them, its programs, names and tables.
void bind_screen(void) {
    CardScreen& s = s_screen;
    card_screen_bind_image(s, CARD_SCREEN_CONTINUE, "cload");
    const CardProgram chart = card_image_global("cload", "g_glyph_single_byte_chart");
    const CardProgram decimal = card_image_global("cload", "g_glyph_decimal_digits");
    const CardProgram hex = card_image_global("cload", "g_glyph_hex_digits");
    // The order is positional: single-byte, decimal, then hex, each as bytes followed by size.
    s_glyphs.charts = {chart.bytes, chart.size, decimal.bytes, decimal.size, hex.bytes, hex.size};
    s.glyphs = &s_glyphs;
    s.hooks.cancel = cancel;
    s.hooks.accepts_row = cload_accepts_row;
    s.hooks.status_dialog = open_status_dialog;
    s.hooks.load_prompt = cload_draw_load_prompt;
    s.hooks.entry_list = cload_draw_entry_list;
    s.hooks.scroll_arrow = cload_emit_scroll_arrow;
    s.hooks.window_frame = cload_emit_window_frame;
}

CardMenuElement& place(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       CardMenuElementDrawFunc draw, std::uint32_t state) {
    CardMenuElement& e = s_screen.menu.elements[index];
    card_element_place(e, x, y, w, h);
    // The last argument is 1 just for an element that starts in the opening state, here the list;
    // the four others start open and pass 0.
    card_element_set_state(e, state, state == CARD_ELEMENT_OPENING ? 1 : 0);
    e.draw = draw;
    return e;
}

void cload_build_ui_elements(void) {
    CardKit& kit = s_screen.kit;
    kit.scroll_y = kit.scroll_target_y = kit.scroll_frames = kit.selected_row = 0;
    kit.selection_status = 0;
    // With the cards on, the header moves up from y 12 to 6 and the two slot labels drop from y 44
    // to 186.
    const bool hd = card_screen_services().cards_on() != 0;
    place(CARD_MENU_LIST, 28, 74, 264, 73, cload_draw_entry_list, CARD_ELEMENT_OPENING);
    place(2, 80, hd ? 6 : 12, 160, 15, cload_draw_header_label, CARD_ELEMENT_OPEN);
    place(3, 24 + CARD_CLOAD_LABEL_SHIFT, hd ? 186 : 44, CARD_SLOT_LABEL_WIDTH, 15, cload_draw_card_slot0_label, CARD_ELEMENT_OPEN);
    place(4, 168 + CARD_CLOAD_LABEL_SHIFT, hd ? 186 : 44, CARD_SLOT_LABEL_WIDTH, 15, cload_draw_card_slot1_label, CARD_ELEMENT_OPEN);
    place(5, 30, 160, 260, 51, cload_draw_selected_entry_details, CARD_ELEMENT_OPEN);
}

void init_display(void) {
    SetGeomScreen(1500);
    SetGeomOffset(160, 120);
    FieldRenderHalf* b = g_cload_render_buffers;
    // Each half draws into the area the other half shows. Half 0 draws rows 240 to 463, which half
    // 1 shows from row 232; half 1 draws rows 8 to 231, which half 0 shows from row 0. Either way
    // the 224-line picture sits between two 8-line borders, and rows 232 to 239 serve as a border
    // for both.
    SetDefDispEnv(&b[0].disp_env, 0, 0, 320, 240);
    SetDefDrawEnv(&b[0].draw_env, 0, 240, 320, 224);
    SetDefDispEnv(&b[1].disp_env, 0, 232, 320, 240);
    SetDefDrawEnv(&b[1].draw_env, 0, 8, 320, 224);
    b[0].display_rect = {0, 0, 320, 240};
    b[1].display_rect = {0, 232, 320, 240};
    field_reset_fade_state();
    field_set_fade_target(256, 256, 256, 20);
}

void run_menu_loop(void) {
    FieldRenderHalf* b = g_cload_render_buffers;
    DrawSync(0);
    VSync(0);
    // 232 + 240 = 472 rows cover both display areas, so no old picture is left when SetDispMask
    // turns the display on.
    RECT vram{0, 0, 320, 472};
    ClearImage(&vram, 0, 0, 0);
    ClearOTagR(b[0].ordering_table, k_ordering_entries);
    ClearOTagR(b[1].ordering_table, k_ordering_entries);
    PutDispEnv(&b[0].disp_env);
    // The pads are read once before the loop because the first pass uses input before it reaches
    // its own update_controllers call.
    update_controllers();
    SetDispMask(1);
    for (std::int32_t half = 1;; half ^= 1) {
        FieldRenderHalf& r = b[half];
        ClearOTagR(r.ordering_table, k_ordering_entries);
        sov_draw_cards_frame();
        // The cursor restarts each frame, so one frame's primitives must fit in 49152 bytes. This
        // half can be filled while the GPU still reads the other one.
        r.primitive_cursor = g_cload_primitive_buffers + half * k_primitive_half;
        std::uint8_t* start = r.primitive_cursor;
        field_update_input_repeat();
        field_update_and_render_fade(&r);
        // Leaves before anything of this frame is submitted, so the previous picture stays on
        // screen.
        if (cload_frame(r) != 0) break;
        sov_native_draw_label_part("CLOAD", 0, start, r.primitive_cursor);
        // The other half's list must be finished before the buffers swap and its primitive area is
        // reused on the next pass.
        DrawSync(0);
        sov_time_wait_menu(2);
        // Clears the area this half is about to draw into, borders included, since the draw
        // environment covers just 224 of the 240 rows.
        ClearImage(&b[half ^ 1].display_rect, 0, 0, 0);
        PutDispEnv(&r.disp_env);
        PutDrawEnv(&r.draw_env);
        // ClearOTagR links the table backwards, so drawing starts at entry 4095 and ends at entry
        // 0, whose primitives land on top.
        DrawOTag(r.ordering_table + k_ordering_entries - 1);
        update_controllers();
        cdrom_process_state();
    }
    reset_controller_vsync_state();
    VSync(0);
}

}  // namespace

CardScreen& cload_screen(void) { return s_screen; }

// Binding comes first because the later steps work on the bound screen; the icon load, for one,
// stores its offset table in it.
void cload_begin(void) {
    bind_screen();
    CardKit& kit = s_screen.kit;
    card_screen_reset_scan(s_screen);
    card_reset_entry_ranks(kit);
    card_screen_bind(s_screen);
    cload_load_icon_resources();
    g_cload_result = 0;
    card_menu_init_card_events(kit);
    s_screen.menu.progress_start_tick = card_screen_services().frames();
    s_screen.menu.icon_phase = 0;
    // The glyph area starts at x 320, just right of the display buffers. It is cleared together
    // with the cache reset so that neither holds glyphs the other lacks.
    RECT glyph_area{320, 0, 64, 256};
    ClearImage(&glyph_area, 0, 0, 0);
    reset_glyph_cache(s_glyphs);
    card_screen_services().reset_input_repeat();
    cload_build_ui_elements();
}

std::int32_t cload_frame(FieldRenderHalf& render) {
    CardScreen& s = s_screen;
    // A held direction masks out the other buttons: 0x1040 becomes 0x1000, while 0x0040 alone
    // passes unchanged.
    if ((g_pad_input & k_directions) != 0) g_pad_input &= k_directions;
    const std::int32_t ended = card_menu_update_frame(s, render);
    // The backdrop is added just when the screen goes on, as the loop never draws the frame that
    // ends it.
    if (ended == 0) render.primitive_cursor = cload_draw_backdrop(render.primitive_cursor,
                                                                  reinterpret_cast<u_long*>(render.ordering_table));
    return ended;
}

int cload_main_unchecked(void) {
    cload_begin();
    init_display();
    run_menu_loop();
    return g_cload_result;
}

int cload_main(void) {
    sov_overlay_require(k_overlay_id, "CLOAD");
    sov_draw_cards_begin();
    const int result = cload_main_unchecked();
    sov_draw_cards_end();
    return result;
}
