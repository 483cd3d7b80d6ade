// Drawing the artifact ring: its slide in and out, the ring model and the artifacts on it with
// their shadows.
#include "libgte.h"
#include "overlays/wmap/wmap_artifact_carousel.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"

namespace {

// One step moves x and y together by 6. Starting from x = 100, eight steps reach 148, which is
// past 147, so the next call finds the ring out of sight; eight steps back land on 100 exactly.
// Changing the step or either limit alone can make the ring rest at a different x after a slide.
constexpr std::int32_t k_slide_step = 6;
constexpr std::int32_t k_slid_out = 147;
constexpr std::int32_t k_slid_in = 100;
// Ordering-table entries are drawn from the highest to the lowest, so the ring (30) comes first,
// the shadows (29) fall on it and the artifacts (11) cover both.
constexpr std::int32_t k_ring_depth = 30;
constexpr std::int32_t k_artifact_depth = 11;
constexpr std::int32_t k_shadow_depth = 29;
constexpr std::int32_t k_ring_page = 27;
constexpr std::int32_t k_artifact_page = 174;
constexpr std::int32_t k_shadow_shift = 10;

struct ScreenPoint {
    std::int32_t x, y;
};

// Uses whatever rotation and translation the GTE holds at the moment, so the caller must have set
// both matrices. The result packs x in the low half and y in the high half, both signed:
// 0x0010FFF0 gives x = -16, y = 16.
ScreenPoint project(const SVECTOR& v) {
    SVECTOR point = v;
    sdk_long sxy = 0, p = 0, flag = 0;
    RotTransPers(&point, &sxy, &p, &flag);
    return {static_cast<std::int16_t>(sxy & 0xFFFF), static_cast<std::int16_t>(static_cast<std::uint32_t>(sxy) >> 16)};
}

// False once the ring has slid out of sight or is hidden.
bool slide(void) {
    VECTOR& t = g_wmap_carousel_translation;
    switch (g_wmap_carousel_mode) {
    case WMAP_CAROUSEL_SLIDE_OUT:
        // The mode stays at SLIDE_OUT after the ring has left, so this test keeps returning false
        // until other code changes the mode.
        if (t.vx > k_slid_out) return false;
        t.vx += k_slide_step, t.vy += k_slide_step;
        return true;
    case WMAP_CAROUSEL_SLIDE_IN:
        if (t.vx <= k_slid_in) {
            // The frame that finds the ring at rest only changes the mode; the ring is still drawn
            // in it.
            g_wmap_carousel_mode = WMAP_CAROUSEL_VISIBLE;
        } else {
            t.vx -= k_slide_step, t.vy -= k_slide_step;
        }
        return true;
    case WMAP_CAROUSEL_HIDDEN: return false;
    default: return true;
    }
}

bool is_vertex(std::int16_t index) { return index >= 0 && index < wmap_carousel_vertex_count; }

void draw_ring(void) {
    for (int f = 0; f < wmap_carousel_face_count; ++f) {
        const std::int16_t* face = g_wmap_carousel_faces[f];
        // A face that names a vertex outside the 128 entries is skipped whole, before the index
        // can reach the vertex array.
        if (!is_vertex(face[0]) || !is_vertex(face[1]) || !is_vertex(face[2])) continue;
        const ScreenPoint a = project(g_wmap_carousel_vertices[face[0]]);
        const ScreenPoint b = project(g_wmap_carousel_vertices[face[1]]);
        const ScreenPoint c = project(g_wmap_carousel_vertices[face[2]]);
        // Twice the signed area of the projected triangle; only a positive one, clockwise on a
        // screen whose y grows downwards, is drawn. For (0,0), (10,0), (0,10) the sum is 100. Zero
        // means an edge-on or collapsed face. The terms are 64-bit because six products of 16-bit
        // values can exceed 32 bits.
        const std::int64_t clip = std::int64_t(a.x) * b.y + std::int64_t(b.x) * c.y + std::int64_t(c.x) * a.y -
                                  std::int64_t(a.x) * c.y - std::int64_t(b.x) * a.y - std::int64_t(c.x) * b.y;
        if (clip <= 0) continue;
        const std::uint16_t* tex = g_wmap_carousel_textures[f];
        POLY_FT3 tri{};
        // Length in words without the tag: the 32-byte packet has 4 bytes of tag and 28 of data,
        // which is 7 words.
        tri.len = 7;
        tri.r0 = tri.g0 = tri.b0 = 0x80;
        tri.code = 0x24;
        tri.x0 = static_cast<short>(a.x), tri.y0 = static_cast<short>(a.y);
        tri.x1 = static_cast<short>(b.x), tri.y1 = static_cast<short>(b.y);
        tri.x2 = static_cast<short>(c.x), tri.y2 = static_cast<short>(c.y);
        tri.clut = tex[WMAP_TEXTURE_CLUT];
        tri.tpage = k_ring_page;
        tri.u0 = static_cast<u_char>(tex[WMAP_TEXTURE_U0]), tri.v0 = static_cast<u_char>(tex[WMAP_TEXTURE_V0]);
        tri.u1 = static_cast<u_char>(tex[WMAP_TEXTURE_U1]), tri.v1 = static_cast<u_char>(tex[WMAP_TEXTURE_V1]);
        tri.u2 = static_cast<u_char>(tex[WMAP_TEXTURE_U2]), tri.v2 = static_cast<u_char>(tex[WMAP_TEXTURE_V2]);
        wmap_add_packet(k_ring_depth, &tri, sizeof tri, 32);
    }
}

void draw_artifact(std::int32_t slot) {
    const std::int32_t artifact = g_wmap_carousel_artifacts[slot];
    // A negative entry, or one past the 64 pictures, leaves its slot empty.
    if (artifact < 0 || artifact >= 64) return;
    const WmapArtifactImage& image = g_wmap_artifact_images[artifact];
    const ScreenPoint at = project(SVECTOR{g_wmap_artifact_positions[slot][0], 0, g_wmap_artifact_positions[slot][1], 0});
    SPRT sprite{};
    sprite.len = 4;
    sprite.r0 = sprite.g0 = sprite.b0 = 0x80;
    sprite.code = 0x66;
    // The offset is stored unsigned, but the cast back to 16 bits makes large values act as
    // negative ones: 100 + 0xFFF6 becomes 90.
    sprite.x0 = static_cast<short>(at.x + image.carousel_x);
    sprite.y0 = static_cast<short>(at.y + image.carousel_y);
    sprite.u0 = image.u, sprite.v0 = image.v;
    sprite.clut = 0x7FEC;
    sprite.w = static_cast<short>(image.width), sprite.h = static_cast<short>(image.height);
    wmap_add_packet(k_artifact_depth, &sprite, sizeof sprite, 20);
    if (!g_wmap_artifact_shadows_enabled) return;
    POLY_FT4 shadow{};
    shadow.len = 9;
    shadow.r0 = shadow.g0 = shadow.b0 = 0x40;
    shadow.code = 0x2E;
    const std::int32_t x = at.x + image.shadow_x, y = at.y + image.shadow_y;
    shadow.x0 = static_cast<short>(x), shadow.y0 = static_cast<short>(y);
    shadow.x1 = static_cast<short>(x + image.width), shadow.y1 = static_cast<short>(y);
    // Both lower corners move 10 pixels right, which slants the copy of the picture into a cast
    // shadow.
    shadow.x2 = static_cast<short>(x + k_shadow_shift), shadow.y2 = static_cast<short>(y + image.height);
    shadow.x3 = static_cast<short>(x + image.width + k_shadow_shift), shadow.y3 = static_cast<short>(y + image.height);
    shadow.u0 = shadow.u2 = image.u, shadow.u1 = shadow.u3 = static_cast<u_char>(image.u + image.width);
    shadow.v0 = shadow.v1 = image.v, shadow.v2 = shadow.v3 = static_cast<u_char>(image.v + image.height);
    shadow.clut = 0x7FC0;
    shadow.tpage = k_artifact_page;
    wmap_add_packet(k_shadow_depth, &shadow, sizeof shadow, 40);
}

}  // namespace

void wmap_draw_artifact_carousel(void) {
    if (!slide()) return;
    MATRIX transform{};
    // The matrices must be loaded before any drawing below, since the ring's vertices and the
    // slots' positions are both projected through them.
    RotMatrix(&g_wmap_carousel_rotation, &transform);
    TransMatrix(&transform, &g_wmap_carousel_translation);
    SetRotMatrix(&transform);
    SetTransMatrix(&transform);
    draw_ring();
    // 48 frames over 12 slots make 4 frames per slot. At frame 8, first is 2, and the loop visits
    // slots 1, 0, 11 and so on down to 2, so the slot the ring has turned to is added last.
    const std::int32_t first = g_wmap_carousel_frame / 4;
    for (std::int32_t i = first + wmap_carousel_slots; i > first; --i) draw_artifact((i + 11) % wmap_carousel_slots);
    wmap_queue_texture_page(k_artifact_page, k_shadow_depth);
    // A sprite packet has no texture-page field, unlike the shadow's quad, so the artifacts' entry
    // needs its page set by a separate packet.
    wmap_queue_texture_page(k_artifact_page, k_artifact_depth);
}
