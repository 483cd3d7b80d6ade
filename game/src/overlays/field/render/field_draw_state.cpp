/*
 * Puts the field's drawing globals into their neutral state and draws the load meter. The full
 * reset combines the effect-pool and colour-scale resets, which can also be called alone. The
 * meter writes its packet straight at the half's cursor and links it by hand.
 */
#include "overlays/field/render/field_draw_state.h"

#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_battle_flow.h"

namespace {

constexpr std::uint8_t k_free = 255;
constexpr std::uint32_t k_flat_line = 0x40;

std::uint32_t bar_colour(std::int32_t load) {
    // Red is the lowest byte: 768 and up is red, 512 to 767 yellow, anything lower grey.
    if (load >= 768) return 128;
    if (load >= 512) return 128 | 128 << 8;
    return 128 | 128 << 8 | 128 << 16;
}

}  // namespace

void field_reset_effect_pool(void) {
    for (FieldMotionRecord& record : g_field_effect_records) record.state = k_free;
    g_field_next_path_group = 0;
}

void field_set_global_color_scale(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // The render preparation applies the scale and raises the active flag; this only stores it.
    g_field_color_scale[0] = static_cast<std::int16_t>(red);
    g_field_color_scale[1] = static_cast<std::int16_t>(green);
    g_field_color_scale[2] = static_cast<std::int16_t>(blue);
}

void field_reset_global_color_scale(void) {
    g_field_color_scale[0] = g_field_color_scale[1] = g_field_color_scale[2] = 256;
    // With the flag down and the scale at 256, the next render preparation hands nothing over.
    g_field_color_scale_active = 0;
}

void field_reset_draw_state(void) {
    g_field_camera_offset_z = 0;
    g_field_camera_offset_y = 0;
    g_field_camera_offset_x = 0;
    field_reset_effect_pool();
    field_reset_global_color_scale();
}

std::uint8_t* field_draw_load_bar(FieldRenderHalf* half, std::int32_t load) {
    auto* line = reinterpret_cast<FieldBarLine*>(half->primitive_cursor);
    line->len = 3;
    line->rgbc = bar_colour(load) | k_flat_line << 24;
    line->x0 = 0;
    line->y0 = 16;
    line->x1 = static_cast<std::int16_t>(load >> 2);
    line->y1 = 16;
    OT_TYPE& entry = half->ordering_table[0];
    // The old head must be saved in the line's tag before the entry points at the line, or the
    // packets already linked there would be lost.
    line->tag = entry.tag;
    entry.tag = reinterpret_cast<u_long>(line);
    half->primitive_cursor += sizeof(FieldBarLine);
    return half->primitive_cursor;
}
