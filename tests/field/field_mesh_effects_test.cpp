// Mesh effects on the real field code: the part matrix, morphing, culling, the owner tag's page and
// palette, lighting without light records, refused meshes, and the texture and palette animations
// (uploads recorded by the stand-in below, which wins over the graphics layer's).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_effect_fixture.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_mesh_effects.h"

namespace {

// Keeps the pixel pointer, not a copy. That is enough to tell which frame was uploaded, but the
// pixels behind it may change later.
struct Upload {
    RECT rect;
    const void* pixels;
};
// A static inside the function exists from the first use on, so the list is ready whenever an
// upload arrives.
std::vector<Upload>& uploads(void) {
    static std::vector<Upload> u;
    return u;
}

}  // namespace

// Stands outside the unnamed namespace, because the field code can link to it only with external
// linkage. It reports success and sends nothing to video memory.
int sov_graphics_upload(RECT* area, const void* pixels) {
    uploads().push_back(Upload{*area, pixels});
    return 0;
}

namespace {

using effect_fakes::EffectSlot;

// 300 faces need 900 vertices, more than the 768 that the scene's work buffers hold.
constexpr int k_faces = 300;

// Faces do not share vertices: face i owns entries 3 * i to 3 * i + 2, next to one normal and one
// offset.
struct Mesh {
    SVECTOR vertices[3 * k_faces]{};
    SVECTOR normals[k_faces]{};
    SVECTOR offsets[k_faces]{};
    FieldMeshFace faces[k_faces]{};
};

// A complete effect with two filled meshes, its work buffers and an ordering table. It stores
// pointers into itself, so it must be neither copied nor moved after construction.
struct MeshScene {
    EffectSlot fx;
    FieldParameterCurve curves[16]{};
    std::uint16_t segments[4]{};
    Mesh mesh[2];
    FieldMeshResource meshes[3]{};
    std::vector<std::int16_t> screen = std::vector<std::int16_t>(1536);
    std::vector<std::int32_t> depth = std::vector<std::int32_t>(768);
    std::vector<SVECTOR> turned = std::vector<SVECTOR>(768);
    std::vector<std::uint8_t> arena = std::vector<std::uint8_t>(64 * 1024);
    OT_TYPE ot[4096]{};
    FieldMotionRecord* r;

    explicit MeshScene(int faces = 1) {
        fx.slot->curves = curves;
        fx.slot->curve_segments = segments;
        fx.slot->meshes = meshes;
        for (int m = 0; m < 2; ++m) {
            meshes[m].face_count = static_cast<std::uint16_t>(faces);
            meshes[m].vertices = mesh[m].vertices;
            meshes[m].normals = mesh[m].normals;
            meshes[m].offsets = mesh[m].offsets;
            meshes[m].faces = mesh[m].faces;
        }
        // These globals lead to the buffers of the scene built last. With two scenes alive, the
        // older one's buffers are no longer used, and after a scene ends the pointers must not be
        // used until the next is built.
        g_field_mesh_screen_vertices = screen.data();
        g_field_mesh_depth_offsets = depth.data();
        g_field_mesh_transformed_normals = turned.data();
        FieldObjectPart& p = fx.parts[0];
        // A scale of 64 is 1.0, or 4096 in the matrix, so the default part keeps its size.
        p.appearance = 64u << 16;
        p.scale_y = 64;
        p.rotation_extent = 8u << 24;
        p.effect_flags = 8 | (16 << 8);
        // Three different tints show in the checks whether channels were swapped or changed.
        p.tint_red = 100, p.tint_green = 60, p.tint_blue = 20;
        p.effect_kind = 249;
        r = &fx.record(0, 0, 0);
        r->state = 249;
        ClearOTag(ot, 4096);
        // The upload list outlives a test, so each new scene empties it.
        uploads().clear();
    }
    // Face i of mesh m with the given corners (front-facing when counter-clockwise on screen).
    void face(int m, int i, SVECTOR a, SVECTOR b, SVECTOR c) {
        mesh[m].vertices[3 * i] = a;
        mesh[m].vertices[3 * i + 1] = b;
        mesh[m].vertices[3 * i + 2] = c;
    }
    // Returns the number of arena bytes used, which tells how many packets were written: 0 means
    // that nothing was emitted.
    std::size_t draw(bool lit = false) {
        void* end = lit ? field_render_lit_effect_mesh(r, 0, arena.data(), ot) : field_render_effect_mesh(r, 0, arena.data(), ot);
        return static_cast<std::size_t>(static_cast<std::uint8_t*>(end) - arena.data());
    }
};

MATRIX identity(void) {
    MATRIX m{};
    // 4096 is 1.0 in the fixed-point matrices.
    m.m[0][0] = m.m[1][1] = m.m[2][2] = 4096;
    return m;
}

TEST(FieldMeshEffectsTest, APlainPartGetsThePureScaleMatrix) {
    MeshScene s;
    s.fx.parts[0].appearance = 32u << 16;
    s.fx.parts[0].scale_y = 48;
    MATRIX m, base;
    field_build_part_matrix(s.fx.slot, s.r, &s.fx.parts[0], &m, &base);
    const MATRIX one = identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(base.m[i][j], one.m[i][j]);
            // Each scale unit counts 64: 48 gives 3072 for y, and 32 gives 2048, which serves both
            // x and z. The base matrix leaves the scale out and stays the identity.
            EXPECT_EQ(m.m[i][j], i != j ? 0 : (i == 1 ? 3072 : 2048));
        }
}

TEST(FieldMeshEffectsTest, MorphZeroKeepsTheVerticesAndFullReachesTheOtherMesh) {
    // The curve value blends with 4096 as full reach. From 100 toward 200, an amount of 2048 gives
    // 150; the screen x is twice the vertex x, hence 300.
    for (auto [amount, x] : {std::pair{0, 200}, std::pair{4096, 400}, std::pair{2048, 300}}) {
        MeshScene s;
        s.fx.parts[0].track_flags = (1u << 18) | (1u << 19) | (3u << 2);  // blend toward mesh 1 by curve 3
        s.curves[3].start_value = static_cast<std::int16_t>(amount);
        s.face(0, 0, {100, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
        s.face(1, 0, {200, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
        MATRIX m = identity();
        // The transform is called directly, without the drawing code around it, so the test has to
        // load the rotation and translation first.
        SetRotMatrix(&m);
        SetTransMatrix(&m);
        ASSERT_EQ(field_transform_mesh_vertices(s.fx.slot, s.r, &s.fx.parts[0], 0), 1);
        EXPECT_EQ(s.screen[0], x) << amount;
    }
}

TEST(FieldMeshEffectsTest, BackFacesEmitNothingAndUseNoSpace) {
    MeshScene s(2);
    s.face(0, 0, {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0});
    // The same triangle with two corners swapped, which turns it away from the viewer.
    s.face(0, 1, {0, 0, 0, 0}, {0, 10, 0, 0}, {10, 0, 0, 0});
    EXPECT_EQ(s.draw(), sizeof(POLY_FT3));
    const auto* t = reinterpret_cast<const POLY_FT3*>(s.arena.data());
    // Drawing adds the screen centre: 160 + 2 * 0 and 160 + 2 * 10.
    EXPECT_EQ(t->x0, 160);
    EXPECT_EQ(t->x1, 180);
    EXPECT_EQ(t->r0, 100);
}

TEST(FieldMeshEffectsTest, OwnerTagPageAndPalette) {
    struct Case {
        int owner;
        std::uint32_t track_flags;
        std::uint16_t clut, page;
    };
    // Sub-palette 5 is added to the owner's row: 0x7C00 + 5 for owner 1. With bit 21 set, the
    // choice is ignored and the result is 0x7C40, the start of the next row. In the page, 16
    // selects the lower half of video memory, so owner 1 reads from x 14 * 64 = 896.
    const Case cases[] = {{1, 0, 0x7C05, 14 | 16}, {1, 1u << 21, 0x7C40, 14 | 16}, {0, 0, 0x7B85, 13 | 16}, {6, 0, 0x7C85, 5}};
    for (const Case& c : cases) {
        MeshScene s;
        s.fx.slot->owner_object_index = static_cast<std::uint8_t>(c.owner);
        s.fx.parts[0].appearance |= 5u << 8;
        s.fx.parts[0].track_flags = c.track_flags;
        s.face(0, 0, {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0});
        ASSERT_EQ(s.draw(), sizeof(POLY_FT3));
        const auto* t = reinterpret_cast<const POLY_FT3*>(s.arena.data());
        EXPECT_EQ(t->clut, c.clut) << c.owner;
        EXPECT_EQ(t->tpage & 0x1F, c.page) << c.owner;
    }
}

TEST(FieldMeshEffectsTest, ALitPartWithoutLightRecordsTakesTheBackgroundColour) {
    MeshScene s;
    s.face(0, 0, {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0});
    // The normal is given a direction, yet without light records the part's tint has to come
    // through unchanged.
    s.mesh[0].normals[0] = SVECTOR{0, -4096, 0, 0};
    ASSERT_EQ(s.draw(true), sizeof(POLY_FT3));
    const auto* t = reinterpret_cast<const POLY_FT3*>(s.arena.data());
    EXPECT_EQ(t->r0, 100);
    EXPECT_EQ(t->g0, 60);
    EXPECT_EQ(t->b0, 20);
}

TEST(FieldMeshEffectsTest, FlatFacesAddTheirColourAndADrawModePacket) {
    MeshScene s;
    s.mesh[0].faces[0].kind = 1 << 1;
    // An untextured face keeps its colour in the texture fields, one byte per channel with 0x80 as
    // zero. 0x90 adds 16, so red becomes 100 + 16 = 116.
    s.mesh[0].faces[0].texture[0] = 0x8090;  // red + 16, green + 0
    s.mesh[0].faces[0].texture[1] = 0x0080;  // blue + 0
    s.fx.parts[0].behavior_flags = 1u << 22;
    s.face(0, 0, {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0});
    // An untextured triangle has no page field to hold the blend mode, so a draw mode packet
    // directly behind it has to set it. Both count toward the space used.
    ASSERT_EQ(s.draw(), sizeof(POLY_F3) + sizeof(DR_TPAGE));
    const auto* t = reinterpret_cast<const POLY_F3*>(s.arena.data());
    EXPECT_EQ(t->r0, 116);
    EXPECT_EQ(t->g0, 60);
    EXPECT_EQ(t->b0, 20);
    const auto* mode = reinterpret_cast<const DR_TPAGE*>(t + 1);
    // 0xE1 is the GPU's draw mode command, and 0x20 selects blend mode 1.
    EXPECT_EQ(mode->code[0], 0xE1000020u);
}

TEST(FieldMeshEffectsTest, MeshesOverTheWorkBuffersAreRefused) {
    MeshScene s(k_faces);
    for (int i = 0; i < k_faces; ++i) s.face(0, i, {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0});
    // The pattern shows whether the refusal comes before any vertex is stored. Assigning the same
    // size keeps the storage in place, so the global pointer stays valid.
    s.screen.assign(s.screen.size(), 0x5A5A);
    EXPECT_EQ(s.draw(), 0u);
    EXPECT_EQ(s.screen[0], 0x5A5A);
    // Built after the checks on the first scene, as its constructor redirects the work buffers. A
    // mesh of exactly the limit must still draw in full.
    MeshScene full(field_mesh_face_limit);
    for (int i = 0; i < field_mesh_face_limit; ++i) full.face(0, i, {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0});
    EXPECT_EQ(full.draw(), field_mesh_face_limit * sizeof(POLY_FT3));
}

// Texture parts of `count` frames, each with its own one-row pixel copy.
struct TextureScene : MeshScene {
    FieldMeshTexturePart parts[4]{};
    std::uint16_t pixels[4][64]{};
    explicit TextureScene(int count, int width = 4, int height = 4) {
        for (int k = 0; k < count; ++k) {
            // The frames sit side by side, 8 apart, but an animation uploads into the rectangle of
            // frame 0, whichever pixels it shows.
            parts[k] = FieldMeshTexturePart{static_cast<std::uint8_t>(8 * k), 2, static_cast<std::uint8_t>(width),
                                            static_cast<std::uint8_t>(height), reinterpret_cast<std::uint8_t*>(pixels[k])};
            // Each texel holds its own index, so after a scroll its value tells where it came
            // from.
            for (int i = 0; i < 64; ++i) pixels[k][i] = static_cast<std::uint16_t>(i);
        }
        meshes[0].texture_parts = parts;
        meshes[0].texture_part_count = static_cast<std::uint8_t>(count);
    }
};

TEST(FieldMeshEffectsTest, FourTextureFramesFlipInTurnIntoTheFirstRectangle) {
    TextureScene s(4);
    s.fx.slot->owner_object_index = 1;
    s.fx.parts[0].track_flags = 1u << 22;
    s.fx.parts[0].texture_frame_period = 2;
    std::vector<const void*> shown;
    for (int frame = 0; frame < 10; ++frame) {
        s.fx.slot->track_frames[0] = static_cast<std::uint16_t>(frame);
        uploads().clear();
        field_animate_mesh_textures(s.fx.slot, s.fx.parts, 1);
        for (const Upload& u : uploads()) {
            // Owner 1 has its page at x 896 and y 256; the first rectangle adds 0 and 2.
            EXPECT_EQ(u.rect.x, 832 + 64 + 0);
            EXPECT_EQ(u.rect.y, 256 + 2);
            shown.push_back(u.pixels);
        }
    }
    // Ten frames at a period of 2 give five flips. The first shows frame 1, as frame 0 is taken to
    // be in place already, and after frame 3 the turn starts again at 0.
    const std::vector<const void*> expected = {s.pixels[1], s.pixels[2], s.pixels[3], s.pixels[0], s.pixels[1]};
    EXPECT_EQ(shown, expected);
}

TEST(FieldMeshEffectsTest, ScrollsRotateRowsOrTexelsAndRefuseWhatTheScratchCannotHold) {
    TextureScene s(1);
    s.fx.parts[0].behavior_flags = 1;  // scrolls, step field 0: one row up
    field_animate_mesh_textures(s.fx.slot, s.fx.parts, 1);
    // With rows of four texels, moving up one row brings texel 4 to the front, and the old first
    // row wraps to the last, at index 12.
    EXPECT_EQ(s.pixels[0][0], 4);
    EXPECT_EQ(s.pixels[0][12], 0);
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].rect.x, 320);

    TextureScene right(1);
    right.fx.parts[0].behavior_flags = 1;
    // The step field counts from 0, so 1 means two texels. The row 0 1 2 3 becomes 2 3 0 1.
    right.fx.parts[0].track_flags = 3 | (1u << 8);  // two texels right
    field_animate_mesh_textures(right.fx.slot, right.fx.parts, 1);
    EXPECT_EQ(right.pixels[0][0], 2);
    EXPECT_EQ(right.pixels[0][2], 0);

    TextureScene wide(1, 200, 1);
    wide.fx.parts[0].behavior_flags = 1;
    // 8 * 200 = 1600 texels would have to be set aside, so the scroll is refused and the pixels
    // stay as they were.
    wide.fx.parts[0].track_flags = 7u << 8;  // 8 rows of 200 texels: past the 512 of the scratch
    const std::uint16_t before = wide.pixels[0][0];
    field_animate_mesh_textures(wide.fx.slot, wide.fx.parts, 1);
    EXPECT_EQ(wide.pixels[0][0], before);
}

TEST(FieldMeshEffectsTest, PaletteAnimationRotatesTheSubPaletteOnItsPeriod) {
    MeshScene s;
    s.fx.slot->owner_object_index = 0;
    auto* entries = reinterpret_cast<std::uint16_t*>(field_owner_clut_copy(0));
    // Numbering the entries makes a rotation readable from the values.
    for (int i = 0; i < 256; ++i) entries[i] = static_cast<std::uint16_t>(i);
    s.fx.definition.palette_animation = 4 | (2 << 4) | 0x80 | (15 << 8);  // period 4, mode 2, upward, sub 15
    for (int frame = 0; frame < 9; ++frame) {
        s.fx.slot->track_frames[0] = static_cast<std::uint16_t>(frame);
        field_update_actor_palette_animation(s.fx.slot);
    }
    ASSERT_EQ(uploads().size(), 3u);  // frames 0, 4 and 8
    // Sub-palette 15 begins at entry 15 * 16 = 240, and the upload covers just its 16 colours.
    EXPECT_EQ(uploads()[0].rect.x, 240);
    EXPECT_EQ(uploads()[0].rect.y, 494);
    EXPECT_EQ(uploads()[0].rect.w, 16);
    // Three rotations upward: entry 240 holds what was at 253, and the old 240 is now at 243.
    // Entry 239 shows that the neighbouring sub-palette is untouched.
    EXPECT_EQ(entries[240], 253);
    EXPECT_EQ(entries[243], 240);
    EXPECT_EQ(entries[239], 239);

    s.fx.definition.palette_animation = 1 | (3 << 4);  // the whole palette, downward
    uploads().clear();
    field_update_actor_palette_animation(s.fx.slot);
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].rect.w, 256);
    // Downward, the first entry wraps to the end. Entry 0 lay outside the earlier rotation and
    // still held 0.
    EXPECT_EQ(entries[255], 0);
}

}  // namespace
