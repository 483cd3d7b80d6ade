// One frame of the effect pass over 256 live records of one slot: rings, fans, star outlines,
// bolts, ribbons, trails, markers and lit meshes; reported in microseconds per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "field/field_effect_fixture.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_effect_kinds.h"

namespace {

using effect_fakes::EffectSlot;

// Times field_render_effects on a scene that is built once, outside the timed loop. Scene fills
// one slot's parts, curves, mesh and records and points the global mesh work arrays at its own
// vectors, so it has to stay alive while the pass runs. The loop then rewinds the ordering table
// and the packet cursor before every pass, and the counters are read from the last one.
constexpr int k_mesh_faces = 12;

// The slot and the globals hold raw pointers into this object's arrays and vectors, so a copied
// Scene would still draw from the first one's storage.
struct Scene {
    EffectSlot fx;
    FieldParameterCurve curves[16]{};
    std::uint16_t segments[4]{};
    SVECTOR vertices[3 * k_mesh_faces]{};
    SVECTOR normals[k_mesh_faces]{};
    SVECTOR offsets[k_mesh_faces]{};
    FieldMeshFace faces[k_mesh_faces]{};
    FieldMeshResource meshes[3]{};
    std::vector<std::int16_t> screen = std::vector<std::int16_t>(1536);
    std::vector<std::int32_t> depth = std::vector<std::int32_t>(768);
    std::vector<SVECTOR> turned = std::vector<SVECTOR>(768);

    Scene() {
        fx.slot->curves = curves;
        fx.slot->curve_segments = segments;
        // Faces share no vertices: face i owns 3i to 3i + 2. Face 2 takes vertices 6 to 8, at
        // (0,0,0), (12,0,2) and (0,12,0).
        for (int i = 0; i < k_mesh_faces; ++i) {
            vertices[3 * i] = SVECTOR{0, 0, 0, 0};
            vertices[3 * i + 1] = SVECTOR{static_cast<short>(10 + i), 0, static_cast<short>(i), 0};
            vertices[3 * i + 2] = SVECTOR{0, static_cast<short>(10 + i), 0, 0};
            normals[i] = SVECTOR{0, -4096, 0, 0};
            faces[i].kind = 1 << 1;
        }
        meshes[0] = FieldMeshResource{k_mesh_faces, 0, 0, nullptr, vertices, normals, offsets, faces};
        fx.slot->meshes = meshes;
        g_field_mesh_screen_vertices = screen.data();
        g_field_mesh_depth_offsets = depth.data();
        g_field_mesh_transformed_normals = turned.data();
        fx.slot->targets[0] = 5;
        g_field_actors[5].x = 60 * 256;
        g_field_actors[5].y = 40 * 256;
        const std::uint8_t states[8] = {250, 251, 4, 246, 6, 5, 252, 249};
        for (FieldObjectPart& p : fx.parts) {
            p.appearance = 64u << 16;
            p.scale_y = 64;
            p.rotation_extent = 8u << 24;
            p.effect_flags = 8 | (8 << 8);
            p.effect_animation_active = 12;
            p.tint_red = p.tint_green = p.tint_blue = 128;
        }
        // Has to follow the loop, which gives all parts 8 << 24.
        fx.parts[7].rotation_extent = 6u << 24;  // meshes lit by the rings' part
        for (int i = 0; i < field_effect_pool_size; ++i) {
            FieldMotionRecord& r = fx.record(i, i % 8, 0);
            r.state = states[i % 8];
            r.x = (i % 32 - 16) * 2048;
            r.y = (i / 32) * 1024;
            r.z = i * 64;
            r.animation_active = static_cast<std::uint8_t>(8 + i % 12);
            r.color_position = 1u << 24;
            // Eight records back is the same part again, so the links stay within one part: record
            // 20 points at 12, both of part 4. The first eight carry 255.
            r.previous_effect_index = static_cast<std::uint8_t>(i >= 8 ? i - 8 : 255);
            r.work_x = 3;
            r.work_y = 2;
        }
    }
};

void BM_DrawLiveEffects(benchmark::State& state) {
    Scene scene;
    auto half = std::make_unique<FieldRenderHalf>();
    // Outside the half's own arena: the pass does not bound this buffer.
    std::vector<std::uint8_t> packets(1 << 20);
    for (auto _ : state) {
        // Without both resets the pass would link into the previous frame's table and the packets
        // would run on through the buffer from one iteration to the next.
        ClearOTagR(half->ordering_table, field_ordering_table_entries);
        half->primitive_cursor = packets.data();
        field_render_effects(half.get());
        benchmark::DoNotOptimize(half->primitive_cursor);
    }
    state.counters["effects"] = field_effect_pool_size;
    // The cursor is rewound per iteration, so this is one frame's size and not a total.
    state.counters["packet_bytes"] = static_cast<double>(half->primitive_cursor - packets.data());
}
BENCHMARK(BM_DrawLiveEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
