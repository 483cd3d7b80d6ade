#pragma once
// Graphics library (SDK names). Records are laid out for 64-bit hosts: every packet head holds a
// 64-bit next pointer and a 64-bit word count, so a list can link host addresses directly.
// Primitives carry packed 32-bit GP0 words; drawing-state and transfer packets carry one GP0 word
// in the low half of each 64-bit slot.
#include <cstddef>

#include "ruze/types.h"

using u_char = unsigned char;
using u_short = unsigned short;

/// The value of a packet's next pointer that ends a list; it is not an address.
constexpr u_long RUZE_OT_END = 0xFFFFFF;

struct RECT {
    short x, y, w, h;
};
using PS1_RECT = RECT;

struct OT_TYPE {
    u_long tag;
    u_long len;
};

struct P_TAG {
    u_long addr;
    u_long len;
    u_char r0, g0, b0, code;
};

struct POLY_F3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0, x1, y1, x2, y2;
};
struct POLY_FT3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    short x2, y2;
    u_char u2, v2;
    u_short pad1;
};
struct POLY_G3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, pad1;
    short x1, y1;
    u_char r2, g2, b2, pad2;
    short x2, y2;
};
struct POLY_GT3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    u_char r1, g1, b1, p1;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    u_char r2, g2, b2, p2;
    short x2, y2;
    u_char u2, v2;
    u_short pad2;
};
struct POLY_F4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0, x1, y1, x2, y2, x3, y3;
};
struct POLY_FT4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    short x2, y2;
    u_char u2, v2;
    u_short pad1;
    short x3, y3;
    u_char u3, v3;
    u_short pad2;
};
struct POLY_G4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, pad1;
    short x1, y1;
    u_char r2, g2, b2, pad2;
    short x2, y2;
    u_char r3, g3, b3, pad3;
    short x3, y3;
};
struct POLY_GT4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    u_char r1, g1, b1, p1;
    short x1, y1;
    u_char u1, v1;
    u_short tpage;
    u_char r2, g2, b2, p2;
    short x2, y2;
    u_char u2, v2;
    u_short pad2;
    u_char r3, g3, b3, p3;
    short x3, y3;
    u_char u3, v3;
    u_short pad3;
};
struct SPRT {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
    short w, h;
};
struct SPRT_8 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char u0, v0;
    u_short clut;
};
using SPRT_16 = SPRT_8;
struct TILE {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    short w, h;
};
struct TILE_1 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
};
using TILE_8 = TILE_1;
using TILE_16 = TILE_1;
struct LINE_F2 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0, x1, y1;
};
struct LINE_G2 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, p1;
    short x1, y1;
};
// Poly-lines end in a terminator word (0x55555555) held in the low half of `pad`.
struct LINE_F3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0, x1, y1, x2, y2;
    u_long pad;
};
struct LINE_G3 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, p1;
    short x1, y1;
    u_char r2, g2, b2, p2;
    short x2, y2;
    u_long pad;
};
struct LINE_F4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0, x1, y1, x2, y2, x3, y3;
    u_long pad;
};
struct LINE_G4 {
    u_long tag, len;
    u_char r0, g0, b0, code;
    short x0, y0;
    u_char r1, g1, b1, p1;
    short x1, y1;
    u_char r2, g2, b2, p2;
    short x2, y2;
    u_char r3, g3, b3, p3;
    short x3, y3;
    u_long pad;
};

// Drawing-state and transfer packets: one GP0 word per 64-bit slot.
struct DR_TPAGE {
    u_long tag, len;
    u_long code[1];
};
struct DR_MODE {
    u_long tag, len;
    u_long code[2];
};
struct DR_TWIN {
    u_long tag, len;
    u_long code[2];
};
struct DR_AREA {
    u_long tag, len;
    u_long code[2];
};
struct DR_OFFSET {
    u_long tag, len;
    u_long code[2];
};
struct DR_PRIO {
    u_long tag, len;
    u_long code[2];
};
struct DR_MOVE {
    u_long tag, len;
    u_long code[5];
};
struct DR_LOAD {
    u_long tag, len;
    u_long code[17];
};
struct DR_ENV {
    u_long tag, len;
    u_long code[15];
};

struct DRAWENV {
    RECT clip;
    short ofs[2];
    RECT tw;
    u_short tpage;
    u_char dtd, dfe, isbg, r0, g0, b0;
    DR_ENV dr_env;
};
struct DISPENV {
    RECT disp;
    RECT screen;
    u_char isinter, isrgb24, pad0, pad1;
};

// The byte offsets the back end reads: a head of two 64-bit words, then the command words.
static_assert(sizeof(RECT) == 8);
static_assert(sizeof(OT_TYPE) == 16);
static_assert(offsetof(P_TAG, len) == 8 && offsetof(P_TAG, code) == 19);
static_assert(sizeof(P_TAG) == 24);
static_assert(offsetof(POLY_F3, r0) == 16 && sizeof(POLY_F3) == 16 + 4 * 4);
static_assert(offsetof(POLY_FT3, pad1) + 2 == 16 + 7 * 4 && sizeof(POLY_FT3) == 48);
static_assert(offsetof(POLY_G3, y2) + 2 == 16 + 6 * 4 && sizeof(POLY_G3) == 40);
static_assert(offsetof(POLY_GT3, pad2) + 2 == 16 + 9 * 4 && sizeof(POLY_GT3) == 56);
static_assert(offsetof(POLY_F4, y3) + 2 == 16 + 5 * 4 && sizeof(POLY_F4) == 40);
static_assert(offsetof(POLY_FT4, pad2) + 2 == 16 + 9 * 4 && sizeof(POLY_FT4) == 56);
static_assert(sizeof(POLY_G4) == 16 + 8 * 4);
static_assert(sizeof(POLY_GT4) == 16 + 12 * 4);
static_assert(sizeof(SPRT) == 16 + 4 * 4);
static_assert(offsetof(SPRT_8, clut) + 2 == 16 + 3 * 4 && sizeof(SPRT_8) == 32);
static_assert(offsetof(TILE, h) + 2 == 16 + 3 * 4 && sizeof(TILE) == 32);
static_assert(sizeof(TILE_1) == 16 + 2 * 4);
static_assert(offsetof(LINE_F2, y1) + 2 == 16 + 3 * 4 && sizeof(LINE_F2) == 32);
static_assert(sizeof(LINE_G2) == 16 + 4 * 4);
static_assert(offsetof(LINE_F3, pad) == 16 + 4 * 4 && sizeof(LINE_F3) == 40);
static_assert(offsetof(LINE_G3, pad) == 16 + 6 * 4 && sizeof(LINE_G3) == 48);
static_assert(sizeof(LINE_F4) == 48);
static_assert(offsetof(LINE_G4, pad) == 16 + 8 * 4 && sizeof(LINE_G4) == 56);
static_assert(sizeof(DR_TPAGE) == 16 + 1 * 8);
static_assert(sizeof(DR_MODE) == 16 + 2 * 8);
static_assert(sizeof(DR_MOVE) == 16 + 5 * 8);
static_assert(sizeof(DR_LOAD) == 16 + 17 * 8);
static_assert(sizeof(DR_ENV) == 16 + 15 * 8);
static_assert(offsetof(DRAWENV, dr_env) == 32 && sizeof(DRAWENV) == 32 + sizeof(DR_ENV));
static_assert(sizeof(DISPENV) == 20);

/// The host back end's dispatch table, filled by `GPU_cw`.
struct GpuVtable {
    const char* ver;
    int (*addque)(int (*exec)(u_long, u_long), u_long p1, u_long p2);
    int (*addque2)(int (*exec)(u_long, u_long), u_long p1, int len, u_long p2);
    int (*clr)(RECT* rect, u_long colour);
    int (*ctl)(u_long word);
    int (*cwb)(const sdk_ulong32* words, int n);
    int (*cwc)(u_long* packet);
    int (*drs)(RECT* rect, u_long* data);
    int (*dws)(RECT* rect, u_long* data);
    int (*exeque)(void);
    int (*getctl)(int n);
    int (*otc)(u_long* ot, int n);
    int (*param)(int n);
    int (*reset)(int mode);
    int (*status)(void);
    int (*sync)(int mode);
};

/// Fills the dispatch table with the host back end.
void GPU_cw(GpuVtable* table);

using RuzeDrawSyncCallback = void (*)(void);

/// The print hook of the library's debug lines; starts as the standard formatted print.
extern int (*GPU_printf)(const char* format, ...);

// Set-up and control.
/// Mode 0 or 3 (prints the table line) and 5 reset everything; other modes cancel drawing.
int ResetGraph(int mode);
/// Sets the debug level; returns the previous one.
int SetGraphDebug(int level);
int GetGraphDebug(void);
/// The graphics type of the back end (always 0: 10-bit VRAM coordinates).
int GetGraphType(void);
/// Sets the display-reverse flag; returns the previous one.
int SetGraphReverse(int mode);
/// Sets the queue mode; returns the previous one.
int SetGraphQueue(int mode);
/// Stores the draw-sync callback (never called); returns the previous one.
RuzeDrawSyncCallback DrawSyncCallback(RuzeDrawSyncCallback func);
/// Non-zero shows the display; zero blanks it and makes the next PutDispEnv send every word.
void SetDispMask(int mask);
/// Executes everything queued.
int DrawSync(int mode);
/// The odd/even line bit of the GPU status.
int GetODE(void);

// Images.
int LoadImage(RECT* rect, u_long* p);
int StoreImage(RECT* rect, u_long* p);
/// Queues a VRAM copy of `rect` to (x, y); -1 when the width or height is 0.
int MoveImage(RECT* rect, int x, int y);
int ClearImage(RECT* rect, u_char r, u_char g, u_char b);
int ClearImage2(RECT* rect, u_char r, u_char g, u_char b);
/// Uploads a texture page image of `w` texels; returns its texture page identifier.
u_short LoadTPage(u_long* pix, int tp, int abr, int x, int y, int w, int h);
/// Uploads a 256-entry (LoadClut) or 16-entry (LoadClut2) palette; returns its identifier.
u_short LoadClut(u_long* clut, int x, int y);
u_short LoadClut2(u_long* clut, int x, int y);

// Environments.
DRAWENV* SetDefDrawEnv(DRAWENV* env, int x, int y, int w, int h);
DISPENV* SetDefDispEnv(DISPENV* env, int x, int y, int w, int h);
DRAWENV* PutDrawEnv(DRAWENV* env);
/// Puts the drawing environment with the list `ot` linked behind it.
void DrawOTagEnv(OT_TYPE* ot, DRAWENV* env);
DRAWENV* GetDrawEnv(DRAWENV* env);
DISPENV* PutDispEnv(DISPENV* env);
DISPENV* GetDispEnv(DISPENV* env);
/// Builds a drawing-environment packet whose clear is a rectangle that follows the offset.
void SetDrawEnv(DR_ENV* dr, DRAWENV* env);
/// Builds a drawing-environment packet whose clear is a VRAM fill.
void SetDrawEnv2(DR_ENV* dr, DRAWENV* env);

// Drawing-state and transfer packets.
void SetDrawMode(DR_MODE* p, int dfe, int dtd, int tpage, RECT* tw);
void SetTexWindow(DR_TWIN* p, RECT* tw);
void SetDrawArea(DR_AREA* p, RECT* r);
void SetDrawOffset(DR_OFFSET* p, u_short* ofs);
void SetPriority(DR_PRIO* p, int pbc, int pbw);
void SetDrawTPage(DR_TPAGE* p, int dfe, int dtd, int tpage);
void SetDrawMove(DR_MOVE* p, RECT* rect, int x, int y);
/// Heads a transfer of at most 12 pixel words; the caller stores the pixels after slot 2.
void SetDrawLoad(DR_LOAD* p, RECT* rect);

// Ordering tables and primitives.
/// Links the entries forwards to the terminator packet; returns the last entry.
OT_TYPE* ClearOTag(OT_TYPE* ot, int n);
/// Links the entries backwards to the terminator packet (drawing starts at entry n-1); returns ot.
OT_TYPE* ClearOTagR(OT_TYPE* ot, int n);
/// Copies the whole list from `p` into the command queue.
void DrawOTag(OT_TYPE* p);
/// Drains the queue, then executes one packet at once.
void DrawPrim(void* p);
void AddPrim(void* ot, void* p);
void AddPrims(void* ot, void* p0, void* p1);
void CatPrim(void* p0, void* p1);
void TermPrim(void* p);
void* NextPrim(void* p);
int IsEndPrim(void* p);
void SetSemiTrans(void* p, int abe);
void SetShadeTex(void* p, int tge);
void SetPolyF3(POLY_F3* p);
void SetPolyFT3(POLY_FT3* p);
void SetPolyG3(POLY_G3* p);
void SetPolyGT3(POLY_GT3* p);
void SetPolyF4(POLY_F4* p);
void SetPolyFT4(POLY_FT4* p);
void SetPolyG4(POLY_G4* p);
void SetPolyGT4(POLY_GT4* p);
void SetSprt(SPRT* p);
void SetSprt8(SPRT_8* p);
void SetSprt16(SPRT_16* p);
void SetTile(TILE* p);
void SetTile1(TILE_1* p);
void SetTile8(TILE_8* p);
void SetTile16(TILE_16* p);
void SetLineF2(LINE_F2* p);
void SetLineG2(LINE_G2* p);
void SetLineF3(LINE_F3* p);
void SetLineG3(LINE_G3* p);
void SetLineF4(LINE_F4* p);
void SetLineG4(LINE_G4* p);
/// Joins p1 (which must follow p0 in memory) into p0; -1 when it does not follow p0's words.
int MargePrim(void* p0, void* p1);
u_short GetTPage(int tp, int abr, int x, int y);
u_short GetClut(int x, int y);
void DumpTPage(u_short tpage);
void DumpClut(u_short clut);
void DumpDrawEnv(DRAWENV* env);
void DumpDispEnv(DISPENV* env);
