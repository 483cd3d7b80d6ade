// The workshop's screen: panels, the hand, the selected block's texts and the fade; the block
// list and the grid are in golem_blocks_draw.cpp.
#include <algorithm>
#include <cstring>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/golem/golem_draw.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/screens/screen_frame.h"
#include "remaster/remaster_text.h"

namespace {

constexpr int k_entry_panels = 15;
constexpr int k_entry_hand = 11;
constexpr int k_entry_texts = 10;
constexpr int k_entry_fade = 9;
constexpr std::uint32_t k_neutral = 0x808080;
// Colours here carry red in the low byte, as golem_draw::sprite unpacks them, so this is red 192
// with no green or blue.
constexpr std::uint32_t k_arrow_tint = 0x0000C0;
constexpr std::uint32_t k_flash_tint = 0xC0C0C0;
constexpr std::uint16_t k_hand_palette = 0x7C87;
constexpr int k_plus_text = 11;
constexpr std::size_t k_name_bytes = 64;

// A text gives at most this many sprites and its draw mode (field_draw_text without an outline).
constexpr std::size_t k_text_bytes =
    FIELD_SPRITE_TEXT_MAX_SPRITES * screen_packet_bytes<SPRT> + screen_packet_bytes<DR_TPAGE>;

std::uint8_t* draw_text(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, const std::uint8_t* text,
                        int y) {
    // field_draw_text is given no end pointer, so room for the largest possible text is required
    // beforehand. Without it the text is skipped and the cursor comes back unchanged.
    if (!screen_has_room(cursor, end, k_text_bytes)) return cursor;
    return field_draw_text(cursor, entry, text, 0, 160, y, 2);
}

std::uint8_t* draw_texts(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry) {
    if (g_golem_selected_block < 0 || g_golem_selected_block >= golem_block_capacity) return cursor;
    const LogicBlock& block = g_saved_game_ctx->logic_blocks[g_golem_selected_block];
    const std::uint8_t* name = golem_archive_text(0, block.id);
    const std::uint8_t* archive_end = g_golem_text_archive + sizeof g_golem_text_archive;
    std::uint8_t line[k_name_bytes];
    // Starts as an empty text, so the appends below have an end marker to work from even when the
    // archive has no name for the block.
    line[0] = 0;
    if (name != nullptr) encoded_text_copy_bounded(line, sizeof line, name, archive_end);
    // Level 0 shows the bare name; a level 3 block shows the name, the plus text and then 3.
    if (block.level != 0) {
        // Looked up once, the first time a block with a level is shown, and kept for later frames.
        static const CardTextTable table = [] {
            const CardProgram own = card_image_global("field", "g_field_ui_text_table");
            return CardTextTable{own.bytes, own.size};
        }();
        const std::uint8_t* plus = card_menu_text(table, sov_native_text_field_ui, k_plus_text);
        std::uint8_t digits[16];
        field_format_number(digits, static_cast<std::int32_t>(block.level), 1);
        if (plus != nullptr) encoded_text_append_bounded(line, sizeof line, plus, plus + k_name_bytes);
        encoded_text_append_bounded(line, sizeof line, digits, digits + sizeof digits);
    }
    cursor = draw_text(cursor, end, entry, line, 160);
    if (const std::uint8_t* description = golem_archive_text(1, block.id))
        cursor = draw_text(cursor, end, entry, description, 176);
    return cursor;
}

}  // namespace

// The archive's head gives the start of each table. A table begins with 16-bit offsets, one per
// id, counted from the table's own start. Section 0 is the names and any other value the
// descriptions. The result points into the archive, or is null when the entry or the text's start
// lies outside it, so callers must test it.
const std::uint8_t* golem_archive_text(int section, std::uint32_t id) {
    const std::uint8_t* base = g_golem_text_archive;
    const std::size_t size = sizeof g_golem_text_archive;
    GolemTextArchive head;
    // Copied out instead of read through a cast pointer, because the archive is plain bytes with
    // no promised alignment; the offset below is read the same way.
    std::memcpy(&head, base, sizeof head);
    const std::int32_t at = section == 0 ? head.sections.names_offset : head.sections.descriptions_offset;
    // The whole two-byte entry must be inside: id 5 sits at bytes 10 and 11 of the table, so 12
    // bytes are needed.
    if (at < 0 || static_cast<std::size_t>(at) + 2 * (id + 1) > size) return nullptr;
    std::uint16_t offset;
    std::memcpy(&offset, base + at + 2 * id, sizeof offset);
    if (static_cast<std::size_t>(at) + offset >= size) return nullptr;
    // With a table at 100, id 3 reads its offset at 106; an offset of 40 puts the text at 140.
    return base + at + offset;
}

namespace golem_draw {

// When the packet area is full nothing is linked and the cursor returns unchanged, so callers can
// chain calls without checking each one.
std::uint8_t* sprite(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, int x, int y, int w, int h, int u,
                     int v, std::uint16_t clut, std::uint32_t rgb, bool semi) {
    SPRT* s = screen_take<SPRT>(cursor, end);
    if (s == nullptr) return cursor;
    SetSprt(s);
    SetSemiTrans(s, semi ? 1 : 0);
    s->r0 = static_cast<u_char>(rgb);
    s->g0 = static_cast<u_char>(rgb >> 8);
    s->b0 = static_cast<u_char>(rgb >> 16);
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->w = static_cast<short>(w);
    s->h = static_cast<short>(h);
    s->u0 = static_cast<u_char>(u);
    s->v0 = static_cast<u_char>(v);
    s->clut = clut;
    AddPrim(entry, s);
    return cursor;
}

std::uint8_t* mode(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, std::uint32_t word) {
    // AddPrim puts a packet at the head of its entry, so a mode added after sprites is processed
    // before them. That is why callers add it last.
    if (screen_has_room(cursor, end, screen_packet_bytes<DR_TPAGE>)) AddPrim(entry, screen_draw_mode(cursor, word));
    return cursor;
}

std::uint8_t* environment(std::uint8_t* cursor, OT_TYPE* entry, const GolemRenderContext* frame, const RECT* clip) {
    // The list built in one buffer is drawn with the other buffer's drawing environment.
    const GolemRenderContext& drawn_with = g_golem_render_buffers[frame->frame_parity ^ 1u];
    // Worked on as a copy, so a clip does not alter the buffer's own environment. With a null clip
    // the packet carries the full environment unchanged.
    DRAWENV env = drawn_with.draw_env;
    // A clipped environment also moves the drawing offset to the clip's corner: the list icons and the grid
    // blocks are placed relative to their own window.
    if (clip != nullptr) {
        env.clip = *clip;
        env.ofs[0] = clip->x;
        env.ofs[1] = clip->y;
    }
    DR_ENV* packet = screen_take<DR_ENV>(cursor, packets_end(frame));
    if (packet == nullptr) return cursor;
    SetDrawEnv(packet, &env);
    AddPrim(entry, packet);
    return cursor;
}

}  // namespace golem_draw

// One cursor is threaded through every drawing step, each returning where the next may write. The
// final position goes back to golem_update_frame, which stores it in the render context.
std::uint8_t* golem_render(GolemRenderContext* render_context) {
    std::uint8_t* cursor = render_context->prim_cursor;
    OT_TYPE* ot = render_context->ot;
    const std::uint8_t* const end = golem_draw::packets_end(render_context);
    // The panels come first and are counted as the console fills its 6,144 words: a screen that
    // fits the console has every cell drawn, and panel boxes asking for more cells than the console
    // holds stop there. What follows is kept inside the native area by the helpers.
    std::size_t console_room = screen_console_packet_bytes;
    for (int i = 0; i < golem_panel_count; ++i) {
        const GolemPanelRecord& r = g_golem_panel_records[i];
        cursor = golem_draw_panel(cursor, end, console_room, &ot[k_entry_panels], i, r.x, r.y, r.width, r.height);
    }
    cursor = golem_draw_block_list(cursor, render_context);
    cursor = golem_draw_logic_grid(cursor, render_context);
    cursor = golem_draw_cursor(cursor, render_context);
    // With no blocks the selection still reads 0, so without this test the texts of record 0 would
    // appear.
    if (g_golem_logic_block_count > 0) cursor = draw_texts(cursor, end, &ot[k_entry_texts]);
    return golem_render_screen_fade(reinterpret_cast<TILE*>(cursor), &ot[k_entry_fade]);
}

std::uint8_t* golem_draw_panel(std::uint8_t* cursor, const std::uint8_t* end, std::size_t& console_room,
                               OT_TYPE* entry, std::int32_t panel_index, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height) {
    GolemPanelRecord& r = g_golem_panel_records[panel_index];
    const std::uint32_t behavior = golem_panel_get(r, GolemPanelField::behavior);
    // The up arrow is hidden at the top of the list and the down arrow on the last row. A hidden
    // panel returns before its flash is counted down, so a pending flash waits until the panel is
    // shown again.
    if (behavior == 4 && g_golem_scroll_y == 0) return cursor;
    if (behavior == 5 && g_golem_selected_block >= g_golem_logic_block_count - 1) return cursor;
    // Behaviours 1 to 3 are alternatives for the three grid sizes: size class 0 shows only
    // behaviour 1, class 2 only behaviour 3. Other values are not tied to the grid.
    if (behavior >= 1 && behavior <= 3 && behavior != static_cast<std::uint32_t>(g_golem_grid_size_class) + 1)
        return cursor;
    std::uint32_t tint = k_neutral;
    if (behavior == 4 || behavior == 5) tint = k_arrow_tint;
    const std::uint32_t flash = golem_panel_get(r, GolemPanelField::flash_frames);
    if (flash != 0) {
        // The count set by the input code drops by one per drawn frame, so 3 gives three bright
        // frames. Only behaviour 6 changes colour; the other panels just count down.
        if (behavior == 6) tint = k_flash_tint;
        golem_panel_set(r, GolemPanelField::flash_frames, flash - 1);
    }
    const int cell_w = static_cast<int>(golem_panel_get(r, GolemPanelField::cell_width));
    const int cell_h = static_cast<int>(golem_panel_get(r, GolemPanelField::cell_height));
    const int u = static_cast<int>(golem_panel_get(r, GolemPanelField::texture_u));
    const int v = static_cast<int>(golem_panel_get(r, GolemPanelField::texture_v));
    const std::uint16_t clut = golem_draw::palette(static_cast<int>(golem_panel_get(r, GolemPanelField::clut_x)));
    const bool semi = golem_panel_get(r, GolemPanelField::semi_transparent) != 0;
    // A cell size of zero would keep the loops below from ever advancing.
    if (cell_w > 0 && cell_h > 0) {
        // The box is tiled with one texture cell, cropped at the right and bottom: width 40 with
        // 16-wide cells gives 16, 16 and 8. The room is shared by all panels of the frame, so a
        // large early panel leaves less for later ones.
        for (int top = 0; top < height && console_room >= screen_console_sprite_bytes; top += cell_h)
            for (int left = 0; left < width && console_room >= screen_console_sprite_bytes; left += cell_w) {
                cursor = golem_draw::sprite(cursor, end, entry, x + 8 + left, y + top, std::min(cell_w, width - left),
                                            std::min(cell_h, height - top), u, v, clut, tint, semi);
                console_room -= screen_console_sprite_bytes;
            }
    }
    // The room is unsigned, so the subtraction is capped; going below zero would wrap to a huge
    // value and lift the limit for the remaining panels.
    console_room -= std::min(console_room, screen_console_mode_bytes);
    const std::uint32_t blend = golem_panel_get(r, GolemPanelField::blend_mode);
    // The blend mode goes into bits 5 and up of the draw-mode command, where the GPU keeps its
    // semi-transparency setting: mode 1 gives 0xE1000025.
    return golem_draw::mode(cursor, end, entry, 0xE1000005u | (blend << 5));
}

std::uint8_t* golem_draw_cursor(std::uint8_t* cursor, GolemRenderContext* render_context) {
    OT_TYPE* entry = &render_context->ot[k_entry_hand];
    const std::uint8_t* end = golem_draw::packets_end(render_context);
    cursor = golem_draw::sprite(cursor, end, entry, g_golem_cursor_x + 8, g_golem_cursor_y, 16, 16, 176, 240,
                                k_hand_palette, k_neutral, false);
    // The hand is drawn before it moves, so a new target first shows on the following frame. The
    // distance left is divided by the steps left, which makes the last step land exactly.
    if (g_golem_cursor_steps > 0) {
        g_golem_cursor_x += (g_golem_cursor_target_x - g_golem_cursor_x) / g_golem_cursor_steps;
        g_golem_cursor_y += (g_golem_cursor_target_y - g_golem_cursor_y) / g_golem_cursor_steps;
        --g_golem_cursor_steps;
    } else {
        g_golem_cursor_x = g_golem_cursor_target_x;
        g_golem_cursor_y = g_golem_cursor_target_y;
    }
    return golem_draw::mode(cursor, end, entry, golem_draw::icon_mode);
}
