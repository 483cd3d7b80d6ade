#pragma once
// Graphics library (SDK names).

int SetGraphDebug(int level);

#include <sys/types.h>

// Polygon primitives laid out for 64-bit hosts: a 64-bit next pointer and a 64-bit word count, then
// the packed 32-bit command words (colour and code first).
struct POLY_F3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    short x1, y1;
    short x2, y2;
};

struct POLY_F4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    short x1, y1;
    short x2, y2;
    short x3, y3;
};

struct POLY_FT3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    short x2, y2;
    u_char u2, v2;
    u_short pad1;
};

struct POLY_FT4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    short x2, y2;
    u_char u2, v2;
    u_short pad1;
    short x3, y3;
    u_char u3, v3;
    u_short pad2;
};

struct POLY_G3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, pad1;
    short x1, y1;
    u_char r2, g2, b2, pad2;
    short x2, y2;
};

struct POLY_G4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, pad1;
    short x1, y1;
    u_char r2, g2, b2, pad2;
    short x2, y2;
    u_char r3, g3, b3, pad3;
    short x3, y3;
};

struct POLY_GT3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    u_char r1, g1, b1, p1;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    u_char r2, g2, b2, p2;
    short x2, y2;
    u_char u2, v2;
    u_short pad2;
};

struct POLY_GT4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    u_char r1, g1, b1, p1;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    u_char r2, g2, b2, p2;
    short x2, y2;
    u_char u2, v2;
    u_short pad2;
    u_char r3, g3, b3, p3;
    short x3, y3;
    u_char u3, v3;
    u_short pad3;
};

static_assert(sizeof(POLY_F3) == 16 + 4 * 4, "POLY_F3 native size");
static_assert(sizeof(POLY_G3) == 40, "POLY_G3 native size");
static_assert(sizeof(POLY_G4) == 48, "POLY_G4 native size");
static_assert(sizeof(POLY_FT4) == 56, "POLY_FT4 native size (padded to 8)");
static_assert(sizeof(POLY_GT4) == 16 + 4 * 12, "POLY_GT4 native size");
