// The drawn effect kinds: star outline, trail segment, ribbon, bolt, glowing ring, fan and line
// marker. Each is checked for room in full before its first packet, built in the record's part
// matrix around its screen point, and linked at its depth entry.
#include <cstdint>
#include <utility>

#include "core/game_random.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_console_math.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_effect_kinds.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/field/ui/field_player_icons.h"

namespace {

// Writes line, triangle and quad packets for seven effect pictures. A routine starts with begin,
// which collects colour, screen point and depth entry in a Shape and usually loads the part matrix
// that point later relies on. It reserves room for its largest picture, then writes packets
// through take, which moves the caller's cursor without checking. The untextured kinds close with
// finish, whose blend page must be linked last to be drawn first, while the ribbon's quads carry
// their own page. Ribbon and bolt share path_points, which borrows the rotation matrix and puts
// the part matrix back.
constexpr int k_ring_segments = 32;
// Angles run 4096 to a turn, so 32 segments of 128 close the ring exactly. Changing one constant
// requires changing the other.
constexpr int k_ring_step = 128;
constexpr int k_radius = 80;
// Caps the segments of a ribbon or bolt. Their point arrays hold one more than this, because n
// segments have n + 1 ends.
constexpr int k_max_points = 20;

// What every kind shares: the record, its part, the part matrix, the screen point, colour and depth.
struct Shape {
    FieldMotionRecord* record;
    FieldObjectPart* part;
    FieldActorSlot* slot;
    // Stays zero when begin is told to skip the matrix, so point must not be used on such a shape.
    MATRIX m;
    DVECTOR o;
    std::uint8_t color[3];
    bool semi;
    // The table base is kept beside the entry because the page packet works out its depth entry
    // again from the base.
    OT_TYPE* ot;
    OT_TYPE* entry;
};

Shape begin(FieldMotionRecord* r, OT_TYPE* ot, bool with_matrix = true) {
    Shape s{};
    s.record = r;
    s.slot = &g_field_actor_slots[r->owner_slot % 80];
    s.part = &s.slot->parts[r->owner_part];
    if (with_matrix) {
        field_build_effect_part_matrix(r, s.part, &s.m, s.slot);
        // The rotation lives in the geometry engine, not in the Shape, so code that loads another
        // matrix has to restore this one before point is used again.
        SetRotMatrix(&s.m);
    }
    field_resolve_effect_part_color(s.slot, r, s.part, s.color);
    s.o = field_effect_screen_point(r->x, r->y, r->z);
    s.semi = (r->flags & field_effect_semitransparent) != 0;
    s.ot = ot;
    s.entry = ot + field_effect_depth_entry(r->z);
    return s;
}

// Rotates a local offset and adds it to the record's screen point. The offset is not divided by
// depth, so distance does not change the size of a shape.
DVECTOR point(Shape& s, std::int32_t vx, std::int32_t vy, std::int32_t vz) {
    const DVECTOR d = field_effect_matrix_offset(&s.m, vx, vy, vz);
    return DVECTOR{static_cast<short>(s.o.vx + d.vx), static_cast<short>(s.o.vy + d.vy)};
}

// Makes no room check of its own: the caller must already have reserved the full picture. The
// cursor is a reference, so the caller sees it advance.
template <typename P>
P* take(void*& cursor) {
    auto* p = static_cast<P*>(cursor);
    cursor = p + 1;
    return p;
}

// Call it after the packet's Set function. The semi-transparency flag is a bit in the code byte
// which that function writes, and setting the type afterwards would erase it.
void paint(Shape& s, void* prim) {
    auto* tag = static_cast<P_TAG*>(prim);
    tag->r0 = s.color[0];
    tag->g0 = s.color[1];
    tag->b0 = s.color[2];
    if (s.semi) SetSemiTrans(prim, 1);
}

void flat_line(Shape& s, void*& cursor, DVECTOR a, DVECTOR b) {
    LINE_F2* line = take<LINE_F2>(cursor);
    SetLineF2(line);
    paint(s, line);
    line->x0 = a.vx, line->y0 = a.vy, line->x1 = b.vx, line->y1 = b.vy;
    AddPrim(s.entry, line);
}

// A gouraud triangle; `lit` says which corners take the part colour (the others are black).
void triangle(Shape& s, void*& cursor, DVECTOR a, DVECTOR b, DVECTOR c, int lit) {
    POLY_G3* t = take<POLY_G3>(cursor);
    SetPolyG3(t);
    paint(s, t);
    const DVECTOR at[3] = {a, b, c};
    u_char* colours[3] = {&t->r0, &t->r1, &t->r2};
    short* points[3] = {&t->x0, &t->x1, &t->x2};
    for (int k = 0; k < 3; ++k) {
        const bool on = (lit >> k) & 1;
        // The first corner already got the part colour from paint, so it is written here only when
        // it must turn black. A mask of 5 lights the first and third corners.
        if (k > 0 || !on) {
            colours[k][0] = on ? s.color[0] : 0;
            colours[k][1] = on ? s.color[1] : 0;
            colours[k][2] = on ? s.color[2] : 0;
        }
        points[k][0] = at[k].vx;
        points[k][1] = at[k].vy;
    }
    AddPrim(s.entry, t);
}

constexpr int k_first = 1, k_second = 2, k_third = 4;

// Belongs after the shape's own packets: being linked last, the page is drawn ahead of them and
// sets the blend mode they use.
void* finish(Shape& s, void* cursor) { return field_emit_effect_texture_page(s.record, s.part, cursor, s.ot); }

// Starts from the record's own position, so an unresolved target yields a shape that ends where it
// begins instead of an undefined point.
VECTOR target_of(FieldMotionRecord* r, FieldObjectPart* p) {
    VECTOR t{r->x, r->y, r->z, 0};
    field_resolve_effect_position(r, p, &t);
    return t;
}

// Keeps the count within 1 to 20: 0 becomes 1 and 35 becomes 20. The lower bound also protects the
// divisions by n in path_points.
std::int32_t points_of(const FieldMotionRecord* r) {
    const std::int32_t n = r->animation_active;
    return n < 1 ? 1 : (n > k_max_points ? k_max_points : n);
}

// The screen points of a ribbon or bolt from P to T: P first, then the n - 1 jittered intermediate
// points (k = n - 1 first), then T.
int path_points(Shape& s, bool bolt, DVECTOR* out) {
    FieldMotionRecord* r = s.record;
    const FieldObjectPart& p = *s.part;
    const VECTOR t = target_of(r, s.part);
    const std::int32_t n = points_of(r);
    // In the console's wrapping arithmetic: a far-off target does not fit a signed sum or product.
    const VECTOR q{field_console_add(r->x, t.vx) >> 1, t.vy, field_console_add(r->z, t.vz) >> 1, 0};
    // Horizontally this is half the way to the target, measured from the midpoint q. Vertically it
    // is the full difference, measured from the target's height. With cosine running from near -1
    // to near 1, x and z ease from the record to the target while y changes evenly.
    const VECTOR h{field_console_subtract(t.vx, r->x) >> 1, field_console_subtract(r->y, t.vy),
                   field_console_subtract(t.vz, r->z) >> 1, 0};
    const std::int32_t arc_bits = static_cast<std::int32_t>(p.track_flags >> 26);
    const bool arcs = ((p.track_flags >> 6) & 3) != 0;
    std::int32_t arc = 0;
    if (bolt) {
        // A bolt's arc is fixed, a ribbon's is random in size and sign. With arc bits of 2 the
        // bolt uses 1024, while the ribbon draws from -2047 to 2047.
        if (arc_bits != 0 && arcs) arc = arc_bits * 512;
    } else if (arcs) {
        const std::int32_t limit = arc_bits * 1024;
        // The test for zero avoids a modulo by zero when the part sets the arc mode but no height.
        arc = limit > 0 ? sov_native_rand() % limit : 0;
        if (sov_native_rand() & 1) arc = -arc;
    }
    // With 256 units to a pixel, a jitter field of 3 gives 768, a push of three pixels.
    const std::int32_t jitter = (p.behavior_flags & 0x80) ? static_cast<std::int32_t>(p.behavior_flags >> 28) * 256 : 0;
    out[0] = field_effect_screen_point(r->x, r->y, r->z);
    int count = 1;
    // Counting down makes the points run from the record towards the target. With n = 1 the loop
    // is skipped and the path is one straight segment.
    for (std::int32_t k = n - 1; k >= 1; --k) {
        // A vector of the jitter length is turned by random angles about Y and Z, so points differ
        // in direction but not in amount of push. Both random numbers are drawn even when the
        // jitter is 0, so it does not alter how many the path consumes.
        SVECTOR turn{0, static_cast<short>(sov_native_rand() >> 3), static_cast<short>(sov_native_rand() >> 4), 0};
        MATRIX jm;
        RotMatrix(&turn, &jm);
        SVECTOR j{0, static_cast<short>(jitter), 0, 0};
        VECTOR turned;
        ApplyMatrix(&jm, &j, &turned);
        // Spreads the points over half a turn. The division truncates: for n = 3 the step is 682,
        // so k = 2 lies at 1364.
        const std::int32_t a = k * (2048 / n);
        std::int32_t y = field_console_add(field_console_add(q.vy, field_console_multiply(h.vy, k) / n), turned.vy);
        // The sine is 0 at both ends of the half turn and largest midway, so the arc bends the
        // path without moving its ends.
        if (arc != 0) y = field_console_subtract(y, field_console_multiply(rsin(a), arc) / 4096);
        const std::int32_t x =
            field_console_add(field_console_add(q.vx, field_console_multiply(h.vx, rcos(a)) / 4096), turned.vx);
        const std::int32_t z =
            field_console_add(field_console_add(q.vz, field_console_multiply(h.vz, rcos(a)) / 4096), turned.vz);
        out[count++] = field_effect_screen_point(x, y, z);
    }
    out[count++] = field_effect_screen_point(t.vx, t.vy, t.vz);
    // ApplyMatrix left the last jitter matrix in the geometry engine; the part matrix has to
    // return before the caller projects further offsets.
    SetRotMatrix(&s.m);
    return count;
}

DVECTOR shifted(DVECTOR p, DVECTOR w, int sign) {
    return DVECTOR{static_cast<short>(p.vx + sign * w.vx), static_cast<short>(p.vy + sign * w.vy)};
}

}  // namespace

void* field_render_effect_radial_fan(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    Shape s = begin(record, ot);
    const std::int32_t n = record->animation_active < 2 ? 1 : record->animation_active;
    field_require_packet_room(cursor, n * sizeof(LINE_F2) + sizeof(DR_TPAGE));
    // The part's high byte sets how deep the star's notches are: 127 gives 640 >> 4 = 40, and 255
    // gives 80, equal to the outer radius, so the notches vanish.
    const std::int32_t inner = (5 * static_cast<std::int32_t>(s.part->rotation_extent >> 24) + 5) >> 4;
    DVECTOR pts[256];
    pts[0] = point(s, 0, 0, k_radius);
    for (std::int32_t k = 1; k < n; ++k) {
        const std::int32_t a = static_cast<std::int32_t>(4096u * static_cast<std::uint32_t>(k) / static_cast<std::uint32_t>(n));
        // Odd points lie on the inner radius, so 10 points make a five-pointed star. An odd count
        // leaves two outer points side by side where the outline closes.
        const std::int32_t radius = (k & 1) ? inner : k_radius;
        pts[k] = point(s, (rsin(a) * radius) >> 12, 0, (rcos(a) * radius) >> 12);
    }
    // The modulo joins the last point back to the first.
    for (std::int32_t k = 0; k < n; ++k) flat_line(s, cursor, pts[k], pts[(k + 1) % n]);
    return finish(s, cursor);
}

void* field_render_effect_trail(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    const std::uint8_t previous = record->previous_effect_index;
    // 255 means there is no earlier record to connect to. One that has since been freed also ends
    // the trail, since its position is no longer meaningful.
    if (previous == 255 || g_field_effect_records[previous].state == field_effect_free) return cursor;
    const FieldMotionRecord& b = g_field_effect_records[previous];
    Shape s = begin(record, ot, false);
    field_require_packet_room(cursor, sizeof(POLY_F4) + sizeof(DR_TPAGE));
    const DVECTOR pa = s.o;
    const DVECTOR pb = field_effect_screen_point(b.x, b.y, b.z);
    // The work fields hold half the trail's width as a screen offset at that record. A segment
    // that names this record as its predecessor uses the same offset here, so the two quads share
    // an edge without a gap.
    const DVECTOR wa{static_cast<short>(record->work_x), static_cast<short>(record->work_y)};
    const DVECTOR wb{static_cast<short>(b.work_x), static_cast<short>(b.work_y)};
    POLY_F4* quad = take<POLY_F4>(cursor);
    SetPolyF4(quad);
    paint(s, quad);
    // Corners go in the GPU's zigzag order: both ends of one side, then both ends of the other.
    // Going round the outline instead would fold the quad.
    const DVECTOR c[4] = {shifted(pa, wa, -1), shifted(pb, wb, -1), shifted(pa, wa, 1), shifted(pb, wb, 1)};
    quad->x0 = c[0].vx, quad->y0 = c[0].vy, quad->x1 = c[1].vx, quad->y1 = c[1].vy;
    quad->x2 = c[2].vx, quad->y2 = c[2].vy, quad->x3 = c[3].vx, quad->y3 = c[3].vy;
    AddPrim(s.entry, quad);
    return finish(s, cursor);
}

void* field_render_effect_radial_lines(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    Shape s = begin(record, ot);
    field_require_packet_room(cursor, points_of(record) * sizeof(LINE_F2) + sizeof(DR_TPAGE));
    DVECTOR pts[k_max_points + 1];
    const int count = path_points(s, true, pts);
    for (int k = 0; k + 1 < count; ++k) flat_line(s, cursor, pts[k], pts[k + 1]);
    return finish(s, cursor);
}

void* field_render_effect_ribbon(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    Shape s = begin(record, ot);
    // No page packet is reserved, unlike the other kinds, because these quads name their texture
    // page and blend mode themselves.
    field_require_packet_room(cursor, points_of(record) * sizeof(POLY_FT4));
    // The look repeats every 12 ages. Bit 0 doubles the width and picks the second set of texture
    // corners, bit 7 mirrors u and bit 6 mirrors v.
    const std::uint8_t frame_flags = g_field_ribbon_frame_flags[record->age % 12];
    const VECTOR t = target_of(record, s.part);
    const std::int32_t theta = ratan2(t.vx - record->x, ((t.vz - record->z) >> 1) + record->y - t.vy);
    const std::int32_t doubled = (frame_flags & 1) ? 2 : 1;
    // This one offset serves all the points, so the ribbon is not re-angled where its path bends.
    // At angle 0 a scale of 16 gives (16, 0), a ribbon 32 wide, or 64 when doubled.
    const DVECTOR w{static_cast<short>(((s.part->scale_y * rcos(theta)) >> 12) * doubled),
                    static_cast<short>(((s.part->scale_y * rsin(theta)) >> 12) * doubled)};
    DVECTOR pts[k_max_points + 1];
    const int count = path_points(s, false, pts);
    const std::uint16_t* uv = g_field_ribbon_uv_corners + 4 * (frame_flags & 1);
    int u_of[4] = {0, 1, 2, 3}, v_of[4] = {0, 1, 2, 3};
    if (frame_flags & 0x80) std::swap(u_of[0], u_of[1]), std::swap(u_of[2], u_of[3]);
    if (frame_flags & 0x40) std::swap(v_of[0], v_of[2]), std::swap(v_of[1], v_of[3]);
    const int blend = static_cast<int>((s.part->behavior_flags >> 22) & 3);
    for (int k = 0; k + 1 < count; ++k) {
        POLY_FT4* quad = take<POLY_FT4>(cursor);
        SetPolyFT4(quad);
        paint(s, quad);
        const DVECTOR c[4] = {shifted(pts[k], w, -1), shifted(pts[k + 1], w, -1), shifted(pts[k], w, 1),
                              shifted(pts[k + 1], w, 1)};
        short* xy[4] = {&quad->x0, &quad->x1, &quad->x2, &quad->x3};
        u_char* st[4] = {&quad->u0, &quad->u1, &quad->u2, &quad->u3};
        for (int corner = 0; corner < 4; ++corner) {
            xy[corner][0] = c[corner].vx;
            xy[corner][1] = c[corner].vy;
            st[corner][0] = static_cast<u_char>(uv[u_of[corner]] & 0xFF);
            st[corner][1] = static_cast<u_char>(uv[v_of[corner]] >> 8);
        }
        // The same page and palette row that sprite items use for texture source 1, at palette
        // column 5.
        quad->clut = GetClut(80, 492);
        quad->tpage = GetTPage(0, blend, 448, 0);
        AddPrim(s.entry, quad);
    }
    return cursor;
}

void* field_render_effect_ring(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    Shape s = begin(record, ot);
    field_require_packet_room(cursor, 3 * k_ring_segments * sizeof(POLY_G3) + sizeof(DR_TPAGE));
    const std::int32_t r = record->animation_active;
    // The record's value sets the inner radius as a fraction of the outer one, which is 4096 >> 6
    // = 64: a value of 128 puts the inner edge at about 32.
    auto inner = [&](int a) { return point(s, ((rcos(a) >> 6) * r) >> 8, ((rsin(a) >> 6) * r) >> 8, 0); };
    auto outer = [&](int a) { return point(s, rcos(a) >> 6, rsin(a) >> 6, 0); };
    for (int i = 0; i < k_ring_segments; ++i) {
        const int a = i * k_ring_step;
        const DVECTOR pi = inner(a), pn = inner(a + k_ring_step), po = outer(a), pon = outer(a + k_ring_step);
        // The colour peaks on the inner circle: this triangle fades to black at the centre, and
        // the next two fill the band fading to black at the outer circle.
        triangle(s, cursor, pi, s.o, pn, k_first | k_third);
        triangle(s, cursor, pi, po, pn, k_first | k_third);
        triangle(s, cursor, pn, po, pon, k_first);
    }
    return finish(s, cursor);
}

void* field_render_effect_fan(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    Shape s = begin(record, ot);
    const std::int32_t active = s.part->effect_animation_active;
    // Counts outside 2 to 32 fall back to two spikes, which also bounds the room asked for below.
    const std::int32_t n = active >= 2 && active <= 32 ? active : 2;
    field_require_packet_room(cursor, 4 * n * sizeof(POLY_G3) + sizeof(DR_TPAGE));
    // Rounded up so the spikes cover the full turn: with n = 3 the step is 1366 and three steps
    // reach 4098. Rounding down would leave a thin gap.
    const std::int32_t step = (4096 + n - 1) / n;
    const std::int32_t half = (4096 / n) >> 1;
    // The shift selects the radius: 8 gives 16 for the core, 7 gives 32 for the notches and 6
    // gives 64 for the tips.
    auto at = [&](int a, int shift) { return point(s, rcos(a) >> shift, rsin(a) >> shift, 0); };
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t a = i * step, b = a + step, c = a + half;
        const DVECTOR ia = at(a, 8), ib = at(b, 8), tc = at(c, 6), eb = at(b, 7), tn = at(c + step, 6);
        // The core is fully lit. The other three triangles start at its rim and fade to black at
        // this spike's tip, the notch and the next spike's tip.
        triangle(s, cursor, ia, s.o, ib, k_first | k_second | k_third);
        triangle(s, cursor, ia, tc, ib, k_first | k_third);
        triangle(s, cursor, ib, tc, eb, k_first);
        triangle(s, cursor, ib, eb, tn, k_first);
    }
    return finish(s, cursor);
}

void* field_render_effect_marker(FieldMotionRecord* record, void* cursor, OT_TYPE* ot) {
    Shape s = begin(record, ot);
    field_require_packet_room(cursor, sizeof(LINE_G2) + sizeof(DR_TPAGE));
    // Both ends start at the record, so with position source 0 and the part's bit 3 clear the line
    // has no length.
    DVECTOR from = s.o, to = s.o;
    if (field_effect_position_source(*record) == 0) {
        // Without a target the line can still show direction: it starts 30 units back along the
        // part's own X axis and ends at the record.
        if (s.part->behavior_flags & (1u << 3)) from = point(s, -30, 0, 0);
    } else {
        const VECTOR t = target_of(record, s.part);
        to = field_effect_screen_point(t.vx, t.vy, t.vz);
    }
    LINE_G2* line = take<LINE_G2>(cursor);
    SetLineG2(line);
    paint(s, line);
    // paint coloured only the starting end, so the line fades to black towards its other end.
    line->r1 = line->g1 = line->b1 = 0;
    line->x0 = from.vx, line->y0 = from.vy, line->x1 = to.vx, line->y1 = to.vy;
    AddPrim(s.entry, line);
    return finish(s, cursor);
}
