#pragma once
// The field's neutral drawing start (no shake offset, no live effect, no colour scale) and the
// load bar, a one-line meter near the top of the screen.
#include <cstdint>

struct FieldRenderHalf;

/// A flat line packet of the graphics layer.
struct FieldBarLine {
    std::uint64_t tag;
    std::uint64_t len;  ///< 3
    std::uint32_t rgbc;
    std::int16_t x0, y0, x1, y1;
};

extern std::int32_t g_field_camera_offset_x;
extern std::int32_t g_field_camera_offset_y;
extern std::int32_t g_field_camera_offset_z;
/// The actors' colour scale, red, green, blue; 256 is neutral.
extern std::int16_t g_field_color_scale[3];
extern std::uint8_t g_field_color_scale_active;
/// The next path group of path-moving effects, 0 to 31.
extern std::int32_t g_field_next_path_group;

/// Shake offsets 0, every effect record free, the colour scale neutral.
void field_reset_draw_state(void);
/// Every one of the 259 effect records free at once (no retirement), path groups from 0.
void field_reset_effect_pool(void);
/// The colour scale back to neutral without applying it.
void field_reset_global_color_scale(void);
/// Draws `load` (0 to 1023) as a line of load / 4 pixels at y 16 into entry 0; the cursor after it.
std::uint8_t* field_draw_load_bar(FieldRenderHalf* half, std::int32_t load);
