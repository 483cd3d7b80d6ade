/*
 * Gives the graphics calls fixed results without drawing: the list, environment and move calls
 * report through Ruze_NotBuilt, DrawSync returns 0 silently, and SetDefDispEnv does fill in its
 * record.
 */
#include "libgpu.h"

// The graphics library's calls are not built yet; the game's start-up already sets the level.
int SetGraphDebug(int) { return 0; }

#include "ruze/pending.h"

OT_TYPE* ClearOTagR(OT_TYPE* ot, int) {
    Ruze_NotBuilt("the graphics library");
    return ot;
}
void DrawOTag(OT_TYPE*) { Ruze_NotBuilt("the graphics library"); }
DRAWENV* PutDrawEnv(DRAWENV* env) {
    Ruze_NotBuilt("the graphics library");
    return env;
}
DISPENV* PutDispEnv(DISPENV* env) {
    Ruze_NotBuilt("the graphics library");
    return env;
}
int DrawSync(int) { return 0; }
DISPENV* SetDefDispEnv(DISPENV* env, int x, int y, int w, int h) {
    *env = DISPENV{};
    // Settings stored earlier in the record are gone by now, so callers must make their own
    // changes after this call.
    env->disp = RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    return env;
}
int MoveImage(RECT* rect, int, int) {
    Ruze_NotBuilt("the graphics library");
    return rect->w == 0 || rect->h == 0 ? -1 : 0;
}
