// A ring, a fan, a bolt, a ribbon and a lit mesh drawn by the effect pass on the real device, against
// their golden image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "field_effect_fixture.h"
#include "gpu/gpu_scene.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_effect_kinds.h"
#include "overlays/field/ui/field_player_icons.h"

namespace {

using namespace gpu_test;
using effect_fakes::EffectSlot;

// Built from the source directory given at compile time, so the test finds its image from whatever
// directory it is run in.
const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/field_effects.sovv";
constexpr std::int32_t px = 256;
// These constants share one type but belong in different fields: k_flip_up in track_flags,
// k_additive in behavior_flags and k_from_target in color_position. The compiler will not notice a
// mix-up.
constexpr std::uint32_t k_flip_up = 1u << 17;     // the x-y plane faces the screen
constexpr std::uint32_t k_additive = 1u << 22;
constexpr std::uint32_t k_from_target = 1u << 24;  // position source 1

// A pyramid of four flat sides and its base, wound outward.
struct Pyramid {
    // No vertices are shared: face f owns entries 3f to 3f + 2, which is why five triangles need
    // 15. The offsets stay zero.
    SVECTOR vertices[15]{};
    SVECTOR normals[5]{};
    SVECTOR offsets[5]{};
    FieldMeshFace faces[5]{};
    Pyramid() {
        const SVECTOR apex{0, -18, 0, 0};
        // Negative y is up, so the apex at -18 stands above a base at 8.
        const SVECTOR base[4] = {{-14, 8, -14, 0}, {14, 8, -14, 0}, {14, 8, 14, 0}, {-14, 8, 14, 0}};
        const SVECTOR tris[5][3] = {{apex, base[1], base[0]}, {apex, base[2], base[1]}, {apex, base[3], base[2]},
                                    {apex, base[0], base[3]}, {base[0], base[1], base[2]}};
        for (int f = 0; f < 5; ++f) {
            for (int k = 0; k < 3; ++k) vertices[3 * f + k] = tris[f][k];
            const double ax = tris[f][1].vx - tris[f][0].vx, ay = tris[f][1].vy - tris[f][0].vy,
                         az = tris[f][1].vz - tris[f][0].vz;
            const double bx = tris[f][2].vx - tris[f][0].vx, by = tris[f][2].vy - tris[f][0].vy,
                         bz = tris[f][2].vz - tris[f][0].vz;
            // The normal is the cross product of the two edges leaving the first corner, brought
            // to length 4096, which is 1.0. For the first side it is (0, 392, 728) with a length
            // near 826.8, stored as (0, 1941, 3606). Swapping two corners of a triangle would flip
            // its normal and change the shading.
            double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            normals[f] = SVECTOR{static_cast<short>(nx / len * 4096), static_cast<short>(ny / len * 4096),
                                 static_cast<short>(nz / len * 4096), 0};
            faces[f].kind = 1 << 1;  // flat
            faces[f].texture[0] = 0x8080;
            faces[f].texture[1] = 0x0080;
        }
    }
};

void upload_ribbon_texture(void) {
    std::uint16_t palette[16];
    // Entry 0 stays 0, which the hardware treats as transparent in a texture. The row at (80, 492)
    // is the one the ribbon's packets name as their palette.
    for (int i = 0; i < 16; ++i) palette[i] = i == 0 ? 0 : Rgb5(31 - i, 8 + i, 31);
    Write(80, 492, 16, 1, palette);
    std::uint16_t texels[4 * 16];
    for (int v = 0; v < 16; ++v)
        for (int w = 0; w < 4; ++w) {
            std::uint16_t word = 0;
            // Each 16-bit word packs four 4-bit texels, the leftmost in the low bits, so the first
            // word of row 0 is 0x4321. The remainder by 15 plus one keeps the indices in 1 to 15,
            // so no texel is transparent, and adding v shifts the pattern by one on each row.
            for (int n = 0; n < 4; ++n) word = static_cast<std::uint16_t>(word | (((4 * w + n + v) % 15 + 1) << (4 * n)));
            texels[4 * v + w] = word;
        }
    Write(448, 0, 4, 16, texels);
    // With the flags at zero, each frame uses the first corner set without a swap. Both sets hold
    // the same corners anyway: u in the low byte and v in the high byte, from 0 to 15.
    std::memset(g_field_ribbon_frame_flags, 0, sizeof g_field_ribbon_frame_flags);
    const std::uint16_t corners[8] = {0x0000, 0x000F, 0x0F00, 0x0F0F, 0x0000, 0x000F, 0x0F00, 0x0F0F};
    std::memcpy(g_field_ribbon_uv_corners, corners, sizeof corners);
}

// Places a record in pixels from the screen centre, with every record at the same z. The reference
// lets the caller fill in the fields that only its kind uses.
FieldMotionRecord& place(EffectSlot& fx, int index, int part, std::uint8_t state, int x, int y) {
    FieldMotionRecord& r = fx.record(index, part, 0);
    r.state = state;
    r.x = x * px;
    r.y = y * px;
    r.z = 4 * px;
    return r;
}

void tint(FieldObjectPart& p, int r, int g, int b) {
    p.tint_red = static_cast<std::uint8_t>(r);
    p.tint_green = static_cast<std::uint8_t>(g);
    p.tint_blue = static_cast<std::uint8_t>(b);
}

Image draw_effects(void) {
    // Both the device and the batch state are reset and the area is cleared before anything is
    // drawn, so the image does not depend on tests that ran earlier. The texture lies outside the
    // cleared area.
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 240, 16, 16, 40);
    upload_ribbon_texture();

    EffectSlot fx;
    Pyramid pyramid;
    // The slot and the globals below are given the addresses of these locals, so the arrays have
    // to live in this function until field_render_effects has run.
    FieldMeshResource meshes[3]{};
    meshes[0].face_count = 5;
    meshes[0].vertices = pyramid.vertices;
    meshes[0].normals = pyramid.normals;
    meshes[0].offsets = pyramid.offsets;
    meshes[0].faces = pyramid.faces;
    fx.slot->meshes = meshes;
    FieldParameterCurve curves[16]{};
    std::uint16_t segments[4]{};
    fx.slot->curves = curves;
    fx.slot->curve_segments = segments;
    // Room for 768 vertices: two screen coordinates each here, and one depth and one normal each
    // in the next two arrays.
    std::int16_t screen[1536];
    std::int32_t depth[768];
    SVECTOR turned[768];
    g_field_mesh_screen_vertices = screen;
    g_field_mesh_depth_offsets = depth;
    g_field_mesh_transformed_normals = turned;
    fx.slot->targets[0] = 5;
    // The bolt and the ribbon both end at this actor, 20 pixels left of the centre and 90 below
    // it.
    g_field_actors[5].x = -20 * px;
    g_field_actors[5].y = 90 * px;
    // Common defaults for the parts. The loop has to come first, because the ribbon and the mesh
    // replace some of these values afterwards.
    for (FieldObjectPart& p : fx.parts) {
        p.appearance = 64u << 16;
        p.scale_y = 64;
        p.rotation_extent = 8u << 24;
        p.effect_flags = 8 | (8 << 8);
    }

    FieldObjectPart& ring = fx.parts[0];
    ring.track_flags = k_flip_up;
    ring.behavior_flags = k_additive;
    tint(ring, 255, 180, 60);
    FieldMotionRecord& glow = place(fx, 0, 0, 250, -100, 0);
    glow.animation_active = 150;
    glow.flags |= field_effect_semitransparent;

    FieldObjectPart& fan = fx.parts[1];
    fan.track_flags = k_flip_up;
    // The number of segments in the fan.
    fan.effect_animation_active = 6;
    tint(fan, 80, 170, 255);
    place(fx, 1, 1, 251, 10, -60);

    FieldObjectPart& bolt = fx.parts[2];
    bolt.track_flags = (3u << 26) | (3u << 6);  // arcs, with a steady spin
    bolt.behavior_flags = 0x80 | (2u << 28);
    tint(bolt, 255, 255, 120);
    FieldMotionRecord& b = place(fx, 2, 2, 246, -140, 40);
    // The bolt is drawn as eight line pieces from its own place to the target.
    b.animation_active = 8;
    b.color_position = k_from_target;

    FieldObjectPart& ribbon = fx.parts[3];
    ribbon.scale_y = 5;
    tint(ribbon, 128, 128, 128);
    FieldMotionRecord& rb = place(fx, 3, 3, 6, 30, 70);
    rb.animation_active = 6;
    rb.color_position = k_from_target;

    FieldObjectPart& mesh = fx.parts[4];
    // Replaces the 8 from the loop with the index of the lighting part.
    mesh.rotation_extent = 5u << 24;  // lit by the record of part 5
    mesh.appearance = 128u << 16;
    mesh.scale_y = 128;
    tint(mesh, 50, 40, 90);
    place(fx, 4, 4, 249, 100, -30);
    FieldObjectPart& light = fx.parts[5];
    tint(light, 255, 230, 200);
    // State 7 draws nothing itself. The record is there only so that its heading and pitch can
    // give the direction of the light.
    FieldMotionRecord& l = place(fx, 5, 5, 7, 0, 0);
    l.heading = 300;
    l.pitch = 3500;

    auto half = std::make_unique<FieldRenderHalf>();
    // The table must be linked and the cursor set to the start of the arena before the pass writes
    // packets. ClearOTagR links the entries from last to first, so drawing starts at the last
    // entry.
    ClearOTagR(half->ordering_table, field_ordering_table_entries);
    half->primitive_cursor = half->primitive_arena;
    field_render_effects(half.get());
    return DrawOrderingTable(&half->ordering_table[field_ordering_table_entries - 1], 0, 224);
}

class FieldEffectGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so nothing is drawn on a
        // device that did not start.
        ASSERT_TRUE(InitPlatform());
        // At internal resolution 1 the picture has the console's own pixel count, which a
        // comparison with a stored image depends on.
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(FieldEffectGoldenTest, RingFanBoltRibbonAndLitMeshMatchTheirGoldenImage) {
    const Image image = draw_effects();
    // Naming a file in SOV_GPU_DUMP saves the picture before the checks run, so it can be looked
    // at when they fail.
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    // The clear colour (16, 16, 40) in 5 bits per channel: each value divided by 8.
    const std::uint16_t background = Rgb5(2, 2, 5);
    // Each effect covers its own corner of the screen.
    auto painted = [&](int x0, int y0, int x1, int y1) {
        // Counts the pixels that differ from the background, with x1 and y1 themselves left out.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += image.At(x, y) != background;
        return n;
    };
    // These counts tell which effect went missing when the golden comparison fails. They are low
    // bounds, since the window for the ring alone holds 6400 pixels. EXPECT is used so that the
    // comparison still runs after one of them fails.
    EXPECT_GT(painted(20, 72, 100, 152), 1000);  // the ring around (60, 110)
    EXPECT_GT(painted(130, 20, 210, 90), 1000);  // the fan around (170, 50)
    EXPECT_GT(painted(220, 50, 290, 100), 300);  // the mesh around (260, 80)
    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
