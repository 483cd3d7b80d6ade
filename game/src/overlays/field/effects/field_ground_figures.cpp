// The four figure builders of the ground effects: dome, ring of arches, conical spiral and rolling
// bands, all gouraud quads blended additively into the field's 4,096-entry ordering table.
#include <cstdint>

#include "field/field_routines.h"
#include "overlays/field/effects/field_ground_effects.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/field/render/field_screen_point.h"

namespace {

// Texture page at (320, 0), additive semi-transparency, no dithering.
constexpr std::uint32_t k_additive_mode = 0xE1000025;

// The channels are wider than a byte so that a shade can be computed first and masked afterwards.
struct Rgb {
    std::int32_t r, g, b;
};
constexpr Rgb k_black{0, 0, 0};
// Channels wrap at 256, so a deep offset can turn a bright edge dark.
Rgb blue(std::int32_t v) { return {0, 0, v & 255}; }
Rgb green(std::int32_t v) { return {0, v & 255, 0}; }

VECTOR plus(const VECTOR& a, const VECTOR& b) { return {a.vx + b.vx, a.vy + b.vy, a.vz + b.vz, 0}; }
FieldScreenPoint screen(const VECTOR& v) { return field_screen_point(v.vx, v.vy, v.vz); }

// The offset is in 1/256 pixel and passes 16 bits from a radius of 128 on (256 * 128 = 32768),
// hence the long-vector form of the matrix call.
VECTOR turned(MATRIX& m, std::int32_t x, std::int32_t y) {
    VECTOR in{x, y, 0, 0}, out{};
    ApplyMatrixLV(&m, &in, &out);
    return out;
}

MATRIX about_y(std::int32_t angle) {
    // Cutting the angle to 16 bits does not change the direction, because 65536 is sixteen whole
    // turns of 4096.
    SVECTOR angles{0, static_cast<std::int16_t>(angle), 0, 0};
    MATRIX m{};
    RotMatrix_gte(&angles, &m);
    return m;
}

// Quarter-turn forms of an offset on the ground.
VECTOR half_turn(const VECTOR& v) { return {-v.vx, v.vy, -v.vz, 0}; }
VECTOR quarter(const VECTOR& v) { return {-v.vz, v.vy, v.vx, 0}; }
VECTOR three_quarters(const VECTOR& v) { return {v.vz, v.vy, -v.vx, 0}; }

// Collects one figure's packets: each one is taken at the cursor and linked into the ordering
// table at its depth. A builder returns the final cursor, so that the next figure writes behind
// this one.
struct Figure {
    OT_TYPE* ot;
    std::uint8_t* cursor;

    void quad(const FieldScreenPoint (&p)[4], const Rgb (&c)[4], std::int32_t depth) {
        auto* q = field_take_packet<POLY_G4>(cursor);
        SetPolyG4(q);
        // Sets the semi-transparency bit of the primitive; how it blends comes from the draw mode
        // in force when it is drawn.
        q->code |= 2;
        q->r0 = static_cast<u_char>(c[0].r), q->g0 = static_cast<u_char>(c[0].g), q->b0 = static_cast<u_char>(c[0].b);
        q->r1 = static_cast<u_char>(c[1].r), q->g1 = static_cast<u_char>(c[1].g), q->b1 = static_cast<u_char>(c[1].b);
        q->r2 = static_cast<u_char>(c[2].r), q->g2 = static_cast<u_char>(c[2].g), q->b2 = static_cast<u_char>(c[2].b);
        q->r3 = static_cast<u_char>(c[3].r), q->g3 = static_cast<u_char>(c[3].g), q->b3 = static_cast<u_char>(c[3].b);
        q->x0 = p[0].x, q->y0 = p[0].y, q->x1 = p[1].x, q->y1 = p[1].y;
        q->x2 = p[2].x, q->y2 = p[2].y, q->x3 = p[3].x, q->y3 = p[3].y;
        AddPrim(&ot[field_depth_entry(depth)], q);
    }

    // Call this after the quads it serves. AddPrim links at the head of an entry, so the packet
    // added last is processed first and the mode is set before those quads are drawn.
    void draw_mode(std::int32_t depth) {
        auto* mode = field_take_packet<DR_TPAGE>(cursor);
        *mode = DR_TPAGE{};
        // One command word follows the packet's tag.
        mode->len = 1;
        mode->code[0] = k_additive_mode;
        AddPrim(&ot[field_depth_entry(depth)], mode);
    }

    // A band of quads whose corners 0 and 2 are black and 1 and 3 take `colour`.
    void band_quad(const FieldScreenPoint& a0, const FieldScreenPoint& a1, const FieldScreenPoint& b0,
                   const FieldScreenPoint& b1, Rgb colour, std::int32_t depth) {
        quad({a0, a1, b0, b1}, {k_black, colour, k_black, colour}, depth);
    }
};

// Corners P + a0, P + a1, P + b0, P + b1 with only the first two lit.
void wedge(Figure& f, const VECTOR& p, const VECTOR& a0, const VECTOR& a1, const VECTOR& b0, const VECTOR& b1, Rgb c0,
           Rgb c1, std::int32_t depth) {
    f.quad({screen(plus(p, a0)), screen(plus(p, a1)), screen(plus(p, b0)), screen(plus(p, b1))}, {c0, c1, k_black, k_black},
           depth);
}

// The offset of length d along the spiral's matrix, mirrored unless the actor faces right.
VECTOR spiral_offset(MATRIX& m, std::int32_t d, std::int32_t facing) {
    // Lengths here are whole pixels and fit 16 bits; the result is scaled to 1/256 pixel after the
    // turn.
    SVECTOR in{static_cast<std::int16_t>(d), 0, 0, 0};
    VECTOR out{};
    ApplyMatrix(&m, &in, &out);
    const std::int32_t x = out.vx * 256;
    return {(facing & 0x80) ? x : -x, out.vy * 256, out.vz * 256, 0};
}

}  // namespace

std::uint8_t* field_build_effect_dome(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t radius) {
    Figure f{ordering_table, packet};
    const VECTOR p = *position;
    const std::int32_t a = g_field_effect_angle;
    // The second matrix is 384 units, about 34 degrees, ahead. Every face runs from a lit edge on
    // the first to a black edge on the second, which gives the dome its fading trail.
    MATRIX m0 = about_y(a), m1 = about_y(a + 384);
    const VECTOR o{};
    const VECTOR A = turned(m0, 256 * radius, 0), B = turned(m1, 256 * radius, 0);

    // Passing the centre for corners 1 and 3 folds the quad into a triangle on the ground. In
    // these four calls the outer corner's shade is 160 minus its own z offset in pixels, so the
    // sign and axis change with each quarter turn.
    wedge(f, p, A, o, B, o, blue(160 - (A.vz >> 8)), green(160), p.vz);
    wedge(f, p, half_turn(A), o, half_turn(B), o, green(160 + (A.vz >> 8)), green(160), p.vz);
    wedge(f, p, quarter(A), o, quarter(B), o, green(160 - (A.vx >> 8)), green(160), p.vz);
    wedge(f, p, three_quarters(A), o, three_quarters(B), o, green(160 + (A.vx >> 8)), green(160), p.vz);
    f.draw_mode(p.vz + A.vz);

    // Two half circles standing over the centre, a quarter turn apart.
    VECTOR a_prev = A, b_prev = B;
    for (std::int32_t k = 1; k <= 8; ++k) {
        const std::int32_t angle = 256 * k;
        // A sine of 4096 shifted by 4 is 256, or one pixel per unit of radius. With radius 64 and
        // k = 4, vx is 0 and vy is -16384: 64 pixels above the centre, as up is negative.
        const std::int32_t vx = (rcos(angle) >> 4) * radius, vy = -((rsin(angle) >> 4) * radius);
        const VECTOR a_next = turned(m0, vx, vy), b_next = turned(m1, vx, vy);
        const Rgb c0 = blue(160 - (a_prev.vz >> 8)), c1 = blue(160 - (a_next.vz >> 8));
        const std::int32_t depth = p.vz + a_prev.vz;
        wedge(f, p, a_prev, a_next, b_prev, b_next, c0, c1, depth);
        f.draw_mode(depth);
        wedge(f, p, quarter(a_prev), quarter(a_next), quarter(b_prev), quarter(b_next), c0, c1, depth);
        f.draw_mode(depth);
        // This step's far edges become the next step's near ones. A and B are the arc's points at
        // angle 0, so the chain begins on the ground without a gap.
        a_prev = a_next, b_prev = b_next;
    }
    return f.cursor;
}

std::uint8_t* field_build_effect_strips(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t radius) {
    Figure f{ordering_table, packet};
    const VECTOR p = *position;
    const std::int32_t a = g_field_effect_angle;
    // The arches have half the radius, so their inner feet stay 64 pixels from the centre while
    // the outer ones move out: radius 64 puts the feet at 64 and 128.
    const std::int32_t ring = (radius >> 1) + 64;
    for (std::int32_t i = 0; i < 4; ++i) {
        const std::int32_t b = 1024 * i;
        // c1 and c2 are the centres of an arch's lit and black edges, 256 units (22.5 degrees)
        // apart on the ring. The phase is subtracted here but added in the matrix, because a turn
        // about y carries +x towards -z; this way ring and arches turn together.
        const VECTOR c1{p.vx + (rcos(b - a) >> 4) * ring, p.vy, p.vz + (rsin(b - a) >> 4) * ring, 0};
        const VECTOR c2{p.vx + (rcos(b - 256 - a) >> 4) * ring, p.vy, p.vz + (rsin(b - 256 - a) >> 4) * ring, 0};
        MATRIX m = about_y(b + a);
        const VECTOR q0 = turned(m, 128 * radius, 0), q8 = turned(m, -128 * radius, 0);
        const std::int32_t floor_depth = c1.vz + q0.vz;
        f.quad({screen(plus(c1, q0)), screen(plus(c1, q8)), screen(plus(c2, q0)), screen(plus(c2, q8))},
               {green(160 - (q0.vz >> 8)), green(160 - (q8.vz >> 8)), k_black, k_black}, floor_depth);
        f.draw_mode(floor_depth);
        VECTOR prev = q0;
        for (std::int32_t k = 1; k <= 8; ++k) {
            const std::int32_t angle = 256 * k;
            const VECTOR next = turned(m, ((rcos(angle) >> 4) * radius) >> 1, (-((rsin(angle) >> 4) * radius)) >> 1);
            const std::int32_t depth = c1.vz + prev.vz;
            f.quad({screen(plus(c1, prev)), screen(plus(c1, next)), screen(plus(c2, prev)), screen(plus(c2, next))},
                   {blue(160 - (prev.vz >> 8)), blue(160 - (next.vz >> 8)), k_black, k_black}, depth);
            // Quads of one arch can fall into different depth entries, so each gets a mode of its
            // own.
            f.draw_mode(depth);
            prev = next;
        }
    }
    return f.cursor;
}

std::uint8_t* field_build_effect_spiral(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t tilt,
                                        std::int32_t facing) {
    Figure f{ordering_table, packet};
    const VECTOR p = *position;
    std::int32_t length = g_field_effect_angle;
    for (std::int32_t j = 0; j < 4; ++j) {
        // The arms lie 80 apart within a range of 320: a phase of 60 gives lengths 60, 140, 220
        // and 300.
        if (j > 0) length = length + 80 < 320 ? length + 80 : length - 240;
        MATRIX m{};
        // The matrix starts from identity for every arm, since the turns about x below accumulate
        // in it. The tilt has to come first: turning the tilted edge about x is what sweeps out
        // the cone.
        m.m[0][0] = m.m[1][1] = m.m[2][2] = 4096;
        RotMatrixY(tilt, &m);
        const FieldScreenPoint s0 = screen(plus(p, spiral_offset(m, length, facing)));
        const FieldScreenPoint s1 = screen(plus(p, spiral_offset(m, length + 20, facing)));
        FieldScreenPoint e0 = s0, e1 = s1;
        for (std::int32_t k = 0; k < 8; ++k) {
            RotMatrixX(-256, &m);
            // The arm lengthens by 1/32 per step up to a quarter more: length 160 gives 165 at the
            // first step and 200 at the last.
            const std::int32_t d = ((length * (k + 1)) >> 5) + length;
            const FieldScreenPoint n0 = screen(plus(p, spiral_offset(m, d, facing)));
            const FieldScreenPoint n1 = screen(plus(p, spiral_offset(m, d + 20, facing)));
            f.band_quad(e0, e1, n0, n1, blue(160), p.vz);
            e0 = n0, e1 = n1;
        }
        // Eight steps make half a turn; this quad joins the last edge back to the first and closes
        // the shape.
        f.band_quad(e0, e1, s0, s1, green(160), p.vz);
    }
    // All quads above share one depth, so a single mode added last covers them.
    f.draw_mode(p.vz);
    return f.cursor;
}

std::uint8_t* field_build_effect_curves(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t extent,
                                        std::int32_t forward) {
    Figure f{ordering_table, packet};
    const VECTOR p = *position;
    const std::int32_t sign = forward != 0 ? 1 : -1;
    // Bands lie 40 pixels apart (10240 units), so the offset repeats every 40 phase units. When it
    // returns to 0, a new band appears at the centre and the older ones take the next places.
    std::int32_t o = (g_field_effect_angle % 40) * 256;
    for (std::int32_t i = 0; i < 4; ++i) {
        // A z offset of 8192 is the half circle's point at angle 0, 32 pixels from the centre
        // line.
        const FieldScreenPoint s0 = field_screen_point(p.vx + sign * o, p.vy, p.vz + 8192);
        const FieldScreenPoint s1 = field_screen_point(p.vx + sign * (o + 5120), p.vy, p.vz + 8192);
        FieldScreenPoint e0 = s0, e1 = s1;
        // A half circle of 32 pixels over the ground, one pixel sideways per step, 20 pixels wide.
        for (std::int32_t k = 1; k <= 8; ++k) {
            const std::int32_t t = 256 * k;
            const std::int32_t y = p.vy - 2 * rsin(t), z = p.vz + 2 * rcos(t);
            const FieldScreenPoint n0 = field_screen_point(p.vx + sign * (o + t), y, z);
            const FieldScreenPoint n1 = field_screen_point(p.vx + sign * (o + 5120 + t), y, z);
            f.band_quad(e0, e1, n0, n1, blue(160), p.vz);
            e0 = n0, e1 = n1;
        }
        f.band_quad(e0, e1, s0, s1, green(160), p.vz);
        o += 10240;
        // Tested after drawing, so at least one band appears. At phase 0 an extent of 100 gives
        // bands at 0, 40 and 80; the loop stops at four for larger ones.
        if (o >= extent * 256) break;
    }
    f.draw_mode(p.vz);
    return f.cursor;
}
