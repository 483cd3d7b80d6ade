// Drawing and display environments and the drawing-state packets built from them. Every word is
// the one the console's library sends for graphics type 0 (10-bit VRAM coordinates).
#include <cstring>

#include "libetc.h"
#include "ruze/graph.h"

namespace {

constexpr int kVramW = 1024;
constexpr int kVramH = 512;

// Pins a coordinate to the last valid one: with a limit of 1024, -5 becomes 0 and 1024 becomes
// 1023.
int Clamp(int v, int limit) { return v < 0 ? 0 : (v > limit - 1 ? limit - 1 : v); }

/// A clear's size: 0 when negative, and never the full VRAM width or height.
int ClearSize(int v, int limit) { return v < 0 ? 0 : (v >= limit ? limit - 1 : v); }

// Writes six state words and, when isbg is set, three more that clear the clip area. The packet's
// tag is left alone, so linking it into a list is up to the caller.
void BuildEnv(DR_ENV* dr, const DRAWENV* env, bool vram_fill) {
    const RECT& clip = env->clip;
    dr->code[0] = get_cs(clip.x, clip.y);
    // The end corner is inclusive: x 0 with width 320 gives 319. An empty clip at 0 gives -1,
    // which get_ce pins to 0.
    dr->code[1] = get_ce(static_cast<short>(clip.x + clip.w - 1), static_cast<short>(clip.y + clip.h - 1));
    dr->code[2] = get_ofs(env->ofs[0], env->ofs[1]);
    dr->code[3] = get_mode(env->dfe, env->dtd, env->tpage);
    dr->code[4] = get_tw(&env->tw);
    // Both mask bits are clear, the same word SetPriority(p, 0, 0) makes, so a new environment
    // cancels an earlier priority setting.
    dr->code[5] = 0xE6000000u;
    if (env->isbg == 0) {
        dr->len = 6;
        return;
    }
    // Red sits in the low byte: r 0x10, g 0x20, b 0x30 gives 0x302010.
    const std::uint32_t colour =
        static_cast<std::uint32_t>(env->b0) << 16 | static_cast<std::uint32_t>(env->g0) << 8 | env->r0;
    // The fill command takes absolute VRAM coordinates and ignores the drawing offset, so the clip
    // corner goes in unchanged.
    if (vram_fill) {
        dr->code[6] = 0x02000000u | colour;
        dr->code[7] = Ruze_GraphPair(clip.x, clip.y);
    } else {
        // A flat rectangle is drawn through the offset, so its corner is taken back by it.
        dr->code[6] = 0x60000000u | colour;
        dr->code[7] = Ruze_GraphPair(clip.x - env->ofs[0], clip.y - env->ofs[1]);
    }
    dr->code[8] = Ruze_GraphPair(ClearSize(clip.w, kVramW), ClearSize(clip.h, kVramH));
    dr->len = 9;
}

// Builds the packet inside the caller's env, links it to next, queues it, then records the whole
// env. The copy comes last so that GetDrawEnv also returns the finished packet.
void PutEnvPacket(DRAWENV* env, u_long next) {
    SetDrawEnv2(&env->dr_env, env);
    env->dr_env.tag = next;
    Ruze_GraphQueuePacket(&env->dr_env, sizeof(DR_ENV));
    std::memcpy(&g_ruze_graph.draw, env, sizeof(DRAWENV));
}

// Ten ticks per screen unit, starting at 608. An all-zero screen gives 608 to 3168, the word
// 0x06C60260.
std::uint32_t HorizontalRange(const RECT& screen) {
    const int left = screen.x * 10 + 608;
    const int start = screen.x < -10 ? 500 : (left < 3290 ? left : 3290);
    // A width of 0 stands for 256 units. The end is counted from the unclamped left, so a picture
    // pushed off the left edge loses width instead of sliding right.
    const int end0 = left + (screen.w != 0 ? screen.w * 10 : 2560);
    // At least 80 ticks stay open, even past the 3290 limit: a start of 3290 ends at 3370.
    const int end = end0 < start + 80 ? start + 80 : (end0 < 3290 ? end0 : 3290);
    return 0x06000000u | (static_cast<std::uint32_t>(end) << 12 & 0xFFF000u) |
           (static_cast<std::uint32_t>(start) & 0xFFEu);
}

// Lines count from 16, or 19 for PAL, and a height of 0 means 240. An all-zero screen gives 16 to
// 256, or 19 to 259 for PAL.
std::uint32_t VerticalRange(const RECT& screen, bool pal) {
    const int v = screen.y + (pal ? 3 : 0);
    const int top_limit = pal ? 310 : 256, bottom_limit = pal ? 312 : 258;
    const int top = v + 16 < 16 ? 16 : (v + 16 < top_limit ? v + 16 : top_limit);
    const int bottom0 = v + 16 + (screen.h != 0 ? screen.h : 240);
    // The two-line minimum cannot pass bottom_limit, because top_limit is two lines below it in
    // both standards.
    const int bottom = bottom0 < top + 2 ? top + 2 : (bottom0 < bottom_limit ? bottom0 : bottom_limit);
    return 0x07000000u | static_cast<std::uint32_t>(bottom) << 10 | static_cast<std::uint32_t>(top);
}

// The cut-offs lie between the GPU's widths of 256, 320, 368, 512 and 640, so an odd size takes a
// nearby mode: 384 gets the 368 code, 0x40.
std::uint32_t WidthCode(int w) {
    if (w <= 280) return 0;
    if (w <= 352) return 1;
    if (w <= 400) return 0x40;
    if (w <= 560) return 2;
    return 3;
}

// For NTSC with no flags set, 320x240 gives 0x08000001 and 640x480 gives 0x08000027.
std::uint32_t DisplayMode(const DISPENV* env, bool pal) {
    std::uint32_t mode = 0x08000000u | WidthCode(env->disp.w);
    if (env->isinter) mode |= 0x20;
    if (env->isrgb24) mode |= 0x10;
    if (pal) mode |= 0x08;
    if (g_ruze_graph.reverse) mode |= 0x80;
    // More lines than one field holds need interlace and the 480-line mode whatever isinter says.
    if (env->disp.h > (pal ? 288 : 256)) mode |= 0x24;
    return mode;
}

}  // namespace

// The mask drops bits 9 and 10 of tpage so that only dtd and dfe decide them, and keeps bit 11,
// where GetTPage puts y bit 9. Page 10 with both flags gives 0xE100060A.
std::uint32_t get_mode(int dfe, int dtd, int tpage) {
    return 0xE1000000u | (static_cast<std::uint32_t>(tpage) & 0x9FF) | (dtd != 0 ? 0x200u : 0u) |
           (dfe != 0 ? 0x400u : 0u);
}

// Sizes and offsets count in steps of 8 texels. Negating the size yields the mask: 64 gives 0x18,
// while 0 and 256 both give 0, meaning no window. A null rectangle gives a no-op word, which
// leaves the current window in force.
std::uint32_t get_tw(const RECT* rect) {
    if (rect == nullptr) return 0;
    const std::uint32_t mask_w = ((static_cast<std::uint32_t>(-rect->w) & 0xFFFF) >> 3) & 0x1F;
    const std::uint32_t mask_h = ((static_cast<std::uint32_t>(-rect->h) & 0xFFFF) >> 3) & 0x1F;
    const std::uint32_t off_x = static_cast<std::uint32_t>(rect->x >> 3) & 0x1F;
    const std::uint32_t off_y = static_cast<std::uint32_t>(rect->y >> 3) & 0x1F;
    return 0xE2000000u | off_y << 15 | off_x << 10 | mask_h << 5 | mask_w;
}

std::uint32_t get_cs(short x, short y) {
    return 0xE3000000u | (static_cast<std::uint32_t>(Clamp(y, kVramH)) << 10 & 0xFFC00u) |
           (static_cast<std::uint32_t>(Clamp(x, kVramW)) & 0x3FFu);
}

std::uint32_t get_ce(short x, short y) {
    return 0xE4000000u | (static_cast<std::uint32_t>(Clamp(y, kVramH)) << 10 & 0xFFC00u) |
           (static_cast<std::uint32_t>(Clamp(x, kVramW)) & 0x3FFu);
}

// Offsets are signed 11-bit fields and are wrapped, not clamped: -1 is stored as 0x7FF.
std::uint32_t get_ofs(short x, short y) {
    return 0xE5000000u | (static_cast<std::uint32_t>(y) & 0x7FF) << 11 | (static_cast<std::uint32_t>(x) & 0x7FF);
}

int get_dx(const DISPENV* env) { return env->disp.x; }

// The offset equals the clip corner, so primitives at (0,0) land on the corner of the area. Fields
// not assigned here, dr_env among them, keep their old contents.
DRAWENV* SetDefDrawEnv(DRAWENV* env, int x, int y, int w, int h) {
    env->clip = RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    env->ofs[0] = static_cast<short>(x);
    env->ofs[1] = static_cast<short>(y);
    env->tw = RECT{0, 0, 0, 0};
    // Page 10 is the 4-bit page at VRAM x 640, y 0.
    env->tpage = 10;
    env->dtd = 1;
    // Drawing into the shown area is allowed when the picture is one field tall.
    env->dfe = static_cast<u_char>(h < (GetVideoMode() == 0 ? 257 : 289) ? 1 : 0);
    env->isbg = 0;
    env->r0 = env->g0 = env->b0 = 0;
    return env;
}

DISPENV* SetDefDispEnv(DISPENV* env, int x, int y, int w, int h) {
    env->disp = RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    // Zero sizes select the default 256 by 240 range in HorizontalRange and VerticalRange.
    env->screen = RECT{0, 0, 0, 0};
    env->isinter = env->isrgb24 = env->pad0 = env->pad1 = 0;
    return env;
}

void SetDrawEnv(DR_ENV* dr, DRAWENV* env) { BuildEnv(dr, env, false); }

void SetDrawEnv2(DR_ENV* dr, DRAWENV* env) { BuildEnv(dr, env, true); }

DRAWENV* PutDrawEnv(DRAWENV* env) {
    if (g_ruze_graph.level >= 2) GPU_printf("PutDrawEnv(%08x)...\n", Ruze_GraphAddress(env));
    PutEnvPacket(env, RUZE_OT_END);
    return env;
}

// Links the environment packet straight to the table, so its state words run before the table's
// first primitive in a single submission.
void DrawOTagEnv(OT_TYPE* ot, DRAWENV* env) {
    if (g_ruze_graph.level >= 2) {
        GPU_printf("DrawOTagEnv(%08x,&08x)...\n", Ruze_GraphAddress(ot), Ruze_GraphAddress(env));
    }
    PutEnvPacket(env, reinterpret_cast<u_long>(ot));
}

DRAWENV* GetDrawEnv(DRAWENV* env) {
    std::memcpy(env, &g_ruze_graph.draw, sizeof(DRAWENV));
    return env;
}

DISPENV* GetDispEnv(DISPENV* env) {
    std::memcpy(env, &g_ruze_graph.disp, sizeof(DISPENV));
    return env;
}

// Sends the display start every time, but the ranges and mode only when they differ from the
// stored environment, which is why stored is overwritten last.
DISPENV* PutDispEnv(DISPENV* env) {
    if (g_ruze_graph.level >= 2) GPU_printf("PutDispEnv(%08x)...\n", Ruze_GraphAddress(env));
    GpuVtable& gpu = Ruze_GraphTable();
    DISPENV& stored = g_ruze_graph.disp;
    gpu.ctl(0x05000000u | (static_cast<std::uint32_t>(env->disp.y) & 0x3FF) << 10 |
            (static_cast<std::uint32_t>(env->disp.x) & 0x3FF));
    if (std::memcmp(&stored.screen, &env->screen, sizeof(RECT)) != 0) {
        // pad0 holds the video mode. Refreshing it before the comparison below makes a changed
        // mode count as a difference.
        env->pad0 = static_cast<u_char>(GetVideoMode());
        gpu.ctl(HorizontalRange(env->screen));
        gpu.ctl(VerticalRange(env->screen, env->pad0 != 0));
    }
    const bool same = std::memcmp(&stored.disp, &env->disp, sizeof(RECT)) == 0 && stored.isinter == env->isinter &&
                      stored.isrgb24 == env->isrgb24 && stored.pad0 == env->pad0 && stored.pad1 == env->pad1;
    if (!same) {
        env->pad0 = static_cast<u_char>(GetVideoMode());
        gpu.ctl(DisplayMode(env, env->pad0 != 0));
    }
    std::memcpy(&stored, env, sizeof(DISPENV));
    return env;
}

void SetDrawMode(DR_MODE* p, int dfe, int dtd, int tpage, RECT* tw) {
    p->len = 2;
    p->code[0] = get_mode(dfe, dtd, tpage);
    p->code[1] = get_tw(tw);
}

void SetTexWindow(DR_TWIN* p, RECT* tw) {
    p->len = 2;
    p->code[0] = get_tw(tw);
    p->code[1] = 0;
}

void SetDrawArea(DR_AREA* p, RECT* r) {
    p->len = 2;
    p->code[0] = get_cs(r->x, r->y);
    p->code[1] = get_ce(static_cast<short>(r->x + r->w - 1), static_cast<short>(r->y + r->h - 1));
}

// The unsigned halves are turned back into signed values, so 0xFFFF means -1.
void SetDrawOffset(DR_OFFSET* p, u_short* ofs) {
    p->len = 2;
    p->code[0] = get_ofs(static_cast<short>(ofs[0]), static_cast<short>(ofs[1]));
    p->code[1] = 0;
}

// pbc sets bit 1, which tests the mask bit before drawing; pbw sets bit 0, which sets it on drawn
// pixels.
void SetPriority(DR_PRIO* p, int pbc, int pbw) {
    p->len = 2;
    p->code[0] = 0xE6000000u | (pbc != 0 ? 2u : 0u) | (pbw != 0 ? 1u : 0u);
    p->code[1] = 0;
}

void SetDrawTPage(DR_TPAGE* p, int dfe, int dtd, int tpage) {
    p->len = 1;
    p->code[0] = get_mode(dfe, dtd, tpage);
}

void SetDrawMove(DR_MOVE* p, RECT* rect, int x, int y) {
    // The GPU reads a copy size of 0 as the maximum, so an empty rectangle gets length 0 and none
    // of the words below are counted.
    p->len = rect->w != 0 && rect->h != 0 ? 5 : 0;
    p->code[0] = 0x01000000u;
    p->code[1] = 0x80000000u;
    p->code[2] = Ruze_GraphPair(rect->x, rect->y);
    p->code[3] = Ruze_GraphPair(x, y);
    p->code[4] = Ruze_GraphPair(rect->w, rect->h);
}

void SetDrawLoad(DR_LOAD* p, RECT* rect) {
    const int pixels = rect->w * rect->h;
    // Two 16-bit pixels share a word and an odd last pixel takes a whole one: 3 pixels need 2
    // words.
    const int words = (pixels + 1) / 2;
    p->code[0] = 0xA0000000u;
    p->code[1] = Ruze_GraphPair(rect->x, rect->y);
    p->code[2] = Ruze_GraphPair(rect->w, rect->h);
    // The packet holds at most 12 pixel words between its head words and the closing no-op.
    if (pixels >= -2 && pixels <= 24) {
        // Three head words, the pixels and the closing word: 16 pixels make 8 words, a length of
        // 12 and a closing word in code[11]. The pixel slots from code[3] are left for the caller
        // to fill.
        p->len = static_cast<u_long>(words + 4);
        p->code[words + 3] = 0x01000000u;
    } else {
        p->len = 0;
    }
}
