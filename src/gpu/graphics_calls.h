#pragma once
// The graphics calls of the game's resident code: each reports a graphics boundary event and then
// calls the graphics library with the same arguments, returning its result.
#include <cstddef>
#include <cstdint>

struct RECT;
struct DISPENV;
struct DRAWENV;

/// The `what` of graphics boundary events.
enum SovGraphicsCall : std::int32_t {
    SOV_GRAPHICS_UPLOAD = 1,
    SOV_GRAPHICS_DOWNLOAD = 2,
    SOV_GRAPHICS_COPY = 3,
    SOV_GRAPHICS_FILL = 4,
    SOV_GRAPHICS_SET_DISPLAY = 5,
    SOV_GRAPHICS_SET_DRAWING = 6,
    SOV_GRAPHICS_SHOW = 7,
    SOV_GRAPHICS_RESET = 8,
    SOV_GRAPHICS_DRAW_PACKET = 9,
    SOV_GRAPHICS_DRAW_FIELD_SPRITE = 10,
    SOV_GRAPHICS_DRAW_FIELD_TILES = 11,
};

/// `LoadImage`: uploads 16-bit pixels, rows contiguous, into a VRAM rectangle.
int sov_graphics_upload(RECT* area, const void* pixels);
/// `StoreImage`: reads a VRAM rectangle into memory.
int sov_graphics_download(RECT* area, void* pixels);
/// `MoveImage`: queues a VRAM-to-VRAM copy of `area` to (x, y).
int sov_graphics_copy(RECT* area, int x, int y);
/// `MoveImage2`: copies `area` to (x, y) at once.
int sov_graphics_copy_now(RECT* area, int x, int y);
/// `ClearImage`: fills a VRAM rectangle with one colour.
int sov_graphics_fill(RECT* area, int r, int g, int b);
/// `DrawSync`: with 0, runs the queued drawing and uploads and returns when they are done.
int sov_graphics_wait(int mode);
/// `PutDispEnv`.
DISPENV* sov_graphics_set_display(DISPENV* display);
/// `PutDrawEnv`.
DRAWENV* sov_graphics_set_drawing(DRAWENV* drawing);
/// `SetDefDispEnv`.
DISPENV* sov_graphics_default_display(DISPENV* display, int x, int y, int w, int h);
/// `SetDefDrawEnv`.
DRAWENV* sov_graphics_default_drawing(DRAWENV* drawing, int x, int y, int w, int h);
/// `SetDispMask`: shows (1) or blanks (0) the display.
void sov_graphics_show(int on);
/// `ResetGraph`.
int sov_graphics_reset(int mode);
/// `ClearOTagR`: clears a reverse-linked ordering table of `count` entries.
void* sov_graphics_clear_list(void* list, int count);
/// `DrawPrim`: draws one packet at once.
void sov_graphics_draw_packet(void* packet);
/// Not a call: cuts the word count of a packet of `bytes`, head included, to the words those bytes
/// hold as `DrawPrim` and the ordering-table walk read them (4 bytes a word for primitives, 8 for the
/// drawing-state packets that keep one word per slot); true when it counted more.
bool sov_graphics_fit_packet(void* packet, std::size_t bytes);
