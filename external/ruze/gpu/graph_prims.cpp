// Ordering tables, primitive headers and the identifiers of texture pages and palettes. Every
// packet starts with a 64-bit next pointer and a 64-bit word count; a list ends at 0xFFFFFF.
#include <cstring>

#include "ruze/gpu.h"
#include "ruze/graph.h"

// Every ordering table ends in this packet: its four zero slots are no-op words.
u_long D_800B89E4[6] = {RUZE_OT_END, 4, 0, 0, 0, 0};

namespace {

P_TAG* Tag(void* p) { return static_cast<P_TAG*>(p); }

template <typename T>
void Head(T* p, u_long len, u_char code) {
    p->len = len;
    p->code = code;
}

// The poly-line terminator word sits in the low half of `pad`.
constexpr u_long kPolyLineEnd = 0x55555555u;

}  // namespace

OT_TYPE* ClearOTag(OT_TYPE* ot, int n) {
    if (g_ruze_graph.level >= 2) GPU_printf("ClearOTag(%08x,%d)...\n", Ruze_GraphAddress(ot), n);
    if (n <= 0) return ot;
    OT_TYPE* entries = ot;
    for (int i = 0; i < n - 1; ++i) {
        entries[i].tag = reinterpret_cast<u_long>(&entries[i + 1]);
        entries[i].len = 0;
    }
    entries[n - 1].tag = reinterpret_cast<u_long>(D_800B89E4);
    entries[n - 1].len = 0;
    return &entries[n - 1];
}

OT_TYPE* ClearOTagR(OT_TYPE* ot, int n) {
    if (g_ruze_graph.level >= 2) GPU_printf("ClearOTagR(%08x,%d)...\n", Ruze_GraphAddress(ot), n);
    Ruze_GraphTable().otc(reinterpret_cast<u_long*>(ot), n);
    // An empty table has no entry 0 to end in the terminator.
    if (n <= 0) return ot;
    ot->tag = reinterpret_cast<u_long>(D_800B89E4);
    ot->len = 0;
    return ot;
}

void DrawOTag(OT_TYPE* p) {
    if (g_ruze_graph.level >= 2) GPU_printf("DrawOTag(%08x)...\n", Ruze_GraphAddress(p));
    Ruze_GraphQueuePacket(p, 0);
}

void DrawPrim(void* p) {
    GpuVtable& gpu = Ruze_GraphTable();
    gpu.sync(0);
    const auto* tag = Tag(p);
    const int n = static_cast<int>(tag->len & 0xFF);
    const auto* words = reinterpret_cast<const std::uint8_t*>(p) + 16;
    sdk_ulong32 block[255];
    if (n > 0 && !Ruze_GpuCodeIsPacked(tag->code)) {
        // Drawing-state packets keep one word per 64-bit slot: hand over the low halves.
        for (int i = 0; i < n; ++i) std::memcpy(&block[i], words + i * 8, 4);
    } else {
        std::memcpy(block, words, static_cast<std::size_t>(n) * 4);
    }
    gpu.cwb(block, n);
}

void AddPrim(void* ot, void* p) {
    Tag(p)->addr = Tag(ot)->addr;
    Tag(ot)->addr = reinterpret_cast<u_long>(p);
}

void AddPrims(void* ot, void* p0, void* p1) {
    Tag(p1)->addr = Tag(ot)->addr;
    Tag(ot)->addr = reinterpret_cast<u_long>(p0);
}

void CatPrim(void* p0, void* p1) { Tag(p0)->addr = reinterpret_cast<u_long>(p1); }

void TermPrim(void* p) { Tag(p)->addr = RUZE_OT_END; }

void* NextPrim(void* p) { return reinterpret_cast<void*>(Tag(p)->addr); }

int IsEndPrim(void* p) { return Tag(p)->addr == RUZE_OT_END ? 1 : 0; }

void SetSemiTrans(void* p, int abe) {
    if (abe != 0) {
        Tag(p)->code |= 2;
    } else {
        Tag(p)->code &= static_cast<u_char>(~2);
    }
}

void SetShadeTex(void* p, int tge) {
    if (tge != 0) {
        Tag(p)->code |= 1;
    } else {
        Tag(p)->code &= static_cast<u_char>(~1);
    }
}

void SetPolyF3(POLY_F3* p) { Head(p, 4, 0x20); }
void SetPolyFT3(POLY_FT3* p) { Head(p, 7, 0x24); }
void SetPolyG3(POLY_G3* p) { Head(p, 6, 0x30); }
void SetPolyGT3(POLY_GT3* p) { Head(p, 9, 0x34); }
void SetPolyF4(POLY_F4* p) { Head(p, 5, 0x28); }
void SetPolyFT4(POLY_FT4* p) { Head(p, 9, 0x2C); }
void SetPolyG4(POLY_G4* p) { Head(p, 8, 0x38); }
void SetPolyGT4(POLY_GT4* p) { Head(p, 12, 0x3C); }
void SetSprt(SPRT* p) { Head(p, 4, 0x64); }
void SetSprt8(SPRT_8* p) { Head(p, 3, 0x74); }
void SetSprt16(SPRT_16* p) { Head(p, 3, 0x7C); }
void SetTile(TILE* p) { Head(p, 3, 0x60); }
void SetTile1(TILE_1* p) { Head(p, 2, 0x68); }
void SetTile8(TILE_8* p) { Head(p, 2, 0x70); }
void SetTile16(TILE_16* p) { Head(p, 2, 0x78); }
void SetLineF2(LINE_F2* p) { Head(p, 3, 0x40); }
void SetLineG2(LINE_G2* p) { Head(p, 4, 0x50); }

void SetLineF3(LINE_F3* p) {
    Head(p, 5, 0x48);
    p->pad = kPolyLineEnd;
}

void SetLineG3(LINE_G3* p) {
    Head(p, 7, 0x58);
    p->p2 = 0;
    p->pad = kPolyLineEnd;
}

void SetLineF4(LINE_F4* p) {
    Head(p, 6, 0x4C);
    p->pad = kPolyLineEnd;
    // Here `pad` is aligned one word past the five the head counts, so the sixth word the queue
    // copies is the alignment gap before it: it carries the terminator too.
    const auto end = static_cast<std::uint32_t>(kPolyLineEnd);
    std::memcpy(reinterpret_cast<std::uint8_t*>(p) + 16 + 5 * 4, &end, 4);
}

void SetLineG4(LINE_G4* p) {
    Head(p, 9, 0x5C);
    p->p2 = 0;
    p->p3 = 0;
    p->pad = kPolyLineEnd;
}

int MargePrim(void* p0, void* p1) {
    auto* first = static_cast<std::uint8_t*>(p0);
    auto* second = static_cast<std::uint8_t*>(p1);
    std::uint8_t* end_of_first = first + 16 + Tag(p0)->len * 4;
    // The second packet must lie after the first one's words; anything else would zero memory
    // that belongs to neither.
    if (second < end_of_first) return -1;
    const auto distance = static_cast<u_long>(second - first);
    Tag(p0)->len = (Tag(p1)->len + distance / 4) & 0xFF;
    std::memset(end_of_first, 0, static_cast<std::size_t>(second + 16 - end_of_first));
    return 0;
}

u_short GetTPage(int tp, int abr, int x, int y) {
    return static_cast<u_short>((tp & 3) << 7 | (abr & 3) << 5 | ((x >> 6) & 0xF) | ((y >> 4) & 0x10) |
                                (y & 0x200) << 2);
}

u_short GetClut(int x, int y) { return static_cast<u_short>(y << 6 | ((x >> 4) & 0x3F)); }

void DumpTPage(u_short tpage) {
    GPU_printf("tpage: (%d,%d,%d,%d)\n", (tpage >> 7) & 3, (tpage >> 5) & 3, (tpage & 0x1F) << 6,
               ((tpage >> 2) & 0x200) | ((tpage & 0x10) << 4));
}

void DumpClut(u_short clut) { GPU_printf("clut: (%d,%d)\n", (clut & 0x3F) << 4, (clut >> 6) & 0x3FF); }

void DumpDrawEnv(DRAWENV* env) {
    GPU_printf("clip (%3d,%3d)-(%d,%d)\n", env->clip.x, env->clip.y, env->clip.w, env->clip.h);
    GPU_printf("ofs  (%3d,%3d)\n", env->ofs[0], env->ofs[1]);
    GPU_printf("tw   (%d,%d)-(%d,%d)\n", env->tw.x, env->tw.y, env->tw.w, env->tw.h);
    GPU_printf("dtd   %d\n", env->dtd);
    GPU_printf("dfe   %d\n", env->dfe);
    DumpTPage(env->tpage);
}

void DumpDispEnv(DISPENV* env) {
    GPU_printf("disp   (%3d,%3d)-(%d,%d)\n", env->disp.x, env->disp.y, env->disp.w, env->disp.h);
    GPU_printf("screen (%3d,%3d)-(%d,%d)\n", env->screen.x, env->screen.y, env->screen.w, env->screen.h);
    GPU_printf("isinter %d\n", env->isinter);
    GPU_printf("isrgb24 %d\n", env->isrgb24);
}
