// The field's ring menu: a flattened ring of icons around the leader or the screen centre that
// spins open, turns one icon per press with an eased motion, remembers each menu's last choice
// and fades out when an icon is confirmed.

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "libgte.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_ring_menu.h"

namespace {

// Runs a ring of icons as a small state machine: opening, idle, closing, closed. Opening loads the
// icon sheet, lists the icons that are not left out and picks the starting position; the per-frame
// update then advances the current state and draws every listed icon. The states share one step
// counter, which counts frames of the opening, of a turn or of the closing, so each state must
// hand it on as 0. The cursor is a position in the filtered list, not an icon number. It survives
// the close, which is how the result is read afterwards.
constexpr int k_sheet_resource = 3048;
constexpr int k_turn = 4096;
constexpr int k_open_frames = 32;
constexpr int k_turn_frames = 10;
constexpr int k_close_frames = 16;
constexpr int k_full_bright = 128;
constexpr std::uint32_t k_confirm = 0x0220;
constexpr std::uint32_t k_cancel = 0x0040;
constexpr std::uint32_t k_back = 0x9008;     ///< Left, Up or R1
constexpr std::uint32_t k_forward = 0x6004;  ///< Right, Down or L1
constexpr int k_page_value = 37;             ///< 4-bit page at VRAM (320, 0)
constexpr std::uint16_t k_first_palette = 0x7C80;
constexpr int k_front_depth = 16;
constexpr std::int32_t k_no_icon = 255;

// Menus outside the table get a null pointer and are simply not remembered; callers test for it.
std::uint8_t* saved_selection(int menu) {
    return menu >= 0 && menu < FIELD_RING_MENUS ? &g_field_ring_saved_selections[menu] : nullptr;
}

// Negative so that it cancels the position's own angle in draw_icon and brings that position to
// the front: with 8 entries, position 2 gives -1024, and 2 * 512 - 1024 is 0. The entry count must
// not be 0 here.
int position_angle(int position) { return -position * k_turn / g_field_ring_entry_count; }

// A non-zero step is what marks a turn as running in update_idle, so it starts at 1 rather than 0.
void start_rotation(int target) {
    g_field_ring_start_angle = g_field_ring_angle;
    g_field_ring_target_angle = target;
    g_field_ring_step = 1;
}

// Unpacks the sheet's description word: width, height and radius are five-bit fields in units of 8
// pixels. The icon count is at most 31, so it fits the entries array.
void describe_sheet(std::uint32_t word) {
    g_field_ring_icon_width = static_cast<std::int32_t>(word & 31) * 8;
    g_field_ring_icon_height = static_cast<std::int32_t>((word >> 5) & 31) * 8;
    g_field_ring_icon_count = static_cast<std::int32_t>((word >> 10) & 31);
    g_field_ring_target_radius = static_cast<std::int32_t>((word >> 16) & 31) * 8;
}

// Taken once at opening, so the ring does not follow a leader who moves later. Any mode other than
// 0 and 1 keeps the previous centre.
void place_centre(int position_mode) {
    if (position_mode == 0) {
        g_field_ring_center_x = 160;
        g_field_ring_center_y = 112;
    } else if (position_mode == 1) {
        const FieldActor& leader = g_field_actors[0];
        g_field_ring_center_x =
            static_cast<std::int16_t>(leader.x / 256 + g_field_view_offset_x / 256 + 160);
        g_field_ring_center_y = static_cast<std::int16_t>(leader.y / 256 + g_field_view_offset_y / 256 -
                                                          leader.z / 512 - g_field_view_offset_z / 512 + 112);
    }
}

void update_opening(void) {
    if (g_field_ring_radius_steps > 0) {
        // Dividing what is left by the frames left gives an even approach that lands exactly: from
        // 256 to 64 in 32 steps is -6 a frame, and the last step divides by 1.
        g_field_ring_radius += (g_field_ring_target_radius - g_field_ring_radius) / g_field_ring_radius_steps;
        --g_field_ring_radius_steps;
    } else {
        g_field_ring_radius = g_field_ring_target_radius;
    }
    // The spin adds 8 * 512, 8 * 256 and 16 * 128, which is 8192 or two whole turns, so the ring
    // stops with the chosen icon in front again.
    g_field_ring_angle += g_field_ring_step < 8 ? 512 : g_field_ring_step < 16 ? 256 : 128;
    g_field_ring_brightness += 4;
    if (++g_field_ring_step >= k_open_frames) {
        g_field_ring_menu_state = FIELD_RING_IDLE;
        g_field_ring_semi_trans = 0;
        g_field_ring_step = 0;
        g_field_ring_brightness = k_full_bright;
    }
}

void update_idle(void) {
    // While a turn runs, input is not looked at. Steps 1 to 9 interpolate and the tenth frame
    // lands on the target.
    if (g_field_ring_step != 0) {
        if (g_field_ring_step >= k_turn_frames) {
            g_field_ring_step = 0;
            // Recomputing the angle from the cursor drops whole turns and division remainders.
            // Going back from position 0 of 8 ends at 512, which becomes -3584, the same
            // direction.
            g_field_ring_angle = position_angle(g_field_ring_cursor);
        } else {
            g_field_ring_angle = g_field_ring_start_angle + (g_field_ring_target_angle - g_field_ring_start_angle) *
                                                                g_field_ring_step / k_turn_frames;
            ++g_field_ring_step;
        }
        return;
    }
    const int count = g_field_ring_entry_count;
    const std::uint32_t input = g_pad_input;
    // Tested first, so confirm wins over the other buttons and still works on an empty ring. The
    // step is 0 at this point, as update_closing needs.
    if (input & k_confirm) {
        g_field_ring_menu_state = FIELD_RING_CLOSING;
        // The cancel position is stored as 0, so the next opening starts on the first icon instead
        // of on cancel.
        if (std::uint8_t* saved = saved_selection(g_field_ring_menu_id))
            *saved = static_cast<std::uint8_t>(g_field_ring_cursor == g_field_ring_cancel_index ? 0 : g_field_ring_cursor);
    } else if (count == 0) {
        // A ring without positions (its sheet unreadable or every icon left out) can only be confirmed.
        return;
    } else if ((input & k_cancel) && g_field_ring_cancel_index != -1) {
        // Cancel only turns the ring to the cancel position; the player still has to confirm it.
        g_field_ring_cursor = g_field_ring_cancel_index;
        start_rotation(position_angle(g_field_ring_cancel_index));
    } else if (input & k_back) {
        // Adding one slot to the angle brings the previous position to the front, and the cursor
        // wraps to match.
        start_rotation(g_field_ring_angle + k_turn / count);
        g_field_ring_cursor = g_field_ring_cursor == 0 ? count - 1 : g_field_ring_cursor - 1;
    } else if (input & k_forward) {
        start_rotation(g_field_ring_angle - k_turn / count);
        g_field_ring_cursor = (g_field_ring_cursor + 1) % count;
    }
}

void update_closing(void) {
    g_field_ring_semi_trans = 1;
    // The divisor runs from 16 down to 1, so the radius reaches 0 on the last frame; the state
    // closes before it could become 0. Brightness falls in step, 16 * 8 from 128.
    g_field_ring_radius -= g_field_ring_radius / (k_close_frames - g_field_ring_step);
    g_field_ring_brightness -= 8;
    if (++g_field_ring_step >= k_close_frames) g_field_ring_menu_state = FIELD_RING_CLOSED;
}

// Front to back, c runs from 4096 to -4096: full value at the front, half at the back.
int by_depth(int front, int c) { return front + (front / 2) * (c - k_turn) / 8192; }

void draw_icon(FieldRenderHalf* render, int position) {
    const int a = position * k_turn / g_field_ring_entry_count + g_field_ring_angle;
    const int c = rcos(a), s = rsin(a);
    const int icon = g_field_ring_entries[position];
    const int colour = by_depth(g_field_ring_brightness, c);
    int w = by_depth(g_field_ring_icon_width, c), h = by_depth(g_field_ring_icon_height, c);
    // The chosen icon is drawn an eighth larger on one frame in eight.
    if (position == g_field_ring_cursor && (g_frame_counter & 7) == 0) {
        w = w * 9 / 8;
        h = h * 9 / 8;
    }
    const int x = g_field_ring_center_x + g_field_ring_radius * s / 4096 - w / 2;
    // The vertical radius is a quarter of the horizontal one, which flattens the circle; the front
    // icon sits lowest.
    const int y = g_field_ring_center_y + g_field_ring_radius * c / 16384 - h / 2;
    // Icons are laid out row by row in a sheet 256 texels wide. At width 32 there are 8 per row,
    // so icon 10 is at column 2 of row 1. A width of 0 falls back to 1 to avoid dividing by zero.
    const int per_row = g_field_ring_icon_width > 0 ? 256 / g_field_ring_icon_width : 1;
    const int u = (icon % per_row) * g_field_ring_icon_width;
    const int v = (icon / per_row) * g_field_ring_icon_height;
    const int u1 = u + g_field_ring_icon_width - 1, v1 = v + g_field_ring_icon_height - 1;

    auto* quad = reinterpret_cast<POLY_FT4*>(render->primitive_cursor);
    SetPolyFT4(quad);
    SetSemiTrans(quad, g_field_ring_semi_trans != 0);
    const auto c8 = static_cast<u_char>(colour);
    quad->r0 = quad->g0 = quad->b0 = c8;
    const auto x0 = static_cast<short>(x), y0 = static_cast<short>(y);
    const auto x1 = static_cast<short>(x + w), y1 = static_cast<short>(y + h);
    quad->x0 = quad->x2 = x0;
    quad->x1 = quad->x3 = x1;
    quad->y0 = quad->y1 = y0;
    quad->y2 = quad->y3 = y1;
    quad->u0 = quad->u2 = static_cast<u_char>(u);
    quad->u1 = quad->u3 = static_cast<u_char>(u1);
    quad->v0 = quad->v1 = static_cast<u_char>(v);
    quad->v2 = quad->v3 = static_cast<u_char>(v1);
    // Each icon has its own palette, side by side in one row; the mask keeps the number inside the
    // palette word's six column bits.
    quad->clut = static_cast<std::uint16_t>(k_first_palette + (icon & 63));
    quad->tpage = k_page_value;
    // Runs from 16 at the front to 144 at the back, so the ordering table must reach that far.
    const int depth = k_front_depth - (c - k_turn) / 64;
    AddPrim(&render->ordering_table[depth], quad);
    field_add_fade_prim(quad, depth);
    render->primitive_cursor = reinterpret_cast<std::uint8_t*>(quad + 1);
}

}  // namespace

void field_open_ring_menu(std::int32_t position_mode, std::int32_t menu_id, std::uint16_t excluded_mask,
                          std::int32_t cancel_index) {
    // A ring that is already open ignores the call, so its state is never reset halfway.
    if (g_field_ring_menu_state != FIELD_RING_CLOSED) return;
    field_reset_input_repeat();
    g_field_ring_menu_id = menu_id;
    g_field_ring_cancel_index = cancel_index;
    g_field_ring_excluded_mask = excluded_mask;
    // The first pair is where the sheet goes; the second pair carries the palettes' position
    // instead of a size.
    RECT place{320, 0, 0, 498};
    describe_sheet(static_cast<std::uint32_t>(field_load_vram_resource(k_sheet_resource + menu_id, &place, 1)));
    int count = 0;
    // Closes the gaps left by excluded icons: 4 icons with mask 2 give entries 0, 2, 3, so
    // position 1 is icon 2. The cancel index and the saved selection count these positions.
    for (int icon = 0; icon < g_field_ring_icon_count; ++icon)
        if ((excluded_mask & (1u << icon)) == 0) g_field_ring_entries[count++] = static_cast<std::uint8_t>(icon);
    g_field_ring_entry_count = count;
    g_field_ring_radius = 256;
    g_field_ring_radius_steps = k_open_frames;
    std::uint8_t* saved = saved_selection(menu_id);
    // A saved position can lie past the end when more icons are excluded than last time; it is
    // then reset to 0.
    if (saved != nullptr && *saved < count) {
        g_field_ring_cursor = *saved;
    } else {
        if (saved != nullptr) *saved = 0;
        g_field_ring_cursor = 0;
    }
    g_field_ring_angle = count > 0 ? position_angle(g_field_ring_cursor) : 0;
    g_field_ring_target_angle = g_field_ring_angle;
    place_centre(position_mode);
    g_field_ring_menu_state = FIELD_RING_OPENING;
    g_field_ring_brightness = 0;
    g_field_ring_semi_trans = 1;
    g_field_ring_step = 0;
    g_field_screen_scroll = {0, 0};
}

// The state moves before anything is drawn, so the frame that finishes the closing draws nothing
// and returns 0.
std::int32_t field_update_ring_menu(FieldRenderHalf* render_half) {
    switch (g_field_ring_menu_state) {
    case FIELD_RING_OPENING: update_opening(); break;
    case FIELD_RING_IDLE: update_idle(); break;
    case FIELD_RING_CLOSING: update_closing(); break;
    default: return 0;
    }
    if (g_field_ring_menu_state == FIELD_RING_CLOSED) return 0;
    for (int i = 0; i < g_field_ring_entry_count; ++i) draw_icon(render_half, i);
    return 1;
}

std::int32_t field_get_ring_cursor_entry(void) {
    // A cancel index past the ring's positions, or a ring without any, names no icon.
    if (g_field_ring_cursor < 0 || g_field_ring_cursor >= g_field_ring_entry_count) return k_no_icon;
    return g_field_ring_entries[g_field_ring_cursor];
}

// Returns -1 until the ring has closed, then the chosen icon's number, or 255 if the cursor names
// none.
std::int32_t field_get_ring_result(void) {
    return g_field_ring_menu_state != FIELD_RING_CLOSED ? -1 : field_get_ring_cursor_entry();
}
