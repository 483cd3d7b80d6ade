// What each crafting screen lists: materials, equipment, equipment types, logic blocks and
// companions from the saved game, with their window and title.
#include <algorithm>

#include "common/overlay_kits.h"
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

// Fills the shared row array from the saved game and sets the row count, window size and title
// that drawing and input read afterwards. A builder starts again at row 0, so the previous list is
// replaced. Rows are packed without gaps, and a row's index leads back to the item, slot or record
// behind it. Names and descriptions are pointers into text tables, the saved game or the shared
// text buffers, so they hold only as long as those stay unchanged. The value field doubles as a
// marker that tells the drawing code which row layout to use.
constexpr std::int32_t k_title_primary = 25;
constexpr std::int32_t k_title_secondary = 26;
constexpr std::int32_t k_title_coins = 44;
constexpr std::int32_t k_title_colors = 45;
constexpr std::int32_t k_title_produce = 53;
constexpr std::int32_t k_title_type_groups = 29;
constexpr std::int32_t k_title_logic_blocks = 28;
constexpr std::int32_t k_title_companions = 38;
constexpr int k_ui_type_separator = 15;
constexpr int k_ui_level_plus = 11;
constexpr std::uint8_t k_no_golem = 3;
constexpr std::uint32_t k_free_logic_type = 3;

// Sizes are in pixels, and the height is the visible rows plus 4: 8 rows of 16 give 132, 3 rows of
// 48 give 148. Paging and scrolling rely on the visible count matching the height.
void set_window(std::int32_t visible, std::int32_t row_height, std::int32_t width, std::int32_t height) {
    g_gosub_visible_row_count = visible;
    g_gosub_row_height = row_height;
    g_gosub_window_width = width;
    g_gosub_window_height = height;
}

// Resets the whole row first, so flags, stats and details of an earlier list do not show through;
// n must be an index inside g_gosub_rows.
GosubListRow& new_row(std::int32_t n) {
    GosubListRow& row = g_gosub_rows[n];
    row = GosubListRow{};
    row.text_color = GOSUB_COLOR_NORMAL;
    return row;
}

// Rows for the item ids first..last that the saved game holds, with their counts.
void build_item_range(int first, int last, bool with_description, std::int32_t title) {
    std::int32_t n = 0;
    for (int id = first; id <= last; ++id) {
        const std::uint8_t count = g_saved_game_ctx->item_counts[id];
        // An item that is not held takes no row, so row numbers and item ids drift apart: with
        // only ids 0 and 2 held, rows 0 and 1 carry index 0 and 2.
        if (count == 0) continue;
        GosubListRow& row = new_row(n++);
        row.name = gosub_text(GOSUB_TEXT_ITEM_NAMES, id);
        if (with_description) row.desc = gosub_text(GOSUB_TEXT_ITEM_DESCRIPTIONS, id);
        row.value = count;
        row.index = static_cast<std::int16_t>(id);
    }
    g_gosub_row_count = n;
    set_window(8, 16, 232, 132);
    g_gosub_title_text = gosub_text(GOSUB_TEXT_MESSAGES, title);
}

// An empty name marks an unused slot. Kinds 0 to 2 take their own category, 3 takes every named
// item and 4 takes every one except category 2.
bool matches_kind(const FieldItemRecord& item, std::int32_t item_kind) {
    if (item.name[0] == 0) return false;
    const auto category = static_cast<std::int32_t>(item.info.category);
    return item_kind == 3 || category == item_kind || (item_kind == 4 && category != 2);
}

// The type names of the three categories stand one after another in a single table, starting at 0,
// 11 and 23; type 2 of category 1 is entry 13.
std::int32_t type_name_entry(const FieldItemRecord& item) {
    const auto type = static_cast<std::int32_t>(item.info.item_type);
    switch (item.info.category) {
    case 0: return type;
    case 1: return type + 11;
    default: return type + 23;
    }
}

// Adds to the text already in the buffer, so callers put a 0 in its first byte before the first
// call. Both the buffer size and the end of the source text limit the copy.
void append(std::uint8_t* buffer, const std::uint8_t* s) {
    encoded_text_append_bounded(buffer, gosub_text_buffer_bytes, s, gosub_text_end(s));
}

// "material, separator, type" in the row's text buffer.
const std::uint8_t* compose_equipment_text(std::int32_t n, const FieldItemRecord& item) {
    // The remainder keeps the index inside the buffers. Two rows keep separate texts while their
    // numbers differ by less than the buffer count.
    std::uint8_t* buffer = g_gosub_text_buffers[n % gosub_text_buffer_count];
    buffer[0] = 0;
    append(buffer, gosub_text(GOSUB_TEXT_ITEM_NAMES, static_cast<std::int32_t>(item.info.material)));
    append(buffer, gosub_field_ui_text(k_ui_type_separator));
    append(buffer, gosub_text(GOSUB_TEXT_EQUIPMENT_TYPES, type_name_entry(item)));
    return buffer;
}

// The category decides which member of the derived values is read, and equipment_kind records it
// so that a reader of the row can tell what the values mean.
void fill_equipment_values(GosubListRow& row, const FieldItemRecord& item) {
    row.equipment_kind = static_cast<std::uint8_t>(item.info.category);
    switch (item.info.category) {
    case 0: row.primary_value = item.derived.weapon.power; break;
    case 1:
        for (int k = 0; k < 4; ++k) row.stats[k] = item.derived.armor_values[k];
        break;
    default:
        row.primary_value = item.derived.instrument.power;
        // Packs two values into one: spirit 2 and spell 5 give 33. Dividing by 14 separates them
        // again only while spell is below 14.
        row.stats[0] = static_cast<std::uint16_t>(item.derived.instrument.spirit * 14 + item.derived.instrument.spell);
        break;
    }
}

// "block name [+level]" in text buffer n.
const std::uint8_t* compose_block_name(std::int32_t n, const LogicBlock& block) {
    std::uint8_t* buffer = g_gosub_text_buffers[n % gosub_text_buffer_count];
    buffer[0] = 0;
    append(buffer, gosub_text(GOSUB_TEXT_BLOCK_NAMES, static_cast<std::int32_t>(block.id)));
    // A level of 0 shows the bare name, without plus sign or digit.
    if (block.level != 0) {
        append(buffer, gosub_field_ui_text(k_ui_level_plus));
        std::uint8_t digits[16];
        field_format_number(digits, static_cast<std::int32_t>(block.level), 1);
        encoded_text_append_bounded(buffer, gosub_text_buffer_bytes, digits, digits + sizeof digits);
    }
    return buffer;
}

// Shared by golems and pets: the marker in value selects the 48 pixel companion layout, which
// shows secondary_value (hp) before primary_value (power).
void fill_companion(GosubListRow& row, std::uint16_t power, const std::uint16_t* totals, std::uint16_t hp) {
    row.value = GOSUB_VALUE_COMPANION;
    row.primary_value = power;
    for (int k = 0; k < 4; ++k) row.stats[k] = totals[k];
    row.secondary_value = hp;
}

// Counters 0 to 5 give stage 0, 6 to 30 give 1 and from 31 on 2. The companion row adds the stage
// to a message number, so the three stages must stay consecutive.
std::int8_t egg_stage(std::uint16_t hatch_counter) {
    if (hatch_counter < 6) return 0;
    return hatch_counter > 30 ? 2 : 1;
}

}  // namespace

void gosub_build_primary_material_list(void) { build_item_range(0, 63, true, k_title_primary); }
// The ranges overlap on purpose of the lists: coins (64 to 79) and produce (96 to 143) also appear
// here.
void gosub_build_secondary_material_list(void) { build_item_range(64, 254, true, k_title_secondary); }
void gosub_build_elemental_coin_list(void) { build_item_range(64, 79, false, k_title_coins); }
void gosub_build_produce_list(void) { build_item_range(96, 143, true, k_title_produce); }

void gosub_build_color_material_list(void) {
    build_item_range(96, 132, false, k_title_colors);
    for (std::int32_t n = 0; n < g_gosub_row_count; ++n) {
        GosubListRow& row = g_gosub_rows[n];
        // Works from the item id kept in the row, not the row number. The ids here end at 132, so
        // the narrowing cast loses nothing; the colour table must be loaded before this runs.
        row.desc = gosub_text(GOSUB_TEXT_COLORS, g_gosub_item_colors[static_cast<std::uint8_t>(row.index)]);
    }
}

void gosub_build_equipment_type_list(std::int32_t group) {
    // An unknown group gives an empty list and leaves the title as it was, without reading the
    // group tables.
    const bool known = group >= 0 && group < gosub_equipment_groups;
    const std::int32_t count = known ? g_gosub_equipment_type_counts[group] : 0;
    const std::int32_t first = known ? g_gosub_equipment_type_firsts[group] : 0;
    std::int32_t n = 0;
    for (; n < count && n < gosub_row_capacity; ++n) {
        GosubListRow& row = new_row(n);
        // The name is looked up in the table shared by all groups, while index stays relative to
        // the group: with a first entry of 11, row 2 shows entry 13 but keeps index 2.
        row.name = row.desc = gosub_text(GOSUB_TEXT_EQUIPMENT_TYPES, first + n);
        row.value = GOSUB_VALUE_NONE;
        row.index = static_cast<std::int16_t>(n);
    }
    g_gosub_row_count = n;
    set_window(8, 16, 232, 132);
    if (known) g_gosub_title_text = gosub_text(GOSUB_TEXT_MESSAGES, k_title_type_groups + group);
}

void gosub_build_equipment_list(std::int32_t item_kind) {
    std::int32_t n = 0;
    for (int i = 0; i < SAVED_GAME_ITEMS; ++i) {
        const FieldItemRecord& item = g_saved_game_ctx->items[i];
        if (!matches_kind(item, item_kind)) continue;
        GosubListRow& row = new_row(n);
        row.name = item.name;
        row.desc = compose_equipment_text(n, item);
        row.value = GOSUB_VALUE_NONE;
        row.index = static_cast<std::int16_t>(i);
        fill_equipment_values(row, item);
        // Counted up only here, because the row and its text buffer must be chosen with the same
        // n.
        ++n;
    }
    g_gosub_row_count = n;
    // gosub_enter_screen clears this flag before it calls the builder, so it has to be set during
    // the build.
    g_gosub_show_row_details = 1;
    // Kind 4 gets a shorter window: 7 rows, 116 pixels high instead of 132.
    const std::int32_t visible = item_kind == 4 ? 7 : 8;
    set_window(visible, 16, 232, visible * 16 + 4);
    static constexpr std::int32_t k_titles[5] = {22, 23, 24, 27, 27};
    if (item_kind >= 0 && item_kind <= 4) g_gosub_title_text = gosub_text(GOSUB_TEXT_MESSAGES, k_titles[item_kind]);
}

void gosub_build_logic_block_list(void) {
    // Limits a saved count that exceeds the number of blocks the screens handle.
    const std::int32_t count = std::min<std::int32_t>(g_saved_game_ctx->logic_block_count, gosub_max_logic_blocks);
    for (std::int32_t n = 0; n < count; ++n) {
        const LogicBlock& block = g_saved_game_ctx->logic_blocks[n];
        GosubListRow& row = new_row(n);
        row.name = compose_block_name(n, block);
        row.desc = gosub_text(GOSUB_TEXT_BLOCK_DESCRIPTIONS, static_cast<std::int32_t>(block.id));
        row.value = GOSUB_VALUE_LOGIC_BLOCK;
        row.index = static_cast<std::int16_t>(n);
        row.detail_id = static_cast<std::int8_t>(block.level);
        row.detail_variant = static_cast<std::int8_t>(block.shape);
        row.detail_group = static_cast<std::int8_t>(block.id);
        // A block is free only with logic type 3 and placed 0; type 3 with placed 1 is in use, and
        // so is type 0 with placed 0.
        if (!(block.logic_type == k_free_logic_type && block.placed == 0)) row.flags |= GOSUB_ROW_IN_USE;
    }
    g_gosub_row_count = count;
    set_window(4, 32, 288, 132);
    g_gosub_title_text = gosub_text(GOSUB_TEXT_MESSAGES, k_title_logic_blocks);
}

// Mode 0 lists golems and then pets, mode 1 only pets, mode 2 only golems. The three titles are
// consecutive messages, 38 to 40.
void gosub_build_companion_list(std::int32_t mode) {
    const SavedGameLayout& saved = *g_saved_game_ctx;
    std::int32_t n = 0;
    if (mode == 0 || mode == 2) {
        for (const std::uint8_t g : saved.golem_order) {
            // The saved order decides the golems' sequence; an entry of 3 or more stands for an
            // empty place.
            if (g >= k_no_golem) continue;
            const GolemRecord& golem = saved.golem_records[g];
            GosubListRow& row = new_row(n++);
            row.name = golem.name;
            // Only the golem list records which golem the row stands for. In the mixed list golem
            // rows have index 0, so index alone does not identify them there.
            row.index = static_cast<std::int16_t>(mode == 2 ? g : 0);
            row.detail_group = saved.joined_golem == static_cast<std::int8_t>(g) ? 1 : 0;
            row.detail_id = static_cast<std::int8_t>(golem.logic_layout.logic_class);
            row.detail_variant = static_cast<std::int8_t>(golem.palette & 0xFF);
            fill_companion(row, golem.power, golem.equipment_totals, golem.hp);
        }
    }
    if (mode == 0 || mode == 1) {
        for (int slot = 0; slot < SAVED_GAME_PETS; ++slot) {
            const PetRecord& pet = saved.pets[slot];
            if (pet.name[0] == 0) continue;
            GosubListRow& row = new_row(n++);
            row.name = pet.name;
            row.index = static_cast<std::int16_t>(slot);
            row.flags = GOSUB_ROW_PET;
            row.detail_group = saved.joined_pet == slot ? 1 : 0;
            row.detail_id = static_cast<std::int8_t>(pet.species);
            row.detail_variant = static_cast<std::int8_t>(pet.progress.level);
            if (pet.status.flags.grazing != 0) row.flags |= GOSUB_ROW_GRAZING;
            // Must follow the normal pet values, because an egg replaces species and level with
            // its own picture number and stage. Egg species 3 becomes detail_id 75.
            if (pet.status.flags.egg != 0) {
                row.flags |= GOSUB_ROW_EGG;
                row.detail_id = static_cast<std::int8_t>(static_cast<std::uint8_t>(pet.egg_species + 72));
                row.detail_variant = egg_stage(pet.hatch_counter);
            }
            fill_companion(row, pet.power, pet.equipment_totals, pet.hp);
        }
    }
    g_gosub_row_count = n;
    set_window(3, 48, 288, 148);
    if (mode >= 0 && mode <= 2) g_gosub_title_text = gosub_text(GOSUB_TEXT_MESSAGES, k_title_companions + mode);
}
