#pragma once
// Tables of the field image that the menu operations read, zero until it is read from the disc.
#include <cstdint>

#include "common/image_pointee_records.h"

/// The operation table: each console address is the operation registered for it.
extern FieldMenuOp g_field_menu_ops[96];

// The workshop screen sequences: screen ids ended by 254.
extern std::int32_t g_field_gosub_golem_parts_sequence[3];
extern std::int32_t g_field_gosub_block_components_sequence[3];
extern std::int32_t g_field_gosub_logic_blocks_sequence[3];
extern std::int32_t g_field_gosub_color_material_sequence[3];
extern std::int32_t g_field_gosub_equipment_sequence[3];
extern std::int32_t g_field_gosub_produce_sequence[3];
extern std::int32_t g_field_gosub_pet_sequence[3];
extern std::int32_t g_field_gosub_instrument_sequence[3];
/// The logic class each block id belongs to, 0 for any class.
extern std::int32_t g_field_logic_block_classes[58];
/// The palette of each colour material, by material id - 96.
extern std::uint8_t g_field_golem_palette_slots[37];
/// The favoured element of each weekday value.
extern std::int32_t g_field_weekday_favored_elements[8];
/// The paired element of each element.
extern std::int32_t g_field_element_pairs[9];
