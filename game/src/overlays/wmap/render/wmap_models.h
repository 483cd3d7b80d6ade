#pragma once
// The model renderer: one model of a model pack projected through the loaded transform.
#include <cstdint>

/// Draws model `resource_index` of the pack into the current frame (see the .cpp for the words).
void wmap_draw_model(const void* resource_table, std::int32_t resource_index, std::int32_t ot_index,
                     std::int32_t tpage, std::int32_t clut, std::int32_t blend_mode, std::int32_t color_scale,
                     std::int32_t x_offset, std::int32_t y_offset, std::int32_t z_divisor);
