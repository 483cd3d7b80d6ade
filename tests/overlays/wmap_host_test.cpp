// The world-map wrapper: its guarded run and statuses, the CD hook's failures, the frame checks,
// the clip rectangle, the side fill of the transition mesh and the matrix composition.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_internal.h"
#include "core/game_lifecycle.h"
#include "game_fakes.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap_host.h"

namespace {

using fakes::world;

void (*s_inside)(void) = nullptr;

// One world-map frame on frame 0 with a valid packet cursor, then whatever the test asks.
int one_frame(void) {
    g_wmap_current_frame = &g_wmap_frames[0];
    g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0 + 100;
    g_wmap_packet_bytes = 100;
    sov_native_wmap_ClearOTagR(g_wmap_frames[0].ordering_table, 179);
    if (s_inside) s_inside();
    sov_native_wmap_DrawOTag(&g_wmap_frames[0].ordering_table[178]);
    return 6;
}

// A cleared table links entry 9 to entry 8.
u_long cleared_entry_9(void) { return reinterpret_cast<u_long>(&g_wmap_frames[0].ordering_table[8]); }

struct Result {
    int status;
    int next;
    std::string err;
};

Result run(void (*inside)(void)) {
    s_inside = inside;
    Result r{0, -1, {}};
    testing::internal::CaptureStderr();
    r.status = sov_native_wmap_run_entry(one_frame, &r.next);
    r.err = testing::internal::GetCapturedStderr();
    s_inside = nullptr;
    return r;
}

class WmapHostTest : public testing::Test {
protected:
    void SetUp() override {
        fakes::reset();
        // Every vertex in the middle of the screen, so none reaches a margin.
        for (auto& v : g_wmap_transition_mesh_vertices) v[0] = 100, v[1] = 0;
        g_wmap_frames[0].ordering_table[9].tag = 0;
        g_wmap_transition_mesh_hidden = 0;
        g_wmap_frame_count = 0;
    }
    void TearDown() override { sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE); }
};

TEST_F(WmapHostTest, RunStatuses) {
    Result r = run(nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.next, 6);
    EXPECT_EQ(fakes::count("labels WMAP"), 1);
    EXPECT_EQ(fakes::count("widescreen reset"), 1);

    world().quit = true;
    r = run(nullptr);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.next, -1);
    world().quit = false;

    r = run([] { sov_native_game_stop(9); });
    EXPECT_EQ(r.status, 9);

    int next = 0;
    EXPECT_EQ(sov_native_wmap_run_entry(nullptr, &next), -1);
    EXPECT_EQ(sov_native_wmap_run_entry(one_frame, nullptr), -1);
}

TEST_F(WmapHostTest, CdFailuresEndTheRunWithAnError) {
    Result r = run([] {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_DECOMPRESSION);
        wmap_cd_after(SOV_NATIVE_CD_CALL_STREAM, 0x2A, -1);
    });
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.err.find("WMAP resource 002A error 6\n[sov-native] WMAP resource decompression failed.\n"),
              std::string::npos)
        << r.err;
    r = run([] {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        wmap_cd_after(SOV_NATIVE_CD_CALL_READ, 0x2A, 0);
    });
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.err.find("[sov-native] WMAP resource read failed.\n"), std::string::npos);
    // A wait, and a clean stream, go on.
    r = run([] {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
        wmap_cd_after(SOV_NATIVE_CD_CALL_STREAM, 0x2A, 100);
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        wmap_cd_after(SOV_NATIVE_CD_CALL_WAIT, 0x2A, -1);
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    });
    EXPECT_EQ(r.status, 0);
}

TEST_F(WmapHostTest, FrameAndPacketChecks) {
    struct Case {
        void (*inside)(void);
        int status;
        const char* message;
    };
    const Case cases[] = {
        {[] { g_wmap_current_frame = nullptr; }, -1, "[sov-native] WMAP frame pointer failed.\n"},
        {[] { g_wmap_current_frame = &g_wmap_frames[1]; }, -1, "[sov-native] WMAP packet bounds failed.\n"},
        {[] { g_wmap_packet_bytes = 32001; }, -1, "[sov-native] WMAP packet bounds failed.\n"},
        // A cursor past the end of its buffer, formed as an address.
        {[] {
             g_wmap_frames[0].packet_cursor =
                 reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(g_wmap_packet_buffer_0) + 0x10001);
         },
         -1,
         "[sov-native] WMAP packet bounds failed.\n"},
        {[] {
             g_wmap_packet_bytes = 32000;
             g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0 + 0x10000;
         },
         0, ""},
        {[] {
             g_wmap_current_frame = &g_wmap_frames[1];
             g_wmap_frames[1].packet_cursor = g_wmap_packet_buffer_1;
         },
         0, ""},
    };
    for (const Case& c : cases) {
        const Result r = run(c.inside);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(WmapHostTest, ClipFollowsTheWidescreenFrame) {
    run(nullptr);
    for (const WmapFrame& f : g_wmap_frames) {
        EXPECT_EQ(f.draw_env.clip.x, 8);
        EXPECT_EQ(f.draw_env.clip.w, 312);
    }
    EXPECT_EQ(g_wmap_frames[0].ordering_table[9].tag, cleared_entry_9());  // no side fill without a margin
    world().margin = 53;
    run(nullptr);
    for (const WmapFrame& f : g_wmap_frames) {
        EXPECT_EQ(f.draw_env.clip.x, 0);
        EXPECT_EQ(f.draw_env.clip.w, 320);
    }
}

TEST_F(WmapHostTest, SideFillReachesIntoTheMargins) {
    world().margin = 53;
    // Left vertices (x <= 8) at mesh positions 0, 1, 4, 5 with keys 30, 10, 10 (a repeat), 20; right
    // ones (x >= 312) at 6 and 7.
    const std::int16_t mesh[][2] = {{0, 30}, {8, 10}, {100, 0}, {9, 5}, {2, 10}, {4, 20}, {312, 7}, {330, 3}};
    for (int k = 0; k < 8; ++k) {
        g_wmap_transition_mesh_vertices[k][0] = mesh[k][0];
        g_wmap_transition_mesh_vertices[k][1] = mesh[k][1];
    }
    // Odd frame count: triangle set 0. Screen position of vertex k: (k * 10, k * 100), red k.
    g_wmap_frame_count = 1;
    for (int k = 0; k < 9; ++k) {
        WmapGouraudTriangle& t = g_wmap_transition_mesh_triangles_0[k / 3];
        std::uint16_t* xy[3][2] = {{&t.x0, &t.y0}, {&t.x1, &t.y1}, {&t.x2, &t.y2}};
        u_char* red[3] = {&t.r0, &t.r1, &t.r2};
        *xy[k % 3][0] = static_cast<std::uint16_t>(k * 10);
        *xy[k % 3][1] = static_cast<std::uint16_t>(k * 100);
        *red[k % 3] = static_cast<u_char>(k);
    }
    ASSERT_EQ(run(nullptr).status, 0);
    // Left: keys sorted 10 (vertex 1), 20 (vertex 5), 30 (vertex 0): two quads.
    const POLY_G4* left = sov_wmap_side_quads(0, 0);
    EXPECT_EQ(left[0].code, 0x3A);
    EXPECT_EQ(left[0].len, 8u);
    EXPECT_EQ(left[0].x0, 10 - 69);
    EXPECT_EQ(left[0].x1, 10);
    EXPECT_EQ(left[0].y0, 100);
    EXPECT_EQ(left[0].x2, 50 - 69);
    EXPECT_EQ(left[0].y3, 500);
    EXPECT_EQ(left[0].r0, 1);
    EXPECT_EQ(left[0].r3, 5);
    EXPECT_EQ(left[1].x3, 0);
    EXPECT_EQ(left[1].r2, 0);
    const POLY_G4* right = sov_wmap_side_quads(0, 1);
    // Right: key 3 (vertex 7) before key 7 (vertex 6).
    EXPECT_EQ(right[0].x0, 70 + 69);
    EXPECT_EQ(right[0].x2, 60 + 69);
    // Entry 9 of frame 0 now leads to the blend triangle, then the quads (right ones last added).
    const POLY_FT3* blend = sov_wmap_side_blend(0);
    EXPECT_EQ(g_wmap_frames[0].ordering_table[9].tag, reinterpret_cast<u_long>(blend));
    EXPECT_EQ(blend->code, 0x24);
    EXPECT_EQ(blend->len, 7u);
    EXPECT_EQ(blend->tpage, 0x7B54);
    EXPECT_EQ(blend->x0, 400);
    EXPECT_EQ(blend->tag, reinterpret_cast<u_long>(&right[0]));

    // A hidden mesh gets no fill.
    fakes::reset();
    world().margin = 53;
    g_wmap_transition_mesh_hidden = 1;
    ASSERT_EQ(run(nullptr).status, 0);
    EXPECT_EQ(g_wmap_frames[0].ordering_table[9].tag, cleared_entry_9());
}

TEST(WmapCompMatrix, OutputMayBeAnInput) {
    MATRIX left{{{4096, 100, -200}, {300, 2048, 0}, {-50, 60, 4096}}, {10, -20, 30}};
    MATRIX right{{{1000, -3000, 5}, {7, 4096, -4096}, {2000, 1, 99}}, {70000, -5, 12}};
    MATRIX separate{};
    sov_native_wmap_CompMatrix(&left, &right, &separate);
    MATRIX in_place = left;
    EXPECT_EQ(sov_native_wmap_CompMatrix(&in_place, &right, &in_place), &in_place);
    EXPECT_EQ(std::memcmp(&separate, &in_place, sizeof separate), 0);
    MATRIX right_in_place = right;
    sov_native_wmap_CompMatrix(&left, &right_in_place, &right_in_place);
    EXPECT_EQ(std::memcmp(&separate, &right_in_place, sizeof separate), 0);
    // Identity on the left keeps right's rotation; the translation's low 16 bits go through it.
    MATRIX identity{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {1, 2, 3}};
    MATRIX out{};
    sov_native_wmap_CompMatrix(&identity, &right, &out);
    EXPECT_EQ(std::memcmp(out.m, right.m, sizeof out.m), 0);
    EXPECT_EQ(out.t[0], static_cast<short>(70000) + 1);
    EXPECT_EQ(out.t[1], -5 + 2);
    EXPECT_EQ(out.t[2], 12 + 3);
}

}  // namespace
