// Lighting and colour commands: normals through the light and colour matrices, base colours,
// depth-cue fades toward the far colour, and pushes into the colour FIFO.
#include "gte_internal.h"

namespace ruze_gte {

namespace {

// Gives mat_vec the nine matrix elements as one flat run of shorts.
const short* elements(const MATRIX& m) { return &m.m[0][0]; }

// The light values in IR1-3 are passed by value, so mat_vec may overwrite those registers with the
// result. The translation is l1's, the background colour, because l2's own holds the far colour.
void colour_only(bool sf, bool lm) {
    mat_vec(sf, lm, elements(g_gte.l2), g_gte.ir1, g_gte.ir2, g_gte.ir3, g_gte.l1.t[0], g_gte.l1.t[1],
            g_gte.l1.t[2]);
}

// Light stage then colour stage; the flags of both stay.
void light(const SVECTOR& n, bool sf, bool lm) {
    // The translation is zero here because l1.t holds the background colour, which belongs to the
    // second stage.
    mat_vec(sf, lm, elements(g_gte.l1), n.vx, n.vy, n.vz, 0, 0, 0);
    colour_only(sf, lm);
}

// One colour at the scale channel × 65536. A channel of 128 with IR 4096 gives 128 × 4096 × 16 =
// 8388608, and sf = 1 brings that to 2048.
struct Base {
    std::int32_t b[3];
};

// b_i = (channel × IRi) × 16.
Base base_from_rgbc_ir() {
    return {{static_cast<std::int32_t>(g_gte.rgbc.r) * g_gte.ir1 * 16,
             static_cast<std::int32_t>(g_gte.rgbc.g) * g_gte.ir2 * 16,
             static_cast<std::int32_t>(g_gte.rgbc.b) * g_gte.ir3 * 16}};
}

void direct_colour(const Base& base, bool sf, bool lm) {
    const int shift = sf ? 12 : 0;
    set_mac_ir(base.b[0] >> shift, base.b[1] >> shift, base.b[2] >> shift, lm);
    push_color();
}

// Fade toward the far colour by IR0, then the push.
void fade(const Base& base, bool sf, bool lm) {
    const int shift = sf ? 12 : 0;
    std::int32_t mac[3];
    for (int i = 0; i < 3; ++i) {
        // Done in 64 bits because a far colour times 4096 can need 44 bits. The check only raises
        // flags, and the cast below keeps the low 32 bits.
        const std::int64_t diff = std::int64_t{g_gte.l2.t[i]} * 4096 - base.b[i];
        check_mac44(i, diff);
        auto t = static_cast<std::int32_t>(diff >> shift);
        // This clamp is signed whatever lm says; lm counts only in the final set_mac_ir.
        if (t < -0x8000) {
            g_gte.flag |= kFlagIr[i];
            t = -0x8000;
        } else if (t > 0x7FFF) {
            g_gte.flag |= kFlagIr[i];
            t = 0x7FFF;
        }
        // Unsigned addition makes an overflow wrap. With base 8388608, far colour 4080, IR0 2048
        // and sf = 1, t is 2032, the sum 12550144 and MAC 3064, halfway between 2048 and 4080.
        const auto sum = static_cast<std::uint32_t>(base.b[i]) +
                         static_cast<std::uint32_t>(std::int32_t{g_gte.ir0} * t);
        mac[i] = static_cast<std::int32_t>(sum) >> shift;
    }
    set_mac_ir(mac[0], mac[1], mac[2], lm);
    push_color();
}

const SVECTOR& vertex(int k) { return k == 0 ? g_gte.v0 : k == 1 ? g_gte.v1 : g_gte.v2; }

}  // namespace

void NCS(std::uint32_t cmd) {
    g_gte.flag = 0;
    light(g_gte.v0, cmd_sf(cmd), cmd_lm(cmd));
    push_color();
    finish_flag();
}

// FLAG is cleared once, so it ends up holding the flags of all three vertices.
void NCT(std::uint32_t cmd) {
    g_gte.flag = 0;
    for (int k = 0; k < 3; ++k) {
        light(vertex(k), cmd_sf(cmd), cmd_lm(cmd));
        push_color();
    }
    finish_flag();
}

void NCCS(std::uint32_t cmd) {
    g_gte.flag = 0;
    light(g_gte.v0, cmd_sf(cmd), cmd_lm(cmd));
    direct_colour(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

void NCCT(std::uint32_t cmd) {
    g_gte.flag = 0;
    for (int k = 0; k < 3; ++k) {
        // light must run first in each pass, since the base colour is built from the IR1-3 it
        // leaves.
        light(vertex(k), cmd_sf(cmd), cmd_lm(cmd));
        direct_colour(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    }
    finish_flag();
}

void NCDS(std::uint32_t cmd) {
    g_gte.flag = 0;
    light(g_gte.v0, cmd_sf(cmd), cmd_lm(cmd));
    fade(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

void NCDT(std::uint32_t cmd) {
    g_gte.flag = 0;
    for (int k = 0; k < 3; ++k) {
        light(vertex(k), cmd_sf(cmd), cmd_lm(cmd));
        fade(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    }
    finish_flag();
}

// Starts from light values already in IR1-3, with no normal involved.
void CC(std::uint32_t cmd) {
    g_gte.flag = 0;
    colour_only(cmd_sf(cmd), cmd_lm(cmd));
    direct_colour(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

void CDP(std::uint32_t cmd) {
    g_gte.flag = 0;
    colour_only(cmd_sf(cmd), cmd_lm(cmd));
    fade(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

void DPCS(std::uint32_t cmd) {
    g_gte.flag = 0;
    // A shift by 16 matches base_from_rgbc_ir with every IR at 4096.
    fade({{g_gte.rgbc.r << 16, g_gte.rgbc.g << 16, g_gte.rgbc.b << 16}}, cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

void DPCT(std::uint32_t cmd) {
    g_gte.flag = 0;
    // Each pass fades the oldest FIFO entry and pushes, so RGB0 walks through the three colours.
    for (int k = 0; k < 3; ++k) {
        // Copied before the fade, whose push moves the FIFO. The entry's code byte is not used.
        const std::uint32_t c = g_gte.rgb0;
        fade({{static_cast<std::int32_t>(c & 0xFF) << 16, static_cast<std::int32_t>((c >> 8) & 0xFF) << 16,
               static_cast<std::int32_t>((c >> 16) & 0xFF) << 16}},
             cmd_sf(cmd), cmd_lm(cmd));
    }
    finish_flag();
}

void DCPL(std::uint32_t cmd) {
    g_gte.flag = 0;
    fade(base_from_rgbc_ir(), cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

void INTPL(std::uint32_t cmd) {
    g_gte.flag = 0;
    // Multiplying by 4096 brings IR to the scale fade expects; with sf = 1, lm = 0 and IR0 = 0 the
    // values come back unchanged.
    fade({{g_gte.ir1 * 4096, g_gte.ir2 * 4096, g_gte.ir3 * 4096}}, cmd_sf(cmd), cmd_lm(cmd));
    finish_flag();
}

}  // namespace ruze_gte
