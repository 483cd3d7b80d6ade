// The map's screen layers on synthetic tables: the transition mesh's moves and links, the tint's
// steps and end, the burst, the view sequence, the backdrop's layers and the interface panel.
#include <cstring>
#include <vector>

#include "libgte.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"

namespace {

using namespace wmap_test;

// Counts the updates needed until no active slot holds the callback. The check comes before each
// update, so a callback that was never installed gives 0, and one that never ends gives the limit
// rather than hanging the test.
std::int32_t callback_calls_until_freed(WmapSequenceCallback callback, int limit = 100) {
    int calls = 0;
    for (; calls < limit; ++calls) {
        bool found = false;
        for (int slot = 0; slot < wmap_callback_slots; ++slot)
            found = found || (g_wmap_callback_active[slot] != 0 && g_wmap_callbacks[slot] == callback);
        if (!found) break;
        wmap_update_callbacks();
    }
    return calls;
}

class WmapScreenLayersTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        // Tests read packets and tiles straight from these buffers, so what an earlier test drew
        // has to go; a tile nobody draws then reads as 0.
        std::memset(g_wmap_frames, 0, sizeof g_wmap_frames);
        start_frame();
    }
    void TearDown() override {
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
};

// A mesh of distinct points with velocities that differ per point and sign.
class WmapTransitionMeshTest : public WmapScreenLayersTest {
protected:
    void SetUp() override {
        WmapScreenLayersTest::SetUp();
        for (int k = 0; k < wmap_transition_mesh_vertex_count; ++k) {
            g_wmap_transition_mesh_vertices[k][0] = static_cast<std::int16_t>(k % 330 - 5);
            g_wmap_transition_mesh_vertices[k][1] = static_cast<std::int16_t>(k / 3);
            // Velocities are 16.16 pixels per frame: table 0 mixes both signs in x, up to about
            // 1.5 pixels, and table 1 is exactly one pixel on both axes, easy to tell apart in a
            // result.
            g_wmap_transition_mesh_motion_0[k] = {(k * 7919) % 200000 - 100000, -(k * 104729) % 150000};
            g_wmap_transition_mesh_motion_1[k] = {1 << 16, 1 << 16};
        }
        g_wmap_transition_mesh_hidden = 0;
        g_wmap_mesh_transition_selection = 0;
        g_wmap_mesh_transition_frames = 0;
        g_wmap_mesh_transition_direction = 0;
        // Has to follow the vertex table, from which it sets the 16.16 positions and the triangle
        // buffers.
        wmap_init_transition_mesh();
    }
    std::vector<WmapMeshPoint> positions() const {
        return {g_wmap_transition_mesh_positions, g_wmap_transition_mesh_positions + wmap_transition_mesh_vertex_count};
    }
    /// Draws one frame; whether the positions changed.
    bool draw() {
        const auto before = positions();
        ++g_wmap_frame_count;
        start_frame();
        wmap_draw_transition_mesh();
        const auto after = positions();
        return std::memcmp(before.data(), after.data(), before.size() * sizeof(WmapMeshPoint)) != 0;
    }
};

TEST_F(WmapTransitionMeshTest, AMoveAndItsReverseRestoreEveryPointAfterFifteenChanges) {
    const auto start = positions();
    EXPECT_EQ(g_wmap_transition_mesh_positions[7].x, 2 << 16);
    EXPECT_EQ(g_wmap_transition_mesh_triangles_1[2].x1, 2) << "triangle 2's corner 1 is point 7";
    EXPECT_EQ(g_wmap_transition_mesh_triangles_0[0].code, 0x32);
    EXPECT_EQ(g_wmap_transition_mesh_triangles_0[0].len, 6u);

    EXPECT_EQ(wmap_start_mesh_transition(1), 0);
    EXPECT_EQ(g_wmap_mesh_transition_direction, 1);
    int changed = 0;
    for (int frame = 0; frame < 16; ++frame) changed += draw();
    // The counter starts at 16 and the last of the 16 draws only ends the move, which leaves 15
    // steps. Point 5 starts at x 0 with velocity 5 * 7919 - 100000 = -60405 and ends at -906075,
    // nearly 14 pixels to the left.
    EXPECT_EQ(changed, 15);
    EXPECT_EQ(g_wmap_mesh_transition_frames, 0);
    EXPECT_EQ(g_wmap_mesh_transition_direction, 0);
    EXPECT_EQ(g_wmap_transition_mesh_positions[5].x, start[5].x + 15 * g_wmap_transition_mesh_motion_0[5].x);
    // The last refresh wrote the integer parts into the buffer of its frame's parity.
    const WmapGouraudTriangle* last = (g_wmap_frame_count & 1) ? g_wmap_transition_mesh_triangles_0 : g_wmap_transition_mesh_triangles_1;
    // The shift takes the high half and so rounds down: point 5's y ends at -1039139, about -15.9
    // pixels, and is stored as 0xFFF0, which is -16.
    EXPECT_EQ(last[1].y2, static_cast<std::uint16_t>(static_cast<std::uint32_t>(g_wmap_transition_mesh_positions[5].y) >> 16));

    // The call returns the shape selected before it. The way back takes off the same integers 15
    // times, so the result matches bit for bit with no rounding drift.
    EXPECT_EQ(wmap_start_mesh_transition(0), 1);
    EXPECT_EQ(g_wmap_mesh_previous_selection, 1);
    for (int frame = 0; frame < 16; ++frame) draw();
    EXPECT_EQ(std::memcmp(start.data(), g_wmap_transition_mesh_positions, start.size() * sizeof(WmapMeshPoint)), 0);
}

TEST_F(WmapTransitionMeshTest, AStartTowardTheCurrentShapeDoesNothing) {
    EXPECT_EQ(wmap_start_mesh_transition(0), 0);
    EXPECT_EQ(g_wmap_mesh_transition_frames, 0);
    wmap_start_mesh_transition(1);
    draw();
    EXPECT_EQ(wmap_start_mesh_transition(1), 1) << "already going to shape 1";
    EXPECT_EQ(g_wmap_mesh_transition_frames, 15);
    EXPECT_EQ(g_wmap_mesh_previous_selection, 0);
    // A start against the running move replaces it.
    EXPECT_EQ(wmap_start_mesh_transition(0), 1);
    EXPECT_EQ(g_wmap_mesh_transition_frames, 16);
    EXPECT_EQ(g_wmap_mesh_transition_direction, -1);
}

TEST_F(WmapTransitionMeshTest, HiddenMeshLinksNothingAndFreezesTheMove) {
    wmap_select_mesh_motion(1);
    wmap_start_mesh_transition(1);
    g_wmap_transition_mesh_hidden = 1;
    EXPECT_FALSE(draw());
    EXPECT_TRUE(entry_packets(g_wmap_frames[0], 9).empty());
    // A hidden frame uses up none of the move, so the whole 16 are left when the mesh shows again;
    // the next draw then moves point 0 from -5 to -4.
    EXPECT_EQ(g_wmap_mesh_transition_frames, 16);
    g_wmap_transition_mesh_hidden = 0;
    EXPECT_TRUE(draw());
    EXPECT_EQ(g_wmap_transition_mesh_positions[0].x, (-5 + 1) * 65536) << "motion table 1";
}

TEST_F(WmapTransitionMeshTest, TheFrameBufferOfItsParityGoesToEntryNineAfterThePageWord) {
    g_wmap_frame_count = 6;  // drawn as frame 7: odd, buffer 0
    draw();
    const auto packets = entry_packets(g_wmap_frames[0], 9);
    ASSERT_EQ(packets.size(), 177u);
    // Gouraud triangles carry no page word of their own, so their blending follows the draw mode
    // set before them. The textured triangle sets that mode and therefore has to be first; with
    // the mesh's 176 triangles it makes 177 packets.
    const auto* page = reinterpret_cast<const POLY_FT3*>(packets[0]);
    EXPECT_EQ(page->code, 0x24);
    EXPECT_EQ(page->tpage, 0x7B54);
    for (std::size_t i = 1; i < packets.size(); ++i) {
        const auto* t = reinterpret_cast<const WmapGouraudTriangle*>(packets[i]);
        ASSERT_GE(t, g_wmap_transition_mesh_triangles_0);
        ASSERT_LT(t, g_wmap_transition_mesh_triangles_0 + 176);
    }
    // Frame 8 is even and takes buffer 1. Triangles are linked at the head of the entry, so the
    // last one, 175, comes directly after the page packet.
    draw();
    EXPECT_EQ(reinterpret_cast<const WmapGouraudTriangle*>(entry_packets(g_wmap_frames[0], 9)[1]),
              &g_wmap_transition_mesh_triangles_1[175]);
}

std::uint32_t tile_word(int row, int column) {
    std::uint32_t word = 0;
    std::memcpy(&word, &g_wmap_frames[0].tiles[row][column].r0, 4);
    return word;
}

// Each case starts the tint through its callback; steps counts the calls that changed the word,
// the install call included, and the next call frees the slot.
TEST_F(WmapScreenLayersTest, TintStepsUntilAStepChangesNothing) {
    struct Case {
        std::uint32_t from, to;
        std::int32_t speed, blending;
        std::uint32_t mid, last;
        int steps;
    };
    // In the first case the install call makes step one, 0x10, and seven more reach 0x80; the
    // eighth counted call changes nothing and frees the slot, which is why the count equals steps.
    // Code 0x2E in the top byte has the semi-transparent bit that goes with blending, and the end
    // of the tint drops it to 0x2C.
    const Case cases[] = {
        {0x00000000, 0x808080, 16, 1, 0x2E101010, 0x2C808080, 8},
        {0x2C808080, 0x404040, 16, 0, 0x2C707070, 0x2C404040, 4},
        {0x2C808080, 0x404040, 48, 0, 0x2C505050, 0x2C202020, 2},  // swings back to 0x20 each frame
        {0x2C000010, 0x000018, 2, 0, 0x2C000012, 0x2C000018, 4},
    };
    for (const Case& c : cases) {
        std::memset(g_wmap_callback_active, 0, sizeof g_wmap_callback_active);
        g_wmap_tint = c.from;
        g_wmap_tint_speed = c.speed;
        g_wmap_tint_blending = c.blending;
        EXPECT_EQ(wmap_start_map_tint(c.to), 1);
        EXPECT_EQ(g_wmap_tint, c.mid) << std::hex << c.to;
        EXPECT_EQ(tile_word(1, 24), c.mid);
        EXPECT_EQ(callback_calls_until_freed(wmap_update_map_tint), c.steps) << std::hex << c.to;
        EXPECT_EQ(g_wmap_tint, c.last) << std::hex << c.to;
        EXPECT_EQ(tile_word(24, 1), c.last);
        EXPECT_EQ(g_wmap_tint_blending, 0);
    }
    EXPECT_EQ(tile_word(0, 5), 0u) << "row 0 and column 25 are not drawn tiles";
    EXPECT_EQ(tile_word(5, 25), 0u);
    EXPECT_EQ(g_wmap_tint_started, 1);
}

class WmapBurstTest : public WmapScreenLayersTest {
protected:
    void SetUp() override {
        WmapScreenLayersTest::SetUp();
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        std::memset(g_wmap_load_buffer, 0, wmap_load_buffer_bytes);
        for (WmapTextureInfo& t : g_wmap_sprite_textures) t = WmapTextureInfo{};
        for (auto& row : g_wmap_land_quad_scales)
            for (WmapQuadScale& s : row) s = {256, 256, 256, 256, 256, 256, 256, 256};
        BankSpec spec;
        WmapSpritePart part{};
        part.width = part.height = 8;
        // All four sequences show the same one-part frame, so whichever a particle plays, it draws
        // a single quad.
        spec.sequences = {{{0, 255}}, {{0, 255}}, {{0, 255}}, {{0, 255}}};
        spec.frames = {{part}};
        std::uint8_t* bank = write_bank(spec);
        wmap_init_burst_particles();
        // Actor 6 + i draws motion i, so the 110 burst motions use actors 6 to 115.
        for (int i = 6; i < 116; ++i) {
            g_wmap_actor_animations[i].data = bank;
            g_wmap_sprite_actors[i] = WmapSpriteActor{};
            g_wmap_sprite_actors[i].previous_sequence = -1;
            g_wmap_sprite_actors[i].shade = g_wmap_sprite_actors[i].target_shade = 128;
            g_wmap_sprite_actors[i].scale_index = 15;
        }
    }
    // Puts motion i in flight without the spawner. Radius and speed have 12 fraction bits, so 40
    // << 12 is 40 pixels, and an angle of 1024 is a quarter turn.
    void live(int i, std::int16_t angle, std::int32_t radius, std::int32_t speed, std::int16_t lifetime) {
        WmapMotion& m = wmap_motion(i);
        m.state = 1, m.angle = angle, m.radius = radius, m.velocity = speed, m.lifetime = lifetime;
    }
    std::vector<const POLY_FT4*> quads() {
        std::vector<const POLY_FT4*> out;
        for (const P_TAG* tag : entry_packets(g_wmap_frames[0], 4)) out.push_back(reinterpret_cast<const POLY_FT4*>(tag));
        return out;
    }
};

TEST_F(WmapBurstTest, IntensityZeroSpawnsNothingButMovesAndDrawsLiveParticles) {
    EXPECT_EQ(g_wmap_actor_animations[6].data != nullptr, true);
    g_wmap_particle_intensity = 0;
    live(0, 0, 0, 40 << 12, 2);
    live(1, 1024, 0, 40 << 12, 1);
    live(2, 0, 0, 0, 5);
    EXPECT_EQ(wmap_update_burst_particles(), 3);
    const auto drawn = quads();
    ASSERT_EQ(drawn.size(), 3u);
    // Drawn last first: particle 2 at the centre, 1 straight down by 40, 0 right by 40.
    EXPECT_EQ(drawn[1]->y0 - drawn[0]->y0, 40);
    EXPECT_EQ(drawn[2]->x0 - drawn[0]->x0, 40);
    // A lifetime of 1 still gives one move and one drawing before the slot is freed, so this
    // update returned 3 and the next returns 2.
    EXPECT_EQ(wmap_motion(1).state, 0) << "its lifetime ran out";
    start_frame();
    EXPECT_EQ(wmap_update_burst_particles(), 2);
    EXPECT_EQ(wmap_motion(0).radius, 80 << 12);
    for (int i = 3; i < 110; ++i) ASSERT_EQ(wmap_motion(i).state, 0) << i;
}

TEST_F(WmapBurstTest, SpawnsAtMostThreePerIntensityAndOnlyBurstMotions) {
    // Three new particles per update is the allowance at intensity 1. Setup left the shade at 128,
    // so 129 shows that the spawn rewrote the actor.
    EXPECT_EQ(wmap_update_burst_particles(), 3);
    EXPECT_EQ(g_wmap_sprite_actors[6].shade, 129);
    EXPECT_EQ(g_wmap_sprite_actors[6].resource_index, 0);
    EXPECT_GE(wmap_motion(0).lifetime, 4);
    g_wmap_burst_spawning = 0;
    for (int i = 0; i < 3; ++i) wmap_motion(i).lifetime = 100;
    EXPECT_EQ(wmap_update_burst_particles(), 3);
    // A high intensity (land effects leave 25 behind) stays within the 110 burst motions.
    g_wmap_burst_spawning = 1;
    g_wmap_particle_intensity = 25;
    // Motion 110 and actor 116 lie just past the burst's range and act as guards. The motion looks
    // free, so a spawn search that ran on would take it; 78 live particles plus 75 more would need
    // 153 slots.
    wmap_motion(110).state = 0;
    g_wmap_sprite_actors[116].shade = 7;
    EXPECT_EQ(wmap_update_burst_particles(), 75 + 3);
    for (int frame = 0; frame < 3; ++frame) wmap_update_burst_particles();
    EXPECT_EQ(wmap_motion(110).state, 0);
    EXPECT_EQ(g_wmap_sprite_actors[116].shade, 7);
}

int g_view_steps = 0;
void count_view_step(void) {
    ++g_view_steps;
    wmap_advance_view_sequence();
}

TEST_F(WmapScreenLayersTest, ViewSequenceRunsEntryOneWithItsReset) {
    g_wmap_view_sequence_steps[0] = wmap_reset_view_sequence;
    g_wmap_view_sequence_steps[1] = count_view_step;
    g_view_steps = 0;
    EXPECT_EQ(wmap_run_view_sequence(1), 1);
    EXPECT_EQ(g_view_steps, 1);
    // The reset entry and the counting entry have both been passed, which leaves the step at 2;
    // the two later calls with 0 don't reach the counter again.
    EXPECT_EQ(g_wmap_view_sequence_step, 2u);
    EXPECT_EQ(wmap_run_view_sequence(0), 0);
    EXPECT_EQ(wmap_run_view_sequence(0), 0);
    EXPECT_EQ(g_view_steps, 1);
}

}  // namespace
