// Graphics calls of the game's resident code with their boundary events, so that a session
// recording sees every VRAM transfer and environment change the game makes.
#include "gpu/graphics_calls.h"

#include "core/boundary.h"
#include "field/field_routines.h"
#include "libgpu.h"
#include "ruze/gpu.h"
#include "ruze/graph.h"

namespace {

// x and y as one value (x in the low 16 bits); w and h likewise.
std::int32_t Position(const RECT* r) {
    return r == nullptr ? 0 : static_cast<std::int32_t>(Ruze_GraphPair(r->x, r->y));
}
// A 320 by 240 area gives 0x00F00140, with the height in the upper half. A null area gives 0, the
// same value as an empty one.
std::int32_t Size(const RECT* r) { return r == nullptr ? 0 : static_cast<std::int32_t>(Ruze_GraphPair(r->w, r->h)); }

void Event(SovGraphicsCall what, std::int32_t a, std::int32_t b) {
    sov_native_boundary_event(SOV_BOUNDARY_GRAPHICS, what, a, b);
}

void AreaEvent(SovGraphicsCall what, const RECT* area) { Event(what, Position(area), Size(area)); }

}  // namespace

int sov_graphics_upload(RECT* area, const void* pixels) {
    // The event goes out before the library call, so a recording has the calls in the order they
    // were issued.
    AreaEvent(SOV_GRAPHICS_UPLOAD, area);
    // The cast only satisfies LoadImage's non-const parameter.
    return LoadImage(area, static_cast<u_long*>(const_cast<void*>(pixels)));
}

int sov_graphics_download(RECT* area, void* pixels) {
    AreaEvent(SOV_GRAPHICS_DOWNLOAD, area);
    return StoreImage(area, static_cast<u_long*>(pixels));
}

int sov_graphics_copy(RECT* area, int x, int y) {
    // The event carries the source area but not the destination, and sov_graphics_copy_now reports
    // the same code.
    AreaEvent(SOV_GRAPHICS_COPY, area);
    return MoveImage(area, x, y);
}

int sov_graphics_copy_now(RECT* area, int x, int y) {
    AreaEvent(SOV_GRAPHICS_COPY, area);
    return MoveImage2(area, x, y);
}

int sov_graphics_fill(RECT* area, int r, int g, int b) {
    AreaEvent(SOV_GRAPHICS_FILL, area);
    // Each channel keeps its low 8 bits, so 256 becomes 0. The colour is not part of the event.
    return ClearImage(area, static_cast<u_char>(r), static_cast<u_char>(g), static_cast<u_char>(b));
}

// Waiting changes neither VRAM nor the environment, so no event is sent.
int sov_graphics_wait(int mode) { return DrawSync(mode); }

DISPENV* sov_graphics_set_display(DISPENV* display) {
    // The null test avoids taking a member's address through a null pointer; such a call is
    // reported as a zero area.
    AreaEvent(SOV_GRAPHICS_SET_DISPLAY, display != nullptr ? &display->disp : nullptr);
    return PutDispEnv(display);
}

DRAWENV* sov_graphics_set_drawing(DRAWENV* drawing) {
    AreaEvent(SOV_GRAPHICS_SET_DRAWING, drawing != nullptr ? &drawing->clip : nullptr);
    return PutDrawEnv(drawing);
}

DISPENV* sov_graphics_default_display(DISPENV* display, int x, int y, int w, int h) {
    return SetDefDispEnv(display, x, y, w, h);
}

DRAWENV* sov_graphics_default_drawing(DRAWENV* drawing, int x, int y, int w, int h) {
    return SetDefDrawEnv(drawing, x, y, w, h);
}

void sov_graphics_show(int on) {
    Event(SOV_GRAPHICS_SHOW, on, 0);
    SetDispMask(on);
}

int sov_graphics_reset(int mode) {
    Event(SOV_GRAPHICS_RESET, mode, 0);
    return ResetGraph(mode);
}

void* sov_graphics_clear_list(void* list, int count) { return ClearOTagR(static_cast<OT_TYPE*>(list), count); }

void sov_graphics_draw_packet(void* packet) {
    Event(SOV_GRAPHICS_DRAW_PACKET, 0, 0);
    DrawPrim(packet);
}

bool sov_graphics_fit_packet(void* packet, std::size_t bytes) {
    constexpr std::size_t head = offsetof(P_TAG, r0);
    // The four bytes after the head include the code read below, so a shorter packet cannot be
    // judged.
    if (packet == nullptr || bytes < head + 4) return false;
    auto* tag = static_cast<P_TAG*>(packet);
    // With 20 bytes after the head, a packed code holds 5 words and any other 20 / 8 = 2, as a
    // partial word does not count. A length of 9 would thus be cut to 5 or 2.
    const std::size_t held = (bytes - head) / (Ruze_GpuCodeIsPacked(tag->code) ? 4 : 8);
    // Lengths are only ever lowered; a packet that already fits is left alone.
    if (tag->len <= held) return false;
    tag->len = held;
    return true;
}
