// The world map runs as one long guarded run of its overlay: a stop, a read failure or a quit
// request anywhere inside leaves it back to the runner and becomes a status for the state machine.
#include "overlays/wmap_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cd/cd_disc.h"
#include "core/game_guard.h"
#include "core/game_lifecycle.h"
#include "core/game_loop.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"
#include "gpu/widescreen.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "ruze/gte.h"
#include "ruze/video_clock.h"

namespace {

// Reasons handed to the guarded run. Zero is not among them because it means that the enter
// routine returned by itself.
enum WmapLeave : int {
    WMAP_LEAVE_FAIL = 2,
    WMAP_LEAVE_QUIT = 3,
    WMAP_LEAVE_STOP = 5,
};

constexpr std::int32_t k_max_packet_bytes = 32000;
// The map's frames clip at x 8 unless the frame runs wide.
constexpr short k_narrow_clip_x = 8;
constexpr int k_side_ot_entry = 9;
constexpr int k_side_entries = 8;
constexpr std::uint32_t k_mvmva_rt_v0_sf = 0x486012;

// State of the single run. next_state is passed on only after a normal return, and stop_status
// only after WMAP_LEAVE_STOP.
struct WmapRun {
    bool active = false;
    SovGuardedRun guard;
    int (*enter)(void) = nullptr;
    int next_state = 0;
    int stop_status = 0;
    bool wide = false;  ///< the last frame ran wide
};

// Static storage, because the ordering table links to these packets until they are drawn; each of
// the two frames has its own set. Eight edge points make at most seven quads, so the last slot of
// a side stays unused.
struct MeshSides {
    POLY_G4 sides[2][2][k_side_entries];
    POLY_FT3 blend[2];
};

WmapRun s_wmap;
MeshSides s_mesh;

void leave(int reason) { sov_guarded_run_leave(&s_wmap.guard, reason); }

// The leave reason decides the status of the run; the stop after it is reached only if leave comes
// back.
[[noreturn]] void wmap_fail(const char* reason) {
    std::fprintf(stderr, "[sov-native] WMAP %s failed.\n", reason);
    leave(WMAP_LEAVE_FAIL);
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

void wmap_quit(void) { leave(WMAP_LEAVE_QUIT); }

void wmap_abort(int status) {
    // Stored before leaving, since sov_native_wmap_run_entry reads it once the run is over.
    s_wmap.stop_status = status;
    leave(WMAP_LEAVE_STOP);
}

const SovNativeCdHooks k_wmap_cd_hooks{nullptr, wmap_cd_after};

// Runs inside the guard. The hooks stay installed on return because sov_native_wmap_run_entry
// removes them on every path; the game guard is taken off here after a normal return.
void wmap_body(void*) {
    sov_native_ruze_set_quit_hook(wmap_quit);
    sov_native_cd_set_hooks(&k_wmap_cd_hooks);
    sov_native_game_set_guard(wmap_abort);
    s_wmap.next_state = s_wmap.enter();
    sov_native_game_set_guard(nullptr);
}

int frame_index(const WmapFrame* frame) {
    if (frame == &g_wmap_frames[0]) return 0;
    if (frame == &g_wmap_frames[1]) return 1;
    return -1;
}

// Links the packet in front of what the entry already holds, so the packet added last is drawn
// first.
void add_prim(OT_TYPE* entry, void* packet) {
    auto* head = static_cast<P_TAG*>(packet);
    head->addr = entry->tag;
    entry->tag = reinterpret_cast<u_long>(packet);
}

struct SideEntry {
    std::int16_t key;
    std::uint16_t x, y;  ///< the mesh's screen position, as its triangles store it
    std::uint8_t r, g, b;
};

// Vertex k of the mesh as drawn: vertex k mod 3 of triangle k / 3.
SideEntry mesh_vertex(const WmapGouraudTriangle* triangles, int k, std::int16_t key) {
    const WmapGouraudTriangle& t = triangles[k / 3];
    switch (k % 3) {
        case 0: return SideEntry{key, t.x0, t.y0, t.r0, t.g0, t.b0};
        case 1: return SideEntry{key, t.x1, t.y1, t.r1, t.g1, t.b1};
        default: return SideEntry{key, t.x2, t.y2, t.r2, t.g2, t.b2};
    }
}

// Extends one edge of the mesh into the margin. Vertices in the outer 8 columns are collected once
// per mesh row, sorted from top to bottom, and each neighbouring pair becomes a quad reaching
// outward. With a margin of 40, d is -56 on the left and 56 on the right.
void fill_side(int frame, int side, int margin, const WmapGouraudTriangle* triangles) {
    SideEntry entries[k_side_entries];
    int count = 0;
    for (int k = 0; k < wmap_transition_mesh_vertex_count && count < k_side_entries; ++k) {
        const std::int16_t x = g_wmap_transition_mesh_vertices[k][0];
        const std::int16_t y = g_wmap_transition_mesh_vertices[k][1];
        if (side == 0 ? x > 8 : x < 312) continue;
        // Triangles share corners, so a row turns up repeatedly; its first vertex is kept. The
        // test uses the row in the mesh, not the position on screen.
        if (std::any_of(entries, entries + count, [y](const SideEntry& e) { return e.key == y; })) continue;
        entries[count++] = mesh_vertex(triangles, k, y);
    }
    // One point spans no quad, so nothing is linked for this side.
    if (count < 2) return;
    std::stable_sort(entries, entries + count, [](const SideEntry& a, const SideEntry& b) { return a.key < b.key; });
    const int d = side == 0 ? -(margin + 16) : margin + 16;
    OT_TYPE* entry = &g_wmap_frames[frame].ordering_table[k_side_ot_entry];
    for (int i = 0; i + 1 < count; ++i) {
        const SideEntry& a = entries[i];
        const SideEntry& b = entries[i + 1];
        POLY_G4& p = s_mesh.sides[frame][side][i];
        p = POLY_G4{};
        p.len = 8;
        // Points 0 and 2 are the outer ones, 1 and 3 lie on the mesh edge. Both points of a row
        // take the same colour, so the shade changes only from row to row.
        p.r0 = a.r, p.g0 = a.g, p.b0 = a.b, p.code = 0x3A;
        p.x0 = static_cast<short>(a.x + d), p.y0 = a.y;
        p.r1 = a.r, p.g1 = a.g, p.b1 = a.b;
        p.x1 = a.x, p.y1 = a.y;
        p.r2 = b.r, p.g2 = b.g, p.b2 = b.b;
        p.x2 = static_cast<short>(b.x + d), p.y2 = b.y;
        p.r3 = b.r, p.g3 = b.g, p.b3 = b.b;
        p.x3 = b.x, p.y3 = b.y;
        add_prim(entry, &p);
    }
}

// A degenerate triangle whose texture page selects blending mode 2 for the quads drawn after it.
void fill_blend(int frame) {
    POLY_FT3& p = s_mesh.blend[frame];
    p = POLY_FT3{};
    p.len = 7;
    p.code = 0x24;
    // All three corners fall on (400, 0), so the triangle covers no area and only its texture page
    // matters. The blending mode sits in bits 5 and 6: 0x7B54 & 0x60 is 0x40, mode 2.
    p.x0 = p.x1 = p.x2 = 400;
    p.tpage = 0x7B54;
    add_prim(&g_wmap_frames[frame].ordering_table[k_side_ot_entry], &p);
}

}  // namespace

// Refuses a nested run, because the guard and hooks exist once. next_state is written only when
// the enter routine returns normally.
int sov_native_wmap_run_entry(int (*enter)(void), int* next_state) {
    if (!enter || !next_state || s_wmap.active) return SOV_NATIVE_GAME_ERROR;
    s_wmap.active = true;
    s_wmap.enter = enter;
    s_wmap.wide = false;
    const int reason = sov_guarded_run(&s_wmap.guard, wmap_body, nullptr);
    if (reason == 0) {
        *next_state = s_wmap.next_state;
    } else {
        // A leave skips the end of wmap_body, so the game guard set there must be removed here.
        sov_native_game_set_guard(nullptr);
        Ruze_VideoAbortVBlankDelivery();
    }
    sov_native_ruze_set_quit_hook(nullptr);
    sov_native_cd_set_hooks(nullptr);
    sov_native_widescreen_reset();
    s_wmap.active = false;
    switch (reason) {
        case 0: return SOV_NATIVE_GAME_RUNNING;
        case WMAP_LEAVE_QUIT: return SOV_NATIVE_GAME_QUIT;
        case WMAP_LEAVE_STOP: return s_wmap.stop_status;
        default: return SOV_NATIVE_GAME_ERROR;
    }
}

// A streamed resource fails on a negative result or a recorded error, a plain read on a recorded
// error alone; other calls pass unchecked. A failure ends the run through wmap_fail.
void wmap_cd_after(std::int32_t call, std::int32_t resource, std::int32_t result) {
    const SovNativeCdError error = sov_native_cd_get_last_error();
    if (call == SOV_NATIVE_CD_CALL_STREAM) {
        if (result < 0 || error != SOV_NATIVE_CD_ERROR_NONE) {
            std::fprintf(stderr, "WMAP resource %04X error %d\n", static_cast<unsigned>(resource), static_cast<int>(error));
            wmap_fail("resource decompression");
        }
    } else if (call == SOV_NATIVE_CD_CALL_READ) {
        if (error != SOV_NATIVE_CD_ERROR_NONE) wmap_fail("resource read");
    }
}

void sov_native_wmap_ClearOTagR(OT_TYPE* ot, int count) {
    ClearOTagR(ot, count);
    const bool wide = sov_native_widescreen_begin_frame(sov_native_widescreen_enabled()) > 0;
    // Both frames are changed, not just the one being started, so their clips always agree: x 0
    // and width 320 when wide, x 8 and width 312 when narrow.
    for (WmapFrame& frame : g_wmap_frames) {
        // Only wide frames draw left of the narrow clip: once they end, the columns there would
        // keep the last wide picture (the map never clears its buffers), so they go black.
        if (s_wmap.wide && !wide && frame.draw_env.clip.x < k_narrow_clip_x) {
            RECT band{0, frame.draw_env.clip.y, k_narrow_clip_x, frame.draw_env.clip.h};
            ClearImage(&band, 0, 0, 0);
        }
        frame.draw_env.clip.x = wide ? 0 : k_narrow_clip_x;
        frame.draw_env.clip.w = wide ? 320 : 320 - k_narrow_clip_x;
    }
    // Kept for the next call, which has to notice the change from wide to narrow.
    s_wmap.wide = wide;
}

// The packet checks come before anything is linked or drawn, and a failed one ends the run. A
// cursor exactly at the buffer's end is accepted: the buffer is then full.
void sov_native_wmap_DrawOTag(OT_TYPE* ot) {
    const int frame = frame_index(g_wmap_current_frame);
    if (frame < 0) wmap_fail("frame pointer");
    const std::uint8_t* buffer = frame == 0 ? g_wmap_packet_buffer_0 : g_wmap_packet_buffer_1;
    const std::uint8_t* cursor = g_wmap_current_frame->packet_cursor;
    if (g_wmap_packet_bytes > k_max_packet_bytes || cursor < buffer || cursor > buffer + wmap_packet_buffer_bytes)
        wmap_fail("packet bounds");
    sov_native_draw_labels_check("WMAP", ot);
    const int margin = sov_native_widescreen_margin();
    if (margin > 0 && g_wmap_transition_mesh_hidden != 1) {
        // The mesh has two triangle sets; odd frame counts take set 0, even ones set 1.
        const WmapGouraudTriangle* triangles = (g_wmap_frame_count & 1) ? g_wmap_transition_mesh_triangles_0
                                                             : g_wmap_transition_mesh_triangles_1;
        fill_side(frame, 0, margin, triangles);
        fill_side(frame, 1, margin, triangles);
        // Must come after both sides: being added last to the shared entry, it is drawn first and
        // sets the blending for their quads.
        fill_blend(frame);
    }
    DrawOTag(ot);
    Ruze_VideoVSync(0);
    sov_native_frame_done();
    if (sov_native_gpu_quit_requested()) leave(WMAP_LEAVE_QUIT);
}

// Multiplies the columns of right by left's rotation, one vector at a time, and leaves that
// rotation loaded in the geometry engine. The product is built in a local matrix, since writing
// output early would spoil an input that is the same object.
MATRIX* sov_native_wmap_CompMatrix(MATRIX* left, MATRIX* right, MATRIX* output) {
    MATRIX result{};
    SetRotMatrix(left);
    for (int j = 0; j < 3; ++j) {
        const SVECTOR column{right->m[0][j], right->m[1][j], right->m[2][j], 0};
        Ruze_GteLdv0(&column);
        Ruze_GteCommand(k_mvmva_rt_v0_sf);
        // Registers 9 to 11 hold the result limited to 16 bits, which suits matrix elements; the
        // translation below reads the 32-bit results in 25 to 27.
        for (int i = 0; i < 3; ++i) result.m[i][j] = static_cast<short>(Ruze_GteDataRead(9 + static_cast<std::uint32_t>(i)));
    }
    // The vector takes 16-bit parts, so right's translation is cut to that range: 40000 becomes
    // -25536. Left's translation is added afterwards in 32 bits.
    const SVECTOR translation{static_cast<short>(right->t[0]), static_cast<short>(right->t[1]),
                              static_cast<short>(right->t[2]), 0};
    Ruze_GteLdv0(&translation);
    Ruze_GteCommand(k_mvmva_rt_v0_sf);
    for (int i = 0; i < 3; ++i)
        result.t[i] = static_cast<sdk_long>(static_cast<std::int32_t>(Ruze_GteDataRead(25 + static_cast<std::uint32_t>(i))) + left->t[i]);
    std::memcpy(output, &result, sizeof result);
    return output;
}

// Points into the static packets, which keep their last contents when a later frame fills nothing.
const POLY_G4* sov_wmap_side_quads(int frame, int side) { return s_mesh.sides[frame][side]; }
const POLY_FT3* sov_wmap_side_blend(int frame) { return &s_mesh.blend[frame]; }
