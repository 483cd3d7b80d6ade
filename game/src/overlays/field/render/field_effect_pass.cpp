// The per-frame effect pass and the sprite-frame kind: records 0 to 255 by state, each record's
// packets labelled, and every packet checked against the end of the arena before it is written.
#include <cstdint>
#include <utility>

#include "gpu/draw_labels.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_effect_kinds.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/render/field_frame_quads.h"
#include "overlays/field/render/field_mesh_effects.h"
#include "overlays/field/render/field_packet_room.h"

namespace {

// Walks the effect record pool once a frame and turns live records into packets linked from the
// actor ordering table. field_render_effects carries one packet cursor through draw_record, which
// picks a routine by record state; the routine hands back the cursor past what it wrote, or the
// same cursor if it drew nothing. Sprite states first advance their animation to get a frame
// address, then turn its 9-byte items into textured quads. The pass publishes the record's track
// index before drawing it, because target lookups elsewhere read that global, and stores the
// cursor back only after the last record.
constexpr int k_item_bytes = 9;
constexpr std::uint8_t k_no_target = 255;

FieldActor* as_actor(FieldMotionRecord* r) { return reinterpret_cast<FieldActor*>(r); }

// The wide-format flag travels inside the frame address itself, so it must be masked off before
// the address is read. The byte found there is the item count.
const std::uint8_t* frame_items(std::uintptr_t frame) {
    return reinterpret_cast<const std::uint8_t*>(frame & ~field_frame_wide_tag);
}

// Frame quads of object `o`'s sprite (states 2, 3 and 253).
void* object_frame_quads(FieldMotionRecord* r, std::int32_t o, void* cursor, OT_TYPE* ot, std::int32_t index) {
    // State 253 passes its target byte here unchecked, so this range test is what turns a missing
    // target into no drawing.
    if (o < 0 || o >= field_actor_count) return cursor;
    // Linked before the resource and frame are looked up, so the object points at this record even
    // when the calls below produce no quads.
    g_field_object_states[o].linked_effect_index = static_cast<std::uint8_t>(index);
    const FieldResourceEntry& entry = g_field_resource_entries[g_field_actors[o].resource_index % field_actor_count];
    if (entry.start == nullptr) return cursor;
    const std::uintptr_t frame = field_advance_actor_part_animation_frame(r, entry.start);
    if (frame == 0) return cursor;
    FieldObjectPart* part = &g_field_actor_slots[r->owner_slot % field_slot_count].parts[r->owner_part];
    // A hidden object still has its animation advanced above and its frame routine called; only
    // this flag tells the routine not to show it. The room asked for below is one quad more than
    // the items: a frame of 6 items reserves 7.
    const std::int32_t shown = (g_field_object_states[o].contact & field_contact_animation_hidden) ? 0 : 1;
    // Its items and the ground shadow after them.
    field_require_packet_room(cursor, sizeof(POLY_FT4) * (frame_items(frame)[0] + 1u));
    if (frame & field_frame_wide_tag) return field_render_effect_frame16(r, cursor, ot, frame_items(frame), shown, part);
    return field_render_effect_frame8(r, cursor, ot, frame_items(frame), shown, part);
}

// States 0 and 1 share this path and differ only in where the animation data comes from. Missing
// data or a zero frame leaves the cursor unmoved.
void* sprite_frames_from(FieldMotionRecord* r, const std::uint8_t* data, void* cursor, OT_TYPE* ot) {
    if (data == nullptr) return cursor;
    const std::uintptr_t frame = field_advance_actor_part_animation_frame(r, data);
    if (frame == 0) return cursor;
    return field_render_effect_sprite_frames(r, cursor, ot, frame_items(frame));
}

void* draw_record(FieldMotionRecord* r, std::int32_t index, void* cursor, OT_TYPE* ot) {
    FieldActorSlot& slot = g_field_actor_slots[r->owner_slot % field_slot_count];
    FieldObjectPart& part = slot.parts[r->owner_part];
    switch (r->state) {
    case 0: return sprite_frames_from(r, g_field_builtin_track_data, cursor, ot);
    case 1: return sprite_frames_from(r, slot.track_data, cursor, ot);
    case 2: return object_frame_quads(r, slot.owner_object_index, cursor, ot, index);
    case 3: {
        const std::uint8_t target = slot.targets[r->track_index % 9];
        return target == k_no_target ? cursor : object_frame_quads(r, target, cursor, ot, index);
    }
    case 4: return field_render_effect_radial_fan(r, cursor, ot);
    case 5: return field_render_effect_trail(r, cursor, ot);
    case 6: return field_render_effect_ribbon(r, cursor, ot);
    case 246: return field_render_effect_radial_lines(r, cursor, ot);
    case 247:
    case 248:
    case 249: {
        // The mesh number runs against the state: 249 gives 0, 248 gives 1 and 247 gives 2.
        const std::int32_t mesh = 249 - r->state;
        if ((part.rotation_extent >> 24) < 8) return field_render_lit_effect_mesh(r, mesh, cursor, ot);
        return field_render_effect_mesh(r, mesh, cursor, ot);
    }
    case 250: return field_render_effect_ring(r, cursor, ot);
    case 251: return field_render_effect_fan(r, cursor, ot);
    case 252: return field_render_effect_marker(r, cursor, ot);
    case 253: {
        const std::int32_t k = field_effect_placement_kind(part);
        // Kinds 10 to 19 and 40 are placed on the target, as in field_resolve_actor_part_anchor,
        // so the sprite shown belongs to the object the effect sits on.
        const bool on_target = (k >= 10 && k <= 19) || k == 40;
        const std::int32_t o = on_target ? slot.targets[r->track_index % 9] : slot.owner_object_index;
        return object_frame_quads(r, o, cursor, ot, index);
    }
    default: return cursor;
    }
}

// Packs a palette position the way the GPU expects it: the row above a six-bit column counted in
// steps of 16 pixels. Position (16, 490) gives 490 * 64 + 1 = 31361.
std::uint16_t palette_at(int x, int y) { return static_cast<std::uint16_t>((y << 6) | ((x >> 4) & 63)); }

struct Page {
    std::uint16_t tpage;
    int row;
};

// Texture page and palette row of a sprite item's texture source m.
Page item_page(const FieldActorSlot& slot, int m, int blend) {
    if (m == 2) {
        const int owner = slot.owner_object_index;
        const int tag = field_owner_tag(owner);
        // Source 2 is the owner's own texture, so its colour depth comes from the owner's texture
        // slot instead of being fixed at 0 as for the other sources.
        const int depth = g_field_texture_slot_flags[tag] & 3;
        // Owner 0 uses page x 832 with palette row 494, and owner 1 uses 896 with row 496. Higher
        // owners share the page at 320 with row 498.
        if (owner <= 1) return Page{GetTPage(depth, blend, 832 + 64 * owner, 256), 494 + 2 * owner};
        return Page{GetTPage(depth, blend, 320, 0), 498};
    }
    // Sources step by one 64-unit page and two palette rows: source 0 is x 384, row 490; source 1
    // is x 448, row 492; source 3 is x 576, row 496.
    return Page{GetTPage(0, blend, 384 + 64 * m, 0), 490 + 2 * m};
}

std::uint16_t item_palette(const FieldActorSlot& slot, const FieldObjectPart& part, int row, int column) {
    // This bit overrides both the item's column and the part's selector, so it has to be tested
    // before the palette mode.
    if (part.track_flags & (1u << 21)) return palette_at(0, row + 1);
    const int selector = (part.appearance >> 8) & 0xFF;
    switch ((part.placement_flags >> 12) & 3) {
    case 0: return palette_at(16 * (column & 63), row);
    // Selectors from 16 up continue on the next row and wrap at 16 columns: selector 20 is column
    // 4 of row + 1.
    case 1: return palette_at(16 * (selector & 15), selector < 16 ? row : row + 1);
    case 2:
        if (slot.owner_object_index <= 2) return palette_at(16 * (column & 63), row);
        return palette_at(16 * (selector & 63), row);
    default: return 0;  // no palette of its own: palette 0 rather than what the arena held
    }
}

}  // namespace

// Depths outside the table are clamped, not dropped, so the index stays usable for linking: 12800
// gives entry 100, a negative z gives 0, and anything from 524288 up gives 4095.
std::int32_t field_effect_depth_entry(std::int32_t z) {
    const std::int32_t entry = z >> 7;
    return entry < 0 ? 0 : (entry >= field_effect_ot_entries ? field_effect_ot_entries - 1 : entry);
}

void field_render_effects(FieldRenderHalf* render) {
    const FieldPacketArena arena(render);
    void* cursor = render->primitive_cursor;
    // This is a base, not a final entry: the drawing routines add their own depth entry to it.
    OT_TYPE* ot = &render->ordering_table[field_actor_ot_entry];
    for (std::int32_t i = 0; i < field_effect_pool_size; ++i) {
        FieldMotionRecord* r = &g_field_effect_records[i];
        // A hidden record is skipped before its animation is advanced, so it resumes at the frame
        // where it stopped.
        if (r->state == field_effect_free || r->state == field_effect_hidden) continue;
        // The target lookup for positions reads this global and not the record, so it must be set
        // before the record is drawn.
        g_field_track_index = r->track_index;
        void* start = cursor;
        const std::int32_t state = r->state;
        cursor = draw_record(r, i, cursor, ot);
        sov_native_draw_label(field_effect_label_kind, i, state, start, cursor);
    }
    render->primitive_cursor = static_cast<std::uint8_t*>(cursor);
}

void* field_emit_effect_texture_page(FieldMotionRecord* record, FieldObjectPart* part, void* cursor, OT_TYPE* ot) {
    field_require_packet_room(cursor, sizeof(DR_TPAGE));
    auto* page = static_cast<DR_TPAGE*>(cursor);
    // The blend mode goes into bits 5 and 6 of the page word, so mode 2 gives 5 | 64 = 69.
    // Untextured packets carry no page of their own and blend by whatever page was set last.
    SetDrawTPage(page, 0, 0, static_cast<int>(5 | (((part->behavior_flags >> 22) & 3) << 5)));
    // AddPrim puts a packet at the front of its entry, so the packet added last is drawn first.
    // Callers must therefore emit this page after the shapes that depend on it.
    AddPrim(ot + field_effect_depth_entry(record->z), page);
    return page + 1;
}

void* field_render_effect_sprite_frames(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const std::uint8_t* frame) {
    FieldMotionRecord* r = record;
    FieldActorSlot& slot = g_field_actor_slots[r->owner_slot % field_slot_count];
    FieldObjectPart* part = &slot.parts[r->owner_part];
    MATRIX m;
    field_build_effect_part_matrix(r, part, &m, &slot);
    SetRotMatrix(&m);
    std::uint8_t color[3];
    field_resolve_effect_part_color(&slot, r, part, color);
    const DVECTOR origin = field_effect_screen_point(r->x, r->y, r->z);
    const bool facing = (r->facing_or_reward_kind & 0x80) != 0;
    const int blend = static_cast<int>((part->behavior_flags >> 22) & 3);
    const bool flat = (r->flags & field_effect_screen_space) || r->z < 0;
    // A screen-space record goes to entry 0 whatever its z.
    OT_TYPE* entry = ot + (flat ? 0 : field_effect_depth_entry(r->z));
    DVECTOR footprint[4]{};
    bool shadow = false;
    const std::uint8_t* item = frame + 1;
    // The item pointer advances in the loop header, so the `continue` for undrawn items still
    // steps over their 9 bytes.
    for (int i = 0; i < frame[0]; ++i, item += k_item_bytes) {
        const std::uint8_t flags = item[7];
        // Items with this bit produce no quad. The one subtype used here supplies the shadow's
        // four corners, and if a frame holds several, the last one counts.
        if (flags & 0x20) {
            if ((flags & 15) == 2 && (part->effect_flags & (1u << 20))) {
                const std::int32_t xz = (part->appearance >> 16) & 0xFF;
                // Pairs (x, y), (u, v), (width, height), (palette column, tilt): byte 7 holds the flags.
                constexpr int k_x[4] = {0, 2, 4, 6}, k_y[4] = {1, 3, 5, 8};
                for (int k = 0; k < 4; ++k) {
                    const std::int32_t px = static_cast<std::int8_t>(item[k_x[k]]);
                    const std::int32_t py = static_cast<std::int8_t>(item[k_y[k]]);
                    // A scale of 64 leaves the corner unchanged: -20 at scale 128 becomes (-20 *
                    // 128) >> 6 = -40.
                    footprint[k].vx = static_cast<short>((px * xz) >> 6);
                    footprint[k].vy = static_cast<short>((py * part->scale_y) >> 6);
                }
                shadow = true;
            }
            continue;
        }
        field_require_packet_room(cursor, sizeof(POLY_FT4));
        const int width = item[4];
        const int height = item[5];
        r->sprite_height_minus_one = static_cast<std::uint8_t>(height - 1);
        // Mirroring reflects the whole span, not just its left edge: an item at -10 with width 16
        // covers -10 to 6, so its mirrored start is -(-10 + 16) = -6.
        const int x = facing ? -(static_cast<std::int8_t>(item[0]) + width) : static_cast<std::int8_t>(item[0]);
        int y = static_cast<std::int8_t>(item[1]);
        if (part->track_flags & (1u << 16)) y -= 112;
        auto* q = static_cast<POLY_FT4*>(cursor);
        SetPolyFT4(q);
        q->r0 = color[0];
        q->g0 = color[1];
        q->b0 = color[2];
        if (r->flags & field_effect_semitransparent) SetSemiTrans(q, 1);
        field_project_effect_sprite_quad(r, &origin, q, width - 1, height - 1, x, y, item, &m);
        // Texture ends are inclusive, hence the minus one: u 32 with width 16 samples 32 to 47 and
        // does not reach the neighbouring texels.
        int u0 = item[2], u1 = item[2] + width - 1;
        int v0 = item[3], v1 = item[3] + height - 1;
        // The record's facing and the item's own flip bit cancel out when both are set, so the
        // ends swap only if exactly one of them is.
        if (facing != ((flags & 0x40) != 0)) std::swap(u0, u1);
        if (flags & 0x80) std::swap(v0, v1);
        q->u0 = q->u2 = static_cast<u_char>(u0);
        q->u1 = q->u3 = static_cast<u_char>(u1);
        q->v0 = q->v1 = static_cast<u_char>(v0);
        q->v2 = q->v3 = static_cast<u_char>(v1);
        const Page page = item_page(slot, flags & 3, blend);
        q->tpage = page.tpage;
        q->clut = item_palette(slot, *part, page.row, item[6]);
        // The frame's quads share one entry and are linked front first, so an earlier item in the
        // list ends up on top of a later one.
        AddPrim(entry, q);
        cursor = q + 1;
    }
    if (!shadow) return cursor;
    field_require_packet_room(cursor, sizeof(POLY_FT4));
    // The shadow routine gets the table base, not this sprite's entry.
    return field_render_actor_ground_shadow(r, cursor, ot, footprint);
}
