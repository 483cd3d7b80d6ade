#pragma once
// The item drop menu's list and its window's content callback.
#include <cstdint>

#include "libgpu.h"

struct FieldMenuElement;

/// One listed item.
struct FieldItemListEntry {
    std::uint8_t item_id;
    std::uint8_t count;
};
static_assert(sizeof(FieldItemListEntry) == 2, "FieldItemListEntry is the console's record");

constexpr int FIELD_ITEM_LIST_CAPACITY = 48;

// Globals of the field image.
extern FieldItemListEntry g_field_item_list[FIELD_ITEM_LIST_CAPACITY];
extern std::uint32_t g_field_item_list_count;
extern std::uint32_t g_field_item_list_cursor;

/// The list window's content: input while open, the rows and the cursor bar; the next packet.
std::uint8_t* field_draw_item_drop_list(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t scroll_x,
                                        std::int32_t scroll_y, std::int32_t unused, FieldMenuElement* element);
