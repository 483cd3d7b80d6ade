// The graphics library's image calls: uploads, reads, copies and fills of VRAM rectangles, each
// handed to the back end through the table's deferred-call slot (which runs it at once here).
#include "ruze/graph.h"

namespace {

int ExecWrite(u_long rect, u_long pixels) {
    return _gpucb.dws(reinterpret_cast<RECT*>(rect), reinterpret_cast<u_long*>(pixels));
}
int ExecRead(u_long rect, u_long pixels) {
    return _gpucb.drs(reinterpret_cast<RECT*>(rect), reinterpret_cast<u_long*>(pixels));
}
int ExecClear(u_long rect, u_long colour) { return _gpucb.clr(reinterpret_cast<RECT*>(rect), colour); }

int Clear(const char* name, RECT* rect, u_long colour) {
    checkRECT(name, rect);
    return Ruze_GraphTable().addque2(ExecClear, reinterpret_cast<u_long>(rect), sizeof(RECT), colour);
}

u_long Colour(u_char r, u_char g, u_char b) { return static_cast<u_long>(b) << 16 | static_cast<u_long>(g) << 8 | r; }

}  // namespace

int LoadImage(RECT* rect, u_long* p) {
    checkRECT("LoadImage", rect);
    return Ruze_GraphTable().addque2(ExecWrite, reinterpret_cast<u_long>(rect), sizeof(RECT),
                                     reinterpret_cast<u_long>(p));
}

int StoreImage(RECT* rect, u_long* p) {
    checkRECT("StoreImage", rect);
    return Ruze_GraphTable().addque2(ExecRead, reinterpret_cast<u_long>(rect), sizeof(RECT),
                                     reinterpret_cast<u_long>(p));
}

int MoveImage(RECT* rect, int x, int y) {
    checkRECT("MoveImage", rect);
    if (rect->w == 0 || rect->h == 0) return -1;
    // A one-packet list on the stack: the queue copies it before this returns.
    u_long packet[6] = {
        RUZE_OT_END,
        4,
        0x80000000u,
        Ruze_GraphPair(rect->x, rect->y),
        Ruze_GraphPair(x, y),
        Ruze_GraphPair(rect->w, rect->h),
    };
    Ruze_GraphQueuePacket(packet, 20);
    return 0;
}

int ClearImage(RECT* rect, u_char r, u_char g, u_char b) { return Clear("ClearImage", rect, Colour(r, g, b)); }

int ClearImage2(RECT* rect, u_char r, u_char g, u_char b) {
    return Clear("ClearImage", rect, Colour(r, g, b) | 0x80000000u);
}

u_short LoadTPage(u_long* pix, int tp, int abr, int x, int y, int w, int h) {
    // The rectangle is in 16-bit VRAM units: 8-bit texels go two to a unit, 4-bit texels four.
    int units = 0;
    switch (tp) {
        case 0:
            units = w / 4;
            break;
        case 1:
            units = w / 2;
            break;
        case 2:
            units = w;
            break;
        default:
            break;
    }
    RECT rect{static_cast<short>(x), static_cast<short>(y), static_cast<short>(units), static_cast<short>(h)};
    LoadImage(&rect, pix);
    return GetTPage(tp, abr, x, y);
}

u_short LoadClut(u_long* clut, int x, int y) {
    RECT rect{static_cast<short>(x), static_cast<short>(y), 256, 1};
    LoadImage(&rect, clut);
    return GetClut(x, y);
}

u_short LoadClut2(u_long* clut, int x, int y) {
    RECT rect{static_cast<short>(x), static_cast<short>(y), 16, 1};
    LoadImage(&rect, clut);
    return GetClut(x, y);
}
