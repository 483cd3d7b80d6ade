// The shadow a sprite effect casts on the ground under its footprint: a grey quad subtracted from
// the picture, narrower the higher the effect floats.
#include <cstdint>
#include <cstdlib>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/field/render/field_screen_point.h"

namespace {

constexpr std::uint16_t k_shadow_clut = 0x7850;
// Texture page at (960, 256), 4-bit, subtractive blending.
constexpr std::uint16_t k_shadow_page = 0x005F;

}  // namespace

void* field_render_actor_ground_shadow(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const DVECTOR* footprint) {
    // Effect records share the actor's layout: `vertical_offset` is its height, `source_object_index`
    // its object.
    const std::int32_t object = record->source_object_index % field_actor_count;
    const FieldScreenPoint ground = field_screen_point(record->x, 0, record->z);
    const auto hg = static_cast<std::int16_t>(g_field_object_states[object].movement >> 16);
    const std::int32_t d = record->vertical_offset >> 2;
    const std::int32_t e = (record->y - hg * 256) >> 11;
    std::int32_t left, right;
    if (g_field_resource_entries[object].multi_image == 0) {
        left = ground.x + footprint[0].vx + d - e;
        right = ground.x + footprint[1].vx - d + e;
    } else {
        left = ground.x + footprint[0].vx - ((e + d) * 5) / 4;
        right = ground.x + footprint[1].vx + ((e - d) * 5) / 4;
    }
    const std::int32_t r = std::abs((footprint[0].vx - footprint[1].vx) >> 1) - d + e;
    if (left > right || r < 2) return cursor;

    field_require_packet_room(cursor, sizeof(POLY_FT4));
    auto* q = static_cast<POLY_FT4*>(cursor);
    SetPolyFT4(q);
    SetSemiTrans(q, 1);
    q->r0 = q->g0 = q->b0 = 128;
    const auto top = static_cast<short>(ground.y - r / 2 + hg), bottom = static_cast<short>(ground.y + r / 2 + hg);
    q->x0 = q->x2 = static_cast<short>(left);
    q->x1 = q->x3 = static_cast<short>(right);
    q->y0 = q->y1 = top;
    q->y2 = q->y3 = bottom;
    q->u0 = 0, q->v0 = 80, q->u1 = 64, q->v1 = 80, q->u2 = 0, q->v2 = 112, q->u3 = 64, q->v3 = 112;
    q->clut = k_shadow_clut;
    q->tpage = k_shadow_page;
    AddPrim(&ot[field_depth_entry(record->z)], q);
    return q + 1;
}
