// Sprite frames: set-up (part matrix, screen point, lift, bounding quad), one textured quad per
// sprite item with its texture page and palette, and the footprint's collision word and shadow.
#include "overlays/field/render/field_frame_quads.h"

#include <utility>

#include "gpu/draw_hooks.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_frame_context.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/render/field_packet_room.h"

namespace {

// Item lengths in bytes. A wide sprite item carries the high bytes of x and y at offsets 9 and 10.
constexpr int k_sprite_item_8 = 9;
constexpr int k_sprite_item_16 = 11;
constexpr int k_special_item_8 = 9;
constexpr int k_special_item_16 = 17;
constexpr std::uint8_t k_special_bit = 0x20;
constexpr int k_table_entries = 4096;

// Gives the stride to the next item. Drawing, corner extraction and the fit check all use it, so
// they agree on where each item starts.
int item_size(const std::uint8_t* item, bool wide) {
    if (item[7] & k_special_bit) return wide ? k_special_item_16 : k_special_item_8;
    return wide ? k_sprite_item_16 : k_sprite_item_8;
}

bool mirrored(const FieldMotionRecord* record) { return (record->facing_or_reward_kind & 0x80) != 0; }

// Corners start at zero and stay so when the frame has no special item of kind 2; with several,
// the last one wins. Byte 0 of the frame is the item count and the items follow directly.
void extract(FieldMotionRecord* record, const std::uint8_t* frame, DVECTOR* corners, bool wide) {
    for (int k = 0; k < 4; ++k) corners[k] = field_frame_point(0, 0);
    const std::uint8_t* item = frame + 1;
    for (int i = 0; i < frame[0]; ++i) {
        if ((item[7] & k_special_bit) && (item[7] & 15) == 2) {
            if (wide)
                field_unpack_effect_quad_corners16(corners, mirrored(record), item);
            else
                field_unpack_effect_quad_corners8(corners, mirrored(record), item);
        }
        item += item_size(item, wide);
    }
}

// Negating x exchanges left and right, so each pair is swapped too and keeps its order. Corners 0
// and 1 at x -10 and 30 become -30 and 10.
void mirror_pairs(DVECTOR* c) {
    const DVECTOR p[4] = {c[0], c[1], c[2], c[3]};
    c[0] = field_frame_point(-p[1].vx, p[1].vy);
    c[1] = field_frame_point(-p[0].vx, p[0].vy);
    c[2] = field_frame_point(-p[3].vx, p[3].vy);
    c[3] = field_frame_point(-p[2].vx, p[2].vy);
}

// Packs a palette position the way the GPU reads it: the row from bit 6 up, the column in 16-pixel
// units below. Row 490, column 3 gives 31363.
std::uint16_t clut(int row, int column) { return static_cast<std::uint16_t>((row << 6) | (column & 63)); }

// Texture page column (64-pixel units) and whether the page lies in the lower half of VRAM.
void page_column(std::uint32_t slot, int m, int* column, bool* lower) {
    // Slots 0 and 1 use two columns each: 14 and 15, then 12 and 13. Slots 2 to 8 step down one
    // column at a time, so slot 2 with m 0 gives 11. From slot 9 the column wraps modulo 16 in the
    // lower half: slot 9 with m 0 gives 7, then 15 after the exclusive or.
    const int s = static_cast<int>(slot);
    *lower = false;
    if (s <= 1) {
        *column = (m == 0 ? 14 : 15) - 2 * s;
    } else if (s <= 8) {
        *column = 13 + m - s;
    } else {
        *column = ((m - s) & 15) ^ 8;
        *lower = true;
    }
}

// The defaults mean that no palette was chosen; semi asks for semi-transparency on top of what the
// record's flags request.
struct Palette {
    bool set = false;
    std::uint16_t clut = 0;
    bool semi = false;
};

// Picks between the object's own row (500 plus its resource index) and a row named by the part's
// selector. Selector 0x25 means row 492, column 5; from 64 up the row depends on the owner: 494
// for 0, 496 for 1 and 498 above that. The tests run in priority order, so moving one changes
// which palette wins.
Palette choose_palette(const FieldFrameContext& f, int c, int m) {
    const FieldMotionRecord* r = f.record;
    const int row = 500 + r->resource_index;
    const int mode = (f.part->placement_flags >> 12) & 3;
    const int sel = (f.part->appearance >> 8) & 0xFF;
    const int owner = f.slot->owner_object_index;
    const int selector_row = sel < 64 ? 490 + (sel >> 4) : (owner <= 1 ? 494 + 2 * owner : 498);
    auto at = [](int pr, int pc, bool semi = false) { return Palette{true, clut(pr, pc), semi}; };
    const Palette by_selector = at(selector_row, sel & 15);
    if (mode == 3) return Palette{};
    if (f.wide) {
        const Palette own = at(row, c & 63, c == 11);
        if (mode == 1 || (mode == 2 && owner > 2)) return by_selector;
        return own;
    }
    const std::uint32_t effects = (r->flags >> 16) & 0x7F;
    // Effect bits replace the palette only for colour 0 outside m 2. Bit 18 wins over the column
    // number in bits 19 to 22, which wins over bits 16 and 17. At the last return those two bits
    // cannot both be clear, so the row is 496 to 498.
    if (effects && c == 0 && m != 2) {
        if (mode == 1) return at(sel < 64 ? 490 + (sel >> 4) : 498, sel & 15);
        if (r->flags & (1u << 18)) return at(row, 9);
        const int k = (r->flags >> 19) & 15;
        if (k) return at(row, k);
        return at(495 + ((r->flags >> 16) & 3), 16);
    }
    if (mode == 1 || (mode == 2 && owner > 2)) return by_selector;
    if (m == 2) return at(row, (c + 12) & 63, c == 1);
    if (mode == 2) return at(row, c & 63);
    // Modes 1, 2 and 3 have all returned by here, so this row change applies to mode 0 only.
    if (r->resource_index == 8) return at(490, c & 63);
    return at(row, c & 63, c == 11);
}

// Builds one textured quad at the cursor and returns the position after it, or the cursor
// unchanged when the shield sprite is hidden.
void* sprite_item(FieldFrameContext& f, const std::uint8_t* item, int index, void* cursor, OT_TYPE* ot) {
    FieldMotionRecord* r = f.record;
    const int m = item[7] & 3;
    const int c = item[6];
    const int source = r->source_object_index;
    if (!f.wide && m == 2 && c == 2 && source <= 2 && g_field_player_records[source].hide_shield_sprite) return cursor;
    // Wide coordinates join two separated bytes and then take the sign: 0x38 with high byte 0xFF
    // is -200.
    const int x = f.wide ? static_cast<std::int16_t>(item[0] | (item[9] << 8)) : static_cast<std::int8_t>(item[0]);
    const int y = f.wide ? static_cast<std::int16_t>(item[1] | (item[10] << 8)) : static_cast<std::int8_t>(item[1]);
    const int width = item[4];
    const int height = item[5];
    field_require_packet_room(cursor, sizeof(POLY_FT4));
    auto* q = static_cast<POLY_FT4*>(cursor);
    SetPolyFT4(q);
    std::uint8_t color[3];
    field_resolve_effect_part_color(f.slot, r, f.part, color);
    q->r0 = color[0];
    q->g0 = color[1];
    q->b0 = color[2];
    // 0x2C is the GPU code of a textured four-point polygon; adding 2 makes it semi-transparent.
    q->code = static_cast<u_char>(0x2C | ((r->flags & (1u << 23)) ? 2 : 0));
    // Mirroring reflects the whole span, so the old right edge becomes the new left one: x -10
    // with width 24 starts at -14.
    const int offset_x = f.mirrored ? -(x + width) : x;
    field_project_effect_sprite_quad(r, &f.origin, q, width - 1, height - 1, offset_x, y, item, &f.matrix);

    int u0 = item[2];
    int u1 = u0 + width - 1;
    // 256 does not fit the byte coordinate and would become 0, so the last texel is used: u0 200
    // with width 57 ends at 255.
    if (u1 == 256) u1 = 255;
    int v0 = item[3];
    int v1 = v0 + height - 1;
    if (v1 == 256) v1 = 255;
    // The record's mirroring and the item's own flip cancel each other when both are set.
    if (f.mirrored != ((item[7] & 0x40) != 0)) std::swap(u0, u1);
    if (item[7] & 0x80) std::swap(v0, v1);
    // The object's own texture lies in the lower half of its page.
    const int v_bit = (!f.wide && m == 2) ? 0x80 : 0;
    q->u0 = q->u2 = static_cast<u_char>(u0);
    q->u1 = q->u3 = static_cast<u_char>(u1);
    q->v0 = q->v1 = static_cast<u_char>(v0 | v_bit);
    q->v2 = q->v3 = static_cast<u_char>(v1 | v_bit);

    int column = 0;
    bool lower = false;
    page_column(r->texture_slot, m, &column, &lower);
    const int blend = (f.part->behavior_flags >> 22) & 3;
    // Blend mode goes to bits 5 and 6, the lower half of VRAM to bit 4 and the column to bits 0 to
    // 3. Blend 1, lower, column 5 gives 53.
    q->tpage = static_cast<u_short>((blend << 5) | (lower ? 16 : 0) | (column & 15));
    const Palette p = choose_palette(f, c, m);
    // No palette: the quad gets palette 0 rather than whatever the packet arena held.
    q->clut = p.set ? p.clut : 0;
    if (p.semi) q->code |= 2;

    // One entry covers 128 units of z, so z 1000 falls in entry 7; values outside the table are
    // clamped to its ends.
    int entry = r->z >> 7;
    entry = entry < 0 ? 0 : (entry >= k_table_entries ? k_table_entries - 1 : entry);
    sov_draw_field_sprite(ot + entry, q, r->resource_index, index, r->x, r->y, r->z);
    return q + 1;
}

// Applies two fixed-point factors in turn: 64 is one for size and 4096 is one for track. A value
// of 40 with size 32 and track 8192 becomes 20, then 40 again.
std::int16_t scaled(std::int32_t v, std::int32_t size, std::int32_t track) {
    return static_cast<std::int16_t>(static_cast<std::int16_t>((size * v) >> 6) * track >> 12);
}

// Sets up the frame context, sends each item to its handler, then derives the collision word and
// shadow if a footprint was reported. It returns the cursor after the last packet and has no
// length to check the frame against.
void* render(FieldMotionRecord* r, void* cursor, OT_TYPE* ot, const std::uint8_t* frame, bool limited,
             FieldObjectPart* part, bool wide) {
    FieldFrameContext f{};
    f.record = r;
    f.part = part;
    f.slot = &g_field_actor_slots[r->owner_slot];
    f.state = &g_field_object_states[r->source_object_index % field_actor_count];
    f.wide = wide;
    f.limited = limited;
    f.mirrored = mirrored(r);

    f.state->collision = 0;
    // Only a narrow, limited frame keeps the effect vertices already stored; the first four bounds
    // are rewritten below in every case.
    if (wide || !limited) {
        for (auto& b : f.state->bounds) b = 0;
        for (auto& v : f.state->effect_vertices) v = FieldVec2s{0, 0};
    }
    field_build_effect_part_matrix(r, part, &f.matrix, f.slot);
    // The centre offset below reads this matrix back from the GTE, so it must be loaded first.
    SetRotMatrix(&f.matrix);
    f.origin = field_effect_screen_point(r->x, r->y, r->z);
    f.lift = field_effect_frame_lift(r);
    // Screen y grows downward, so subtracting the lift raises the sprite.
    f.origin.vy = static_cast<short>(f.origin.vy - f.lift);
    extract(r, frame, f.corners, wide);
    if (part->spawn_flags & (1u << 20)) field_apply_effect_quad_center_offset(r, &f.origin, f.corners, 0, 1);
    f.state->bounds[0] = f.corners[0].vx;
    f.state->bounds[1] = f.corners[0].vy;
    f.state->bounds[2] = f.corners[2].vx;
    f.state->bounds[3] = f.corners[2].vy;

    const std::uint8_t* item = frame + 1;
    for (int i = 0; i < frame[0]; ++i) {
        if (item[7] & k_special_bit)
            field_frame_special_item(f, item);
        else
            cursor = sprite_item(f, item, i, cursor, ot);
        item += item_size(item, wide);
    }
    // The context starts with footprints at 0 and sprite items never set it, so without a special
    // item raising it the collision word stays 0 and no shadow is drawn.
    if (f.footprints == 0) return cursor;

    const std::int32_t xz = (part->appearance >> 16) & 0xFF;
    // Scaling happens in place, after the bounds were stored from the unscaled corners.
    for (DVECTOR& c : f.corners) {
        c.vx = scaled(c.vx, xz, g_field_effect_track_scale[0]);
        c.vy = scaled(c.vy, part->scale_y, g_field_effect_track_scale[2]);
    }
    std::int32_t centre = (f.corners[0].vx + f.corners[1].vx) >> 1;
    std::int32_t extent = f.corners[1].vx - f.corners[0].vx;
    extent = extent < 0 ? -extent : extent;
    if (wide) {
        // Wide frames keep seven tenths of the width: 100 becomes 70.
        extent = extent * 7 / 10;
    } else if (extent == 0) {
        // When corners 0 and 1 share the same x, corner 2 supplies the other side.
        extent = f.corners[2].vx - f.corners[0].vx;
        extent = extent < 0 ? -extent : extent;
        centre = (f.corners[0].vx + f.corners[2].vx) >> 1;
    }
    // The low half holds the signed centre and the high half the width: centre -3 with width 40
    // gives 0x0028FFFD.
    f.state->collision = (static_cast<std::uint32_t>(centre) & 0xFFFF) | (static_cast<std::uint32_t>(extent) << 16);
    return field_render_actor_ground_shadow(r, cursor, ot, f.corners);
}

}  // namespace

// Walks the items as the renderer does and fails if one runs past the end; bytes left over after
// the last item are accepted.
bool field_sprite_frame_fits(const std::uint8_t* frame, std::size_t bytes, bool wide) {
    if (bytes < 1) return false;
    // at never exceeds bytes, so the unsigned subtractions below cannot wrap.
    std::size_t at = 1;
    for (int i = 0; i < frame[0]; ++i) {
        // An item's kind byte (its 8th) tells its length.
        if (bytes - at < 8) return false;
        const auto length = static_cast<std::size_t>(item_size(frame + at, wide));
        if (bytes - at < length) return false;
        at += length;
    }
    return true;
}

std::int32_t field_effect_frame_lift(const FieldMotionRecord* r) {
    const std::int32_t now = r->vertical_offset;
    const std::int32_t next = static_cast<std::int8_t>(r->next_height);
    if (now == 0 && next == 0) return 0;
    // A record can reach a frame of length 0 with heights set; it is not lifted (no division).
    if (r->frame_length == 0) return 0;
    // Interpolates linearly over the record's frame: from 10 to 20 at tick 3 of 5 gives 16.
    return now + r->frame_ticks * (next - now) / r->frame_length;
}

// The points are read without negation because mirror_pairs both negates x and swaps the pairs.
void field_unpack_effect_quad_corners8(DVECTOR* corners, std::int32_t mirror, const std::uint8_t* item) {
    field_frame_item_points(item, false, false, corners);
    if (mirror) mirror_pairs(corners);
}

void field_unpack_effect_quad_corners16(DVECTOR* corners, std::int32_t mirror, const std::uint8_t* item) {
    field_frame_item_points(item, true, false, corners);
    if (mirror) mirror_pairs(corners);
}

void field_extract_effect_quad_corners8(FieldMotionRecord* record, const std::uint8_t* frame, DVECTOR* corners) {
    extract(record, frame, corners, false);
}

void field_extract_effect_quad_corners16(FieldMotionRecord* record, const std::uint8_t* frame, DVECTOR* corners) {
    extract(record, frame, corners, true);
}

// Moves o by the quad's centre plus the offset the loaded matrix gives for the negated centre.
// Mode 0 does nothing, mode 1 averages opposite corners, and other modes take fallback_x with a y
// of 0. The caller must have loaded the rotation matrix beforehand.
void field_apply_effect_quad_center_offset(FieldMotionRecord* record, DVECTOR* o, const DVECTOR* c, std::int32_t fallback_x,
                                           std::int32_t mode) {
    if (mode == 0) return;
    const int cx = mode == 1 ? (c[0].vx + c[1].vx) / 2 : fallback_x;
    const int cy = mode == 1 ? (c[0].vy + c[2].vy) / 2 : 0;
    MATRIX m;
    ReadRotMatrix(&m);
    const DVECTOR v = field_effect_matrix_offset(&m, -cy, 0, -cx);
    o->vx = static_cast<short>(o->vx + (mirrored(record) ? -cx : cx) + v.vx);
    o->vy = static_cast<short>(o->vy + cy + v.vy);
}

// Differs from the 16-bit entry point only in the wide flag, which must match the frame's item
// layout or the walk loses its place.
void* field_render_effect_frame8(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const std::uint8_t* frame,
                                 std::int32_t limit_placements, FieldObjectPart* part) {
    return render(record, cursor, ot, frame, limit_placements != 0, part, false);
}

void* field_render_effect_frame16(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const std::uint8_t* frame,
                                  std::int32_t limit_placements, FieldObjectPart* part) {
    return render(record, cursor, ot, frame, limit_placements != 0, part, true);
}
