// Part colour, part matrix and sprite-item corners of an effect part. All products go through the
// geometry engine so the corners match the other effect code bit for bit.
#include "overlays/field/render/field_effect_geometry.h"

#include "libgpu.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/field_scene.h"
#include "ruze/gte.h"

namespace {

// Data registers of the geometry engine: V0 (VXY0, VZ0) and the accumulators MAC1-MAC3.
constexpr std::uint32_t k_vxy0 = 0;
constexpr std::uint32_t k_vz0 = 1;
constexpr std::uint32_t k_mac1 = 25;
// MVMVA: rotation matrix times V0, no translation, results shifted right by 12.
constexpr std::uint32_t k_rotate_v0 = 0x486012;
// Angles count 4096 units to a full turn, so byte-sized angles are multiplied by 16 throughout.
constexpr int k_quarter_turn = 1024;

// True only for a real actor whose animation has bit 7 clear. An owner outside the actor array
// gives false, so its angles are not negated.
bool owner_facing_clear(const FieldActorSlot* slot) {
    const int owner = slot->owner_object_index;
    return owner < field_actor_count && (g_field_actors[owner].animation & 0x80) == 0;
}

std::int32_t track(FieldActorSlot* slot, int curve, int t) {
    return field_evaluate_parameter_track_at_time(slot, curve & 15, t);
}

VECTOR vector(std::int32_t x, std::int32_t y, std::int32_t z) {
    VECTOR v{};
    v.vx = x;
    v.vy = y;
    v.vz = z;
    return v;
}

void scale(MATRIX* m, std::int32_t x, std::int32_t y, std::int32_t z) {
    VECTOR v = vector(x, y, z);
    ScaleMatrix(m, &v);
}

// Differences are cut to 1/256 before squaring, so the result is in units of 256 position steps:
// offsets of 768 and 1024 become 3 and 4 and give 5.
std::int32_t distance_to(const FieldMotionRecord* record, const VECTOR& t) {
    const std::int64_t dx = (t.vx - record->x) >> 8;
    const std::int64_t dy = (t.vy - record->y) >> 8;
    const std::int64_t dz = (t.vz - record->z) >> 8;
    return SquareRoot0(static_cast<std::int32_t>(dx * dx + dy * dy + dz * dz));
}

VECTOR target_of(FieldMotionRecord* record, FieldObjectPart* part) {
    // The target starts at the record's own position, which gives a distance of 0 if resolving
    // leaves it unchanged.
    VECTOR t = vector(record->x, record->y, record->z);
    field_resolve_effect_position(record, part, &t);
    return t;
}

// (M · v) >> 12 through the geometry engine; M is left as the rotation matrix.
VECTOR gte_apply(MATRIX* m, std::int32_t vx, std::int32_t vy, std::int32_t vz) {
    SetRotMatrix(m);
    // The engine takes 16-bit components, x in the low half and y in the high half of one
    // register, so larger inputs lose their upper bits.
    Ruze_GteDataWrite(k_vxy0, (static_cast<std::uint32_t>(vx) & 0xFFFF) | (static_cast<std::uint32_t>(vy) << 16));
    Ruze_GteDataWrite(k_vz0, static_cast<std::uint32_t>(vz) & 0xFFFF);
    Ruze_GteCommand(k_rotate_v0);
    return vector(static_cast<std::int32_t>(Ruze_GteDataRead(k_mac1)), static_cast<std::int32_t>(Ruze_GteDataRead(k_mac1 + 1)),
                  static_cast<std::int32_t>(Ruze_GteDataRead(k_mac1 + 2)));
}

}  // namespace

void field_effect_rotate_about(MATRIX* m, std::int32_t axis, std::int32_t a) {
    switch (axis) {
    case 0: RotMatrixX(a, m); break;
    case 1: RotMatrixY(a, m); break;
    case 2: RotMatrixZ(a, m); break;
    default:
        // Any other axis value turns about all three axes by the same angle; the order Z, Y, X
        // affects the result.
        RotMatrixZ(a, m);
        RotMatrixY(a, m);
        RotMatrixX(a, m);
        break;
    }
}

std::int32_t field_effect_footprint_shrink(std::int32_t v, const FieldActorSlot* slot) {
    const int owner = slot->owner_object_index;
    const int strength = owner < field_actor_count ? g_field_object_states[owner].effect_footprint_strength : 256;
    // Each full 64 of missing strength takes a tenth off. Strength 128 gives 2 steps, so 100
    // becomes 80; strength 200 gives 0 steps and no change. An owner outside the actor array
    // counts as full strength.
    return v + -(((256 - strength) >> 6) * v) / 10;
}

DVECTOR field_effect_matrix_offset(MATRIX* m, std::int32_t vx, std::int32_t vy, std::int32_t vz) {
    const VECTOR v = gte_apply(m, vx, vy, vz);
    DVECTOR d;
    d.vx = static_cast<short>(v.vx);
    d.vy = static_cast<short>(v.vy);
    return d;
}

DVECTOR field_effect_screen_point(std::int32_t x, std::int32_t y, std::int32_t z) {
    DVECTOR d;
    // Each term is divided on its own and rounds toward zero, so summing before dividing could
    // move a point by a pixel. Height counts half as much as depth: with no view offset, y 5120
    // and z 2560 give 20 - 5 + 112 = 127.
    d.vx = static_cast<short>(x / 256 + g_field_view_offset_x / 256 + 160);
    d.vy = static_cast<short>(y / 256 + g_field_view_offset_y / 256 - z / 512 - g_field_view_offset_z / 512 + 112);
    return d;
}

void field_resolve_effect_part_color(FieldActorSlot* slot, FieldMotionRecord* record, FieldObjectPart* part,
                                     std::uint8_t* color) {
    const int t = record->age;
    const std::uint32_t flags = record->flags;
    std::int32_t rgb[3];
    // Bits 15 and 28 together take the colour packed in the record, red in the low byte. Bit 15
    // alone reads tracks, and without bit 15 the part's tint is used.
    if ((flags & (1u << 15)) && (flags & (1u << 28))) {
        for (int c = 0; c < 3; ++c) rgb[c] = (record->color_position >> (8 * c)) & 0xFF;
    } else if (flags & (1u << 15)) {
        const int c = (part->behavior_flags >> 16) & 15;
        rgb[0] = track(slot, c, t);
        // With bit 12 set, green and blue come from the next two tracks, wrapping after 15: a
        // start of 15 continues with 0 and 1.
        const bool separate = (part->behavior_flags & (1u << 12)) != 0;
        rgb[1] = separate ? track(slot, (c + 1) % 16, t) : rgb[0];
        rgb[2] = separate ? track(slot, (c + 2) % 16, t) : rgb[0];
    } else {
        const std::uint8_t tint[3] = {part->tint_red, part->tint_green, part->tint_blue};
        const std::uint32_t tracked = part->appearance & 0xFF;
        // Bits 7, 6 and 5 mark red, green and blue as tracked. A marked tint byte is a track
        // number in its low four bits, so 0x23 reads track 3; an unmarked one is the colour
        // itself.
        for (int c = 0; c < 3; ++c) rgb[c] = (tracked & (0x80u >> c)) ? track(slot, tint[c] & 15, t) : tint[c];
    }
    for (int c = 0; c < 3; ++c) color[c] = static_cast<std::uint8_t>(rgb[c]);
}

// Rotations and scales accumulate in m, so their order matters: the part's own turn, the base
// orientation, the stretch to the target, flattening, the part size, and last the tracked scale.
void field_build_effect_part_matrix(FieldMotionRecord* record, FieldObjectPart* part, MATRIX* m, FieldActorSlot* slot) {
    *m = MATRIX{};
    // Starts from the identity; 4096 stands for 1.0 in the matrix.
    m->m[0][0] = m->m[1][1] = m->m[2][2] = 4096;
    const std::uint32_t track_flags = part->track_flags;
    const std::uint32_t behavior = part->behavior_flags;
    const std::uint32_t motion_flags = part->spawn_flags >> 16;
    const int source = (track_flags >> 6) & 3;
    const int axis = (track_flags >> 24) & 3;
    const int rotation_track = static_cast<int>(track_flags >> 26);
    if (source != 0) {
        std::int32_t a = 0;
        int turn_axis = axis;
        // Source 1 reads the angle from a track, where 64 is a quarter turn. Source 2 uses the
        // heading, about Y whatever the axis field says. Source 3 spins steadily with age: speed
        // 10 at age 30 gives 300, wrapped to 44, or angle 704.
        if (source == 1) a = track(slot, rotation_track, record->age) * 16;
        if (source == 2) {
            a = record->heading;
            turn_axis = 1;
        }
        if (source == 3) a = ((rotation_track * record->age) & 255) * 16;
        if ((motion_flags & 2) && owner_facing_clear(slot)) a = -a;
        field_effect_rotate_about(m, turn_axis, a);
    }
    if (track_flags & (1u << 17)) RotMatrixX(k_quarter_turn, m);
    if (part->rotation_y_16) RotMatrixY(part->rotation_y_16 * 16, m);
    const bool oriented = (behavior & (1u << 3)) != 0;
    if (!oriented) {
        RotMatrixY(k_quarter_turn, m);
        RotMatrixX(k_quarter_turn, m);
    } else {
        RotMatrixZ(k_quarter_turn, m);
        RotMatrixY(k_quarter_turn, m);
        if (part->placement_flags & (1u << 11)) {
            const VECTOR t = target_of(record, part);
            const std::int32_t f = ratan2(record->z - t.vz, t.vx - record->x);
            // The distance comes back in 1/256 units, so it is multiplied by 256 to match the
            // height difference it is compared with.
            RotMatrixZ(ratan2(distance_to(record, t) * 256, record->y - t.vy), m);
            RotMatrixY(f, m);
            RotMatrixX(341, m);
        } else {
            RotMatrixZ(record->pitch, m);
            RotMatrixY(record->heading, m);
            RotMatrixZ(record->rotation_z_16 * 16, m);
            RotMatrixY(record->rotation_y_16 * 16, m);
            RotMatrixX(256, m);
        }
    }
    if (part->placement_flags & (1u << 2)) {
        std::int32_t length = distance_to(record, target_of(record, part));
        // A length of at least 1 keeps the matrix from collapsing when record and target coincide.
        if (length < 1) length = 1;
        const std::uint32_t s = record->sprite_height_minus_one;
        // The stretch makes the sprite's own extent reach the target: length 100 over 50 gives
        // 8192, a factor of 2. A stored extent of 0 would divide by zero, so length * 64 is used,
        // as if the extent were 64.
        scale(m, s ? static_cast<std::int32_t>(static_cast<std::uint32_t>(length) * 4096u / s) : length * 64, 4096, 4096);
    }
    if ((track_flags & (1u << 23)) && oriented) {
        // The long axis is projected to the screen before m is overwritten. The matrix is then
        // rebuilt facing the viewer, turned along that projection and scaled by its length, so a
        // projected length of 2048 halves the sprite.
        const DVECTOR w = field_effect_matrix_offset(m, -4096, 0, 0);
        SVECTOR angles{0, k_quarter_turn, k_quarter_turn, 0};
        RotMatrix(&angles, m);
        RotMatrixZ(ratan2(w.vy, w.vx) + k_quarter_turn, m);
        scale(m, SquareRoot0(w.vx * w.vx + w.vy * w.vy), 4096, 4096);
    }
    std::int32_t v = part->scale_y;
    std::int32_t h = (part->appearance >> 16) & 0xFF;
    const std::uint32_t shrink_flags = part->palette_extent >> 24;
    if (shrink_flags & 4) v = field_effect_footprint_shrink(v, slot);
    if (shrink_flags & 2) h = field_effect_footprint_shrink(h, slot);
    // A size byte of 64 means 1.0. scale_y acts on the matrix x axis and the appearance byte on z,
    // matching how the quad corners are passed in.
    scale(m, v * 64, 4096, h * 64);
    // The shared track scale is reset for every part, so a part without scale tracks does not
    // leave the previous part's values there.
    g_field_effect_track_scale[0] = g_field_effect_track_scale[1] = g_field_effect_track_scale[2] = 4096;
    if (behavior & (1u << 7)) {
        const int curve = static_cast<int>(behavior >> 28);
        const std::int32_t s = track(slot, curve, record->age) * 16;
        // Track value 256 is 1.0. Mode 0 scales z only, 1 x only, 2 all axes, and 3 takes x from
        // the next track and z from this one.
        VECTOR k = vector(4096, 4096, s);
        switch ((behavior >> 20) & 3) {
        case 1: k = vector(s, 4096, 4096); break;
        case 2: k = vector(s, s, s); break;
        case 3: k = vector(track(slot, (curve + 1) & 15, record->age) * 16, 4096, s); break;
        default: break;
        }
        g_field_effect_track_scale[0] = static_cast<std::int16_t>(k.vx);
        g_field_effect_track_scale[1] = static_cast<std::int16_t>(k.vy);
        g_field_effect_track_scale[2] = static_cast<std::int16_t>(k.vz);
        ScaleMatrix(m, &k);
    }
}

void field_project_effect_sprite_quad(FieldMotionRecord* record, const DVECTOR* o, POLY_FT4* q, std::int32_t w,
                                      std::int32_t h, std::int32_t x, std::int32_t y, const std::uint8_t* item,
                                      MATRIX* m) {
    // Item x runs along the matrix z axis and item y along its x axis, so the corners are passed
    // as (y, 0, x).
    const int tilt = item[8];
    auto at = [&](const DVECTOR& base, DVECTOR d, short* px, short* py) {
        *px = static_cast<short>(base.vx + d.vx);
        *py = static_cast<short>(base.vy + d.vy);
    };
    if (tilt == 0) {
        at(*o, field_effect_matrix_offset(m, y, 0, x), &q->x0, &q->y0);
        at(*o, field_effect_matrix_offset(m, y, 0, x + w), &q->x1, &q->y1);
        at(*o, field_effect_matrix_offset(m, y + h, 0, x), &q->x2, &q->y2);
        at(*o, field_effect_matrix_offset(m, y + h, 0, x + w), &q->x3, &q->y3);
        SetRotMatrix(m);
        return;
    }
    const bool mirrored = (record->facing_or_reward_kind & 0x80) != 0;
    MATRIX r{};
    // The tilt byte has 256 steps to a turn, so 64 is a quarter turn; mirroring reverses its
    // direction.
    SVECTOR angles{0, static_cast<short>((mirrored ? -tilt : tilt) * 16), 0, 0};
    RotMatrix(&angles, &r);
    // The item tilts about its first corner: the right one when mirrored.
    auto turned = [&](std::int32_t vx, std::int32_t vz) {
        // The edge vector is tilted first and then taken through m. Both products load the
        // engine's rotation, and the second leaves m there.
        const VECTOR full = gte_apply(&r, vx, 0, vz);
        return field_effect_matrix_offset(m, full.vx, full.vy, full.vz);
    };
    DVECTOR corner;
    if (!mirrored) {
        at(*o, field_effect_matrix_offset(m, y, 0, x), &q->x0, &q->y0);
        // The other corners are offset from this already rounded corner, not from the origin, so
        // the edges turn about it.
        corner = {q->x0, q->y0};
        at(corner, turned(0, w), &q->x1, &q->y1);
        at(corner, turned(h, 0), &q->x2, &q->y2);
        at(corner, turned(h, w), &q->x3, &q->y3);
    } else {
        // Mirrored items anchor at x + w and measure their width backwards, which keeps x0 and x2
        // on the left side of the item.
        at(*o, field_effect_matrix_offset(m, y, 0, x + w), &q->x1, &q->y1);
        corner = {q->x1, q->y1};
        at(corner, turned(0, -w), &q->x0, &q->y0);
        at(corner, turned(h, 0), &q->x3, &q->y3);
        at(corner, turned(h, -w), &q->x2, &q->y2);
    }
    // Both paths end with m loaded as the rotation, not the tilt matrix.
    SetRotMatrix(m);
}
