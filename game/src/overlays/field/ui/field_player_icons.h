#pragma once
// The field's small screen furniture: the pair ribbons of a fight, the party's player icons, the
// coordinate panel and the return-to-title prompt's choices.
#include <cstdint>

#include "libgpu.h"

struct FieldRenderHalf;

/// Ribbon slot 0 links a two-member party; slots 1-3 the pairs of a three-member one.
constexpr int FIELD_RIBBON_SLOTS = 4;

// Globals of the field image.
/// Per counter: -2 waiting (pair not eligible), -1 finished, 0-383 animating.
extern std::int32_t g_field_pair_indicator_counters[3];
/// Per ribbon slot, four screen points packed as x (low 16 bits) and y (high 16 bits).
extern std::uint32_t g_field_pair_indicator_corners[4 * FIELD_RIBBON_SLOTS];
/// Actor numbers of the linked pairs, two by two, ended by 255.
extern std::uint8_t g_field_pair_indicator_list[8];
/// Per animation frame: bit 0 the texture corner set, bit 7 mirrors u, bit 6 mirrors v.
extern std::uint8_t g_field_ribbon_frame_flags[12];
/// Two sets of four texture points packed as u (low byte) and v (high byte).
extern std::uint16_t g_field_ribbon_uv_corners[8];
extern std::int32_t g_field_party_hud_order[3];

// Pair ribbons (field_pair_ribbons.cpp); `field_update_pair_indicators` is in field_steps.h.
void field_draw_pair_indicator(std::int32_t slot, FieldRenderHalf* render_half);

// Player icons and the coordinate panel (field_player_icons.cpp).
void field_upload_player_icons(void);
/// Icon `selector` (0-2) at (x, y), mirrored with `flip`, over its shadow; the next free packet.
std::uint8_t* field_draw_player_icon(std::uint8_t* handle, OT_TYPE* ordering_table, std::int32_t selector,
                                     std::int32_t x, std::int32_t y, std::int32_t flip);
/// The icon of `g_field_party_has_guest` and up to three label lines; the next free packet.
std::uint8_t* field_draw_coordinate_panel(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_offset,
                                          std::int32_t y_offset);
/// The return-to-title prompt's labels, the highlighted choice bright; the next free packet.
std::uint8_t* field_draw_return_to_title_choices(OT_TYPE* ot, std::uint8_t* prim, std::int32_t scroll_x,
                                                 std::int32_t scroll_y);
