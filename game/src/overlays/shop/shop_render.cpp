// The shop's windows: their opening and closing animation and frames, the goods list with its
// cursor, arrows and scroll bar, the details of the line under the cursor, the money and the title.
#include <algorithm>

#include "common/overlay_kits.h"
#include "common/script_shared_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/shop/shop_globals.h"

namespace {

constexpr std::int32_t k_steps = 8;
constexpr std::int32_t k_line_height = 16;
constexpr std::int32_t k_color_normal = 4;
constexpr std::int32_t k_color_dim = 5;
constexpr std::int32_t k_text_money = 0;
constexpr std::int32_t k_text_plus = 11;
constexpr std::int32_t k_text_times = 12;
constexpr std::int32_t k_text_empty = 14;
constexpr std::int32_t k_text_joiner = 15;
constexpr std::int32_t k_text_power = 21;
constexpr std::int32_t k_text_stat_total = 22;
constexpr std::int32_t k_text_instrument = 23;
constexpr std::int32_t k_text_held = 24;
constexpr std::int32_t k_text_open_bracket = 31;
constexpr std::int32_t k_text_close_bracket = 32;
constexpr std::int32_t k_title_bytes = 96;
constexpr std::int32_t k_spells_per_spirit = 14;
enum Align : std::int32_t { k_left = 0, k_right = 1, k_centre = 2 };
// Columns of the detail window's values and of the money label; the Japanese disc's shorter labels
// put the values nearer.
constexpr std::int32_t k_stat_total_x = SOV_JP ? 96 : 116;
constexpr std::int32_t k_instrument_value_x = SOV_JP ? 48 : 66;
constexpr std::int32_t k_power_value_x = SOV_JP ? 96 : 112;
constexpr std::int32_t k_power_difference_x = 112;
constexpr std::int32_t k_money_label_x = SOV_JP ? 96 : 80;
enum Section : std::int32_t { k_descriptions = 0, k_names = 1, k_type_names = 2, k_spells = 3 };

// Builds a tile at `cursor` and links it into `ot`. AddPrim puts a new packet ahead of the earlier
// ones in the same entry, so what is added later is drawn earlier and ends up underneath.
void fill_tile(std::uint8_t*& cursor, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
               std::uint8_t r, std::uint8_t g, std::uint8_t b, bool semi_transparent) {
    TILE* tile = screen_take<TILE>(cursor);
    SetTile(tile);
    if (semi_transparent) SetSemiTrans(tile, 1);
    tile->r0 = r;
    tile->g0 = g;
    tile->b0 = b;
    tile->x0 = static_cast<short>(x);
    tile->y0 = static_cast<short>(y);
    tile->w = static_cast<short>(w);
    tile->h = static_cast<short>(h);
    AddPrim(ot, tile);
}

// Arrows, thumb and bar of the list window, drawn behind its frame's clip.
void draw_list_scroll(std::uint8_t*& cursor, OT_TYPE* ot, const ShopWindowFields& f, std::int32_t display_y) {
    const std::int32_t lines = g_shop_entry_count;
    // The down arrow shows while the list goes on below the window. With a height of 116, 8 lines
    // (128) show it at scroll 0 but not at 16; 7 lines (112) do not need it.
    if (g_shop_scroll_y + f.height < k_line_height * lines)
        cursor = field_draw_menu_scroll_arrow(cursor, ot, 286, 172, 0);
    if (g_shop_scroll_y != 0) cursor = field_draw_menu_scroll_arrow(cursor, ot, 286, 56, 1);
    cursor = field_menu::screen_env(cursor, ot, display_y);
    // An empty list has no thumb to size.
    if (lines > 0) {
        // The thumb follows the share of lines that fit: 116 / 16 = 7, so 14 lines give 7 * 116 /
        // 14 = 58, half the bar. Short lists overshoot, as 5 lines do with 162, and are cut to the
        // full height.
        std::int32_t thumb = (f.height / k_line_height) * f.height / lines;
        if (thumb >= f.height - 2) thumb = f.height;
        // Counts in whole lines, not pixels: 14 lines scrolled by 112 give 113 * 7 / 14 = 56,
        // which puts the 58 high thumb at the foot of the bar.
        const std::int32_t y = (f.height - 3) * (g_shop_scroll_y / k_line_height) / lines;
        fill_tile(cursor, ot, 1, y, 6, thumb, 0, 255, 255, false);
    }
    cursor = field_draw_menu_frame(cursor, ot, f.x + f.width + 3, f.y, 10, f.height, display_y, 0);
}

// Draws one window and moves its animation on by a step, working on an unpacked copy that is
// written back at the end. Content is added before the frame because later packets are drawn
// first, which leaves the frame behind.
std::uint8_t* draw_window(std::int32_t index, std::uint8_t* cursor, OT_TYPE* ot, std::int32_t display_y) {
    ShopWindow& window = g_shop_windows[index];
    ShopWindowFields f = shop_window_fields(window);
    const std::int32_t bright = index == SHOP_WINDOW_PROMPT ? 1 : 0;
    if (index == SHOP_WINDOW_LIST) draw_list_scroll(cursor, ot, f, display_y);
    cursor = field_menu::screen_env(cursor, ot, display_y);
    // An open window returns without writing the copy back, so a state set by its draw function
    // stands.
    if (f.state == SHOP_WINDOW_OPEN) {
        if (window.draw != nullptr) cursor = window.draw(ot, cursor, 0, 0);
        return field_draw_menu_frame(cursor, ot, f.x, f.y, f.width, f.height, display_y, bright);
    }
    const std::int32_t s = static_cast<std::int32_t>(f.anim_step);
    // The size is the step's eighths of the full one, centred. For the list at step 4 that is 147
    // by 58, with insets 73 and 29. The content subtracts the insets, so it keeps its place on
    // screen while the frame changes round it.
    const std::int32_t aw = f.width * s / k_steps, ah = f.height * s / k_steps;
    const std::int32_t ox = (f.width - aw) / 2, oy = (f.height - ah) / 2;
    if (window.draw != nullptr) cursor = window.draw(ot, cursor, ox, oy);
    cursor = field_draw_menu_frame(cursor, ot, f.x + ox, f.y + oy, aw, ah, display_y, bright);
    if (f.state == SHOP_WINDOW_CLOSING) {
        g_shop_notice_active = 0;
        // The step is unsigned, so zero is tested before the decrement, which would wrap. Starting
        // from 8, the eighth closing frame frees the window.
        if (f.anim_step == 0 || --f.anim_step == 0) f.state = SHOP_WINDOW_FREE;
    } else if (++f.anim_step >= k_steps) {
        f.state = SHOP_WINDOW_OPEN;
        field_reset_input_repeat();
    }
    // The draw function may have changed the window (a trade frees the prompt): keep what it did.
    if (shop_window_fields(window).state == SHOP_WINDOW_FREE) return cursor;
    shop_window_set_fields(window, f);
    return cursor;
}

// A record carries its own name; a stackable item's comes from the archive. Callers must filter
// out the sold-out id first, since it would pass for a record.
const std::uint8_t* line_name(const ShopEntry& line) {
    if (line.id >= shop_record_id) return g_shop_item_records[line.id - shop_record_id].name;
    return shop_archive_text(k_names, line.id);
}

// Adds the type to where its category's names begin: category 1, type 2 gives 11 + 2 = 13.
// Categories 2 and 3 share a start. The category must be 0 to 3, as the table has four entries.
std::int32_t type_name_index(const FieldItemRecord& record) {
    static constexpr std::int32_t k_first[] = {0, 11, 23, 23};
    return k_first[record.info.category] + static_cast<std::int32_t>(record.info.item_type);
}

// Writes the composed title, then a second row that depends on the category. `xi` and `yi` are the
// window's insets while it opens or closes.
std::uint8_t* draw_record_details(std::uint8_t* cursor, OT_TYPE* ot, const FieldItemRecord& record, std::int32_t xi,
                                  std::int32_t yi) {
    std::uint8_t title[k_title_bytes];
    shop_compose_record_title(title, sizeof title, record);
    cursor = shop_draw_text(cursor, ot, title, k_color_normal, 150 - xi, 2 - yi, k_centre);
    const std::int32_t y = 18 - yi;
    const FieldItemDerived& d = record.derived;
    switch (record.info.category) {
    case 1: {
        std::int32_t total = 0;
        for (std::uint16_t v : d.armor_values) total += v;
        cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_stat_total), k_color_normal, 16 - xi, y, k_left);
        return shop_draw_number(cursor, ot, total, k_color_normal, k_stat_total_x - xi, y, k_left);
    }
    case 2:
    case 3: {
        // For these categories the derived values are read as plain bytes: 0 and 1 pick the spell
        // text and 2 is the number shown. Bytes 2 and 3 in the first two places give text 2 * 14 +
        // 3 = 31.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&d);
        cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_instrument), k_color_normal, 16 - xi, y, k_left);
        cursor = shop_draw_number(cursor, ot, bytes[2], k_color_normal, k_instrument_value_x - xi, y, k_left);
        return shop_draw_text(cursor, ot, shop_archive_text(k_spells, bytes[0] * k_spells_per_spirit + bytes[1]),
                              k_color_normal, 284 - xi, y, k_right);
    }
    default: {
        const std::int32_t power = d.armor_values[0];
        // The comparison is with the first equipment slot of the first character: a power of 30
        // against a worn 25 gives a difference of 5.
        const std::int32_t worn = g_saved_game_ctx->characters[0].equipment[0].derived.armor_values[0];
        std::uint8_t difference[k_title_bytes];
        shop_compose_power_difference(difference, sizeof difference, power - worn);
        cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_power), k_color_normal, 16 - xi, y, k_left);
        cursor = shop_draw_number(cursor, ot, power, k_color_normal, k_power_value_x - xi, y, k_right);
        return shop_draw_text(cursor, ot, difference, k_color_normal, k_power_difference_x - xi, y, k_left);
    }
    }
}

}  // namespace

// Carries the packet cursor from one window to the next and stores it back for the frame. All
// windows go into table entry 0, so those added first end up on top: window 0, the prompt, covers
// the rest.
ShopPacketBuffer* shop_draw_windows(FieldRenderHalf* render, ShopPacketBuffer* buffer) {
    OT_TYPE* ot = &render->ordering_table[0];
    const std::int32_t display_y = render->display_rect.y;
    std::uint8_t* cursor = buffer->prim_cursor;
    for (std::int32_t i = 0; i < shop_window_count; ++i) {
        if (shop_window_fields(g_shop_windows[i]).state == SHOP_WINDOW_FREE) continue;
        cursor = draw_window(i, cursor, ot, display_y);
    }
    buffer->prim_cursor = cursor;
    return buffer;
}

std::uint8_t* shop_draw_list_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset) {
    const std::uint32_t money = g_saved_game_ctx->money;
    for (std::int32_t i = 0; i < g_shop_entry_count; ++i) {
        const std::int32_t reach = k_line_height * i + 17 - g_shop_scroll_y;
        if (reach < 0 || reach > 130) continue;
        const std::int32_t y = k_line_height * i - g_shop_scroll_y + 2 - y_inset;
        const ShopEntry& line = g_shop_entries[i];
        if (line.id == shop_sold_out) {
            cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_empty), k_color_normal, 80 - x_inset, y, k_centre);
            continue;
        }
        cursor = shop_draw_text(cursor, ot, line_name(line), k_color_normal, 80 - x_inset, y, k_centre);
        const auto price = static_cast<std::uint32_t>(line.price);
        // In 64 bits because quantity times price can exceed 32. The cursor line shows the total,
        // the others the price of one.
        std::uint64_t shown = price;
        if (i == g_shop_cursor) {
            shown = static_cast<std::uint64_t>(g_shop_quantity) * price;
            cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_times), k_color_normal, 172 - x_inset, y, k_left);
            cursor = shop_draw_number(cursor, ot, g_shop_quantity, k_color_normal, 184 - x_inset, y, k_left);
        }
        // Makes the same test as confirm_line, so a dimmed cursor line is one that would be
        // refused for lack of money.
        const std::int32_t color = g_shop_is_buying && money < shown ? k_color_dim : k_color_normal;
        cursor = shop_draw_number(cursor, ot, static_cast<std::int32_t>(shown), color, 208 - x_inset, y, k_left);
    }
    // Added after the texts, so the highlight lies beneath them. It is 14 high in a line of 16,
    // starting one pixel down.
    fill_tile(cursor, ot, 0 - x_inset, k_line_height * g_shop_cursor - g_shop_scroll_y + 1 - y_inset, 294, 14, 240, 128,
              240, true);
    return cursor;
}

std::uint8_t* shop_draw_detail_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset,
                                      std::int32_t y_inset) {
    // With an empty list the cursor is still 0, but shop_init has put no line there.
    if (g_shop_entry_count <= 0) return cursor;
    const ShopEntry& line = g_shop_entries[g_shop_cursor];
    if (line.id == shop_sold_out) return cursor;
    if (line.id >= shop_record_id)
        return draw_record_details(cursor, ot, g_shop_item_records[line.id - shop_record_id], x_inset, y_inset);
    cursor = shop_draw_text(cursor, ot, shop_archive_text(k_descriptions, line.id), k_color_normal, 150 - x_inset,
                            2 - y_inset, k_centre);
    cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_held), k_color_normal, 16 - x_inset, 18 - y_inset, k_left);
    return shop_draw_number(cursor, ot, g_saved_game_ctx->item_counts[line.id], k_color_normal, 112 - x_inset,
                            18 - y_inset, k_left);
}

std::uint8_t* shop_draw_money_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset) {
    cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_money), k_color_normal, k_money_label_x - x_inset,
                            2 - y_inset, k_left);
    // The cap limits what is shown, not what the player has, and keeps the number inside the
    // signed range of the cast below.
    const std::uint32_t money = std::min(g_saved_game_ctx->money, shop_money_cap);
    return shop_draw_number(cursor, ot, static_cast<std::int32_t>(money), k_color_normal, 48 - x_inset, 2 - y_inset,
                            k_centre);
}

std::uint8_t* shop_draw_title_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset) {
    return shop_draw_text(cursor, ot, shop_field_text(g_shop_title_text_id), k_color_normal, 56 - x_inset, 2 - y_inset,
                          k_centre);
}

std::uint8_t* sov_native_shop_draw_menu_frame(std::uint8_t* prim, OT_TYPE* ot, int x, int y, int width, int height,
                                              int display_y, int bright) {
    return field_draw_menu_frame(prim, ot, x, y, width, height, display_y, bright);
}

std::uint8_t* sov_native_shop_draw_menu_scroll_arrow(std::uint8_t* prim, OT_TYPE* ot, int x, int y, int up) {
    return field_draw_menu_scroll_arrow(prim, ot, x, y, up);
}

namespace {

// The end a bounded copy may read to: the text's terminator.
const std::uint8_t* text_end(const std::uint8_t* text) { return text + encoded_text_byte_length(text) + 1; }

void append(std::uint8_t* text, std::size_t room, const std::uint8_t* source) {
    encoded_text_append_bounded(text, room, source, text_end(source));
}

}  // namespace

// Zero counts as a gain and gets the plus sign; a negative difference gets no sign beyond what
// field_format_number writes. `room` is the full size of `text` in bytes.
void shop_compose_power_difference(std::uint8_t* text, std::int32_t room, std::int32_t difference) {
    std::uint8_t number[32];
    field_format_number(number, difference);
    const auto size = static_cast<std::size_t>(room);
    // The text must start empty, because the appends add to what is already there.
    text[0] = 0;
    append(text, size, shop_field_text(k_text_open_bracket));
    if (difference >= 0) append(text, size, shop_field_text(k_text_plus));
    append(text, size, number);
    append(text, size, shop_field_text(k_text_close_bracket));
}

// The material's name comes from the same archive section as the stackable items' names, so
// `material` is an index into that section; the type name has a section of its own.
void shop_compose_record_title(std::uint8_t* text, std::int32_t room, const FieldItemRecord& record) {
    const auto size = static_cast<std::size_t>(room);
    text[0] = 0;
    append(text, size, shop_archive_text(k_names, static_cast<std::int32_t>(record.info.material)));
    append(text, size, shop_field_text(k_text_joiner));
    append(text, size, shop_archive_text(k_type_names, type_name_index(record)));
}
