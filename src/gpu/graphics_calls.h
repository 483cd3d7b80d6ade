#pragma once
// The graphics calls of the game's resident code: each reports a graphics boundary event and then
// calls the graphics library.
struct RECT;
struct DISPENV;
struct DRAWENV;

/// `DrawSync`: with 0, runs the queued drawing and uploads and returns when they are done.
int sov_graphics_wait(int mode);
/// `MoveImage`: queues a VRAM-to-VRAM copy of `area` to (x, y).
int sov_graphics_copy(RECT* area, int x, int y);
/// `ClearImage`: fills a VRAM rectangle with one colour.
int sov_graphics_fill(RECT* area, int r, int g, int b);
/// `SetDispMask`: shows (1) or blanks (0) the display.
void sov_graphics_show(int on);
/// `SetDefDispEnv`.
DISPENV* sov_graphics_default_display(DISPENV* display, int x, int y, int w, int h);
/// `SetDefDrawEnv`.
DRAWENV* sov_graphics_default_drawing(DRAWENV* drawing, int x, int y, int w, int h);
/// `ClearOTagR`: clears a reverse-linked ordering table of `count` entries.
void* sov_graphics_clear_list(void* list, int count);
