// The menu's four window slots: opening in 6 frames, open, closing in 5, and the per-frame pass
// that draws them from the top slot down, gives the input to the top one and composes the frame.
#include "gpu/draw_hooks.h"
#include "main/render_buffers.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"

namespace {

constexpr std::uint8_t k_last_anim_frame = 5;
// The windows are drawn into this entry; the tree, page and cursors around it.
constexpr int k_frame_ot_entry = 13;

// `g_active_slot` is -1 while no window has the input, hence the lower bound.
bool any_slot_has_input(void) { return g_active_slot >= 0 && g_active_slot < menu_slot_count; }

}  // namespace

// Takes the lowest free slot and makes it the active one. The caller gets it without callbacks and
// sets them itself, and must expect null when all slots are in use.
MenuSlot* menu_slot_alloc(std::int32_t ot_index, const MenuSlotRect* rect) {
    for (std::uint8_t i = 0; i < menu_slot_count; ++i) {
        MenuSlot& slot = g_menu_slots[i];
        if (slot.active != MENU_SLOT_FREE) continue;
        // Only the selected row and the ordering-table entry are replaced; the row count bits keep
        // what the slot's last use left there.
        slot.navigation = menu_nav::with_ot_entry(menu_nav::with_selected(slot.navigation, 0),
                                                  static_cast<std::uint32_t>(ot_index));
        slot.active = MENU_SLOT_OPENING;
        slot.index = i;
        slot.anim_frame = 0;
        slot.x = rect->x;
        slot.y = rect->y;
        slot.w = static_cast<std::int16_t>(rect->w);
        slot.h = static_cast<std::int16_t>(rect->h);
        slot.lerp_cur_a = slot.lerp_cur_b = slot.lerp_target_a = slot.lerp_target_b = 0;
        slot.lerp_steps = 0;
        slot.content_cb = nullptr;
        slot.tick_cb = nullptr;
        slot.has_title = 0;
        g_active_slot = i;
        return &slot;
    }
    // Callers close slots before they open one; a fifth window has nowhere to go.
    return nullptr;
}

// Only the state is reset. `g_active_slot` keeps its value until `menu_update_active_slot`,
// `menu_slot_alloc` or the next `menu_update_slots` sets it.
void menu_reset_slots(void) {
    for (MenuSlot& slot : g_menu_slots) slot.active = MENU_SLOT_FREE;
}

// The highest slot in use wins, and a closing one still counts as in use. The result is -1 when
// all are free.
void menu_update_active_slot(void) {
    g_active_slot = -1;
    for (int i = menu_slot_count - 1; i >= 0; --i)
        if (g_menu_slots[i].active != MENU_SLOT_FREE) {
            g_active_slot = i;
            return;
        }
}

// The inset shrinks by a twelfth of the size per frame. A 240 x 120 window has insets of 120 and
// 60 at frame 0, which leaves nothing and is raised to 32 x 16; at frame 5 they are 20 and 10,
// giving 200 x 100. Full size comes only with the open state.
std::uint8_t* menu_draw_window_transition(RenderContext* render_ctx, MenuSlot* slot, std::int32_t cursor_enable) {
    const int f = slot->anim_frame;
    const int inset_x = slot->w / 2 - f * (slot->w / 12);
    const int inset_y = slot->h / 2 - f * (slot->h / 12);
    if (inset_x <= 0 || inset_y <= 0) return render_ctx->prim_cursor;
    const int w = slot->w - 2 * inset_x, h = slot->h - 2 * inset_y;
    const MenuRect rect{static_cast<std::int16_t>(slot->x + inset_x), static_cast<std::int16_t>(slot->y + inset_y),
                        static_cast<std::int16_t>(w < 32 ? 32 : w), static_cast<std::int16_t>(h < 16 ? 16 : h)};
    // The origin equals the inset, and list contents subtract it from their positions, so they
    // stay in place on screen while the window's edges move over them.
    MenuViewPos origin{static_cast<std::int16_t>(inset_x), static_cast<std::int16_t>(inset_y)};
    return menu_draw_window(slot, render_ctx, &rect, &origin, cursor_enable);
}

std::uint8_t* menu_update_slots(RenderContext* render_ctx) {
    // Cleared every frame, so the help line lasts only while something sets it again during
    // drawing.
    g_menu_help_text = nullptr;
    const std::int32_t content_mode = g_menu_cursor_mode != 0 ? 1 : 0;
    for (int i = menu_slot_count - 1; i >= 0; --i) {
        MenuSlot& slot = g_menu_slots[i];
        switch (slot.active) {
        case MENU_SLOT_OPENING:
            render_ctx->prim_cursor = menu_draw_window_transition(render_ctx, &slot, content_mode);
            // The frame is tested after drawing, so frames 0 to 5 each appear once before the slot
            // counts as open.
            if (slot.anim_frame >= k_last_anim_frame) {
                slot.anim_frame = k_last_anim_frame;
                slot.active = MENU_SLOT_OPEN;
            } else {
                ++slot.anim_frame;
            }
            break;
        case MENU_SLOT_OPEN: {
            const MenuRect rect{static_cast<std::int16_t>(slot.x), static_cast<std::int16_t>(slot.y), slot.w, slot.h};
            MenuViewPos origin{0, 0};
            render_ctx->prim_cursor = menu_draw_window(&slot, render_ctx, &rect, &origin, content_mode);
            break;
        }
        case MENU_SLOT_CLOSING:
            render_ctx->prim_cursor = menu_draw_window_transition(render_ctx, &slot, content_mode);
            // Counting down after drawing shows frames 5 to 1 and frees the slot on reaching 0,
            // which makes five frames.
            if (slot.anim_frame > 0) --slot.anim_frame;
            if (slot.anim_frame == 0) {
                slot.active = MENU_SLOT_FREE;
                // Only now does the input pass to the highest slot still in use; until then the
                // closing window remains the active one.
                menu_update_active_slot();
            }
            // Skips the tick below, so a closing window runs no input code.
            continue;
        default: continue;
        }
        // A callback may have closed or replaced the slot while drawing.
        if ((slot.active == MENU_SLOT_OPENING || slot.active == MENU_SLOT_OPEN) && g_active_slot == i &&
            slot.tick_cb != nullptr)
            slot.tick_cb(&slot);
    }
    bool any_active = false;
    for (const MenuSlot& slot : g_menu_slots) any_active |= slot.active != MENU_SLOT_FREE;
    // Slots can be freed without an update of the active index, as `menu_reset_slots` does, so a
    // stale index is dropped here before the input test.
    if (!any_active) g_active_slot = -1;

    // The frame gets the input when the cursor mode is 0 or no window is active; otherwise the
    // windows have it.
    const std::int32_t allow_input = g_menu_cursor_mode == 0 || !any_slot_has_input() ? 1 : 0;
    OT_TYPE* entry = &render_ctx->ot[k_frame_ot_entry];
    std::uint8_t* cursor = menu_draw_frame(render_ctx->prim_cursor, entry, static_cast<std::int32_t>(render_ctx->frame_parity),
                                           allow_input);
    // Tested after the slot pass because window contents set the text while they draw.
    if (g_menu_help_text != nullptr) cursor = menu_draw_help(cursor, entry, g_menu_help_text);
    render_ctx->prim_cursor = cursor;
    return cursor;
}
