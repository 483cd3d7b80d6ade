// The per-frame composition of the menu: the content page, the cursor of the current mode with the
// input it drives, the node tree in its clip, and the background grid behind everything.
#include "gpu/draw_hooks.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_frame.h"

namespace {

// The ordering table is walked from its highest index down, so what hangs on the last entry is
// painted first and lies under the rest.
constexpr int k_grid_ot_entry = render_context_ordering_table_entries - 1;
// The grid's first 17 sprites use palette 0 of the picture, the rest palette 1.
constexpr int k_grid_first_palette_sprites = 17;
constexpr int k_tree_view_bottom = 171;

// Port 0's command is the counter and port 1 gets a copy: 3 becomes 2, 1, 0 on successive frames.
// Stopping at 0 keeps the byte from wrapping to 255.
void decay_vibration(void) {
    ControllerPortState* ports = sov_input_ports();
    if (ports[0].small_motor_command == 0) return;
    const std::uint8_t v = static_cast<std::uint8_t>(ports[0].small_motor_command - 1);
    ports[0].small_motor_command = v;
    ports[1].small_motor_command = v;
}

}  // namespace

std::uint8_t* menu_emit_tree_scroll_arrows(std::uint8_t* sprite, OT_TYPE* ot_entry) {
    bool drawn = false;
    if (g_menu_content_height != 0) {
        menu_draw::sprite(sprite, ot_entry, 32, 3, 16, 16, 128, 16, menu_draw::clut_arrows);
        drawn = true;
    }
    // With a layout end of 200 the lower arrow shows at scroll 0 (200 > 171) and goes away at
    // scroll 29 (171 is not greater).
    if (g_menu_layout_end - g_menu_content_height > k_tree_view_bottom) {
        menu_draw::sprite(sprite, ot_entry, 32, 186, 16, 16, 128, 32, menu_draw::clut_arrows);
        drawn = true;
    }
    if (drawn) menu_draw::draw_mode(sprite, ot_entry);
    return sprite;
}

// Emission order matters, because a primitive added to an entry is drawn before those already
// there. The narrow clip emitted last therefore takes effect first, the tree is drawn inside it,
// and the full 320x224 area emitted before the tree then reopens the screen for the page content.
std::uint8_t* menu_draw_frame(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, std::int32_t frame_parity,
                              std::int32_t allow_input) {
    const int half = menu_draw::half_offset(static_cast<std::uint32_t>(frame_parity));
    std::uint8_t* cursor = menu_draw_scene_content(packet_cursor, ot_entry);
    menu_draw::drawing_area(cursor, ot_entry, 0, half, 320, 224);
    decay_vibration();

    OT_TYPE* front = ot_entry - 1;
    switch (g_menu_cursor_mode) {
    // Mode 2 draws the hand without input, then falls back to node mode for the next frame unless
    // the cursor is suppressed.
    case 2:
        cursor = menu_draw_content_cursor(cursor, front, 0);
        if (g_menu_suppress_cursor == 0) g_menu_cursor_mode = 0;
        break;
    case 1:
        // While a window has the input the page's hand rests and the window's help is the line.
        cursor = menu_draw_content_cursor(cursor, front, allow_input);
        if (g_menu_suppress_cursor == 0) menu_handle_input(allow_input);
        break;
    default:
        cursor = menu_draw_active_node_cursor(cursor, front, 1);
        menu_handle_input(0);
        if (allow_input != 0) menu_handle_node_input();
        break;
    }

    cursor = menu_draw_node_tree(cursor, ot_entry);
    // With the columns drawn, the tree gets the full area instead of the narrow clip, and no
    // arrows.
    if (sov_draw_menu_columns() != 0) {
        menu_draw::draw_mode(cursor, ot_entry);
        menu_draw::drawing_area(cursor, ot_entry, 0, half, 320, 224);
        return cursor;
    }
    cursor = menu_emit_tree_scroll_arrows(cursor, front);
    menu_draw::draw_mode(cursor, ot_entry);
    menu_draw::drawing_area(cursor, ot_entry, 15, half + 12, 36, 170);
    return cursor;
}

std::uint8_t* menu_build_grid(RenderContext* render_ctx) {
    OT_TYPE* ot = &render_ctx->ot[k_grid_ot_entry];
    std::uint8_t* cursor = render_ctx->prim_cursor;
    menu_draw::texture_window(cursor, ot, 0, 0, 255, 255);
    SPRT* first = nullptr;
    for (int i = 0; i < menu_grid_sprite_count; ++i) {
        const MenuGridSpriteDef& def = g_menu_glyph_src[i];
        const std::uint16_t clut = i < k_grid_first_palette_sprites ? menu_draw::clut_first_row : menu_draw::clut_interior;
        // Each packed word holds two signed halves, x or width low and y or height high:
        // 0xFFF00010 gives x 16, y -16.
        SPRT* s = menu_draw::sprite(cursor, ot, static_cast<std::int16_t>(def.packed_xy & 0xFFFF),
                                    static_cast<std::int16_t>(def.packed_xy >> 16),
                                    static_cast<std::int16_t>(def.packed_wh & 0xFFFF),
                                    static_cast<std::int16_t>(def.packed_wh >> 16), def.uv & 0xFF, def.uv >> 8, clut);
        if (first == nullptr) first = s;
    }
    // The hook gets the first sprite's address, a stride and a count, so the loop must emit
    // nothing between the sprites.
    sov_draw_menu_background(screen_code(first), static_cast<int>(sizeof(SPRT)), menu_grid_sprite_count);
    menu_draw::texture_window(cursor, ot, 0, 0, 255, 255);
    menu_draw::draw_mode(cursor, ot);
    render_ctx->prim_cursor = cursor;
    return cursor;
}
