// The menu's windows, content pages and drawing are not built yet: the menu shows an empty screen
// whose tree takes no input, and Start still closes it.
#include "core/pending.h"
#include "main/render_buffers.h"
#include "overlays/menu/menu.h"

std::uint8_t* menu_build_grid(RenderContext* render_ctx) {
    sov_native_not_built("the menu's background grid");
    return render_ctx->prim_cursor;
}

std::uint8_t* menu_update_slots(RenderContext* render_ctx) {
    sov_native_not_built("the menu's windows and drawing");
    return render_ctx->prim_cursor;
}

void menu_open_content_page(std::uint32_t) { sov_native_not_built("the menu's content pages"); }

std::int32_t menu_find_active_content_item(void) {
    sov_native_not_built("the menu's content cursor");
    return -1;
}

std::int32_t menu_column_xy(std::int32_t, std::int32_t*, std::int32_t*) {
    sov_native_not_built("the menu's HD column tabs");
    return 0;
}
