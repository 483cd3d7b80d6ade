// The graphics library's set-up and control calls and its debug lines. The state record starts
// zeroed; a full reset fills the stored environments with all-ones bytes so that the next put of
// each sends every word.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "libetc.h"
#include "ruze/gpu.h"
#include "ruze/graph.h"

namespace {

int PrintToStandardOutput(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vprintf(format, args);
    va_end(args);
    return n;
}

// Run by the table's addque2. It can use _gpucb directly because Ruze_GraphQueuePacket has gone
// through Ruze_GraphTable, which fills the table.
int ExecPacket(u_long packet, u_long) { return _gpucb.cwc(reinterpret_cast<u_long*>(packet)); }

void InvalidateStored() {
    std::memset(&g_ruze_graph.draw, 0xFF, sizeof g_ruze_graph.draw);
    std::memset(&g_ruze_graph.disp, 0xFF, sizeof g_ruze_graph.disp);
}

}  // namespace

Debug g_ruze_graph;
GpuVtable _gpucb;
// The debug lines go through this pointer, so output can be redirected by assigning another
// function.
int (*GPU_printf)(const char* format, ...) = PrintToStandardOutput;

// Clearing the table also clears ver, so the next Ruze_GraphTable call installs the host functions
// again.
void Ruze_GraphResetState(void) {
    g_ruze_graph = Debug{};
    _gpucb = GpuVtable{};
}

GpuVtable& Ruze_GraphTable(void) {
    // The console library would talk to the GPU's registers until the first reset; this host has
    // none, so an early call gets the host back end instead of an empty slot.
    if (_gpucb.ver == nullptr) GPU_cw(&_gpucb);
    return _gpucb;
}

// With the host table the list is copied into the GPU queue before this returns, so the packet may
// live on the caller's stack. That table ignores size and takes lengths from the packets
// themselves.
int Ruze_GraphQueuePacket(void* packet, int size) {
    return Ruze_GraphTable().addque2(ExecPacket, reinterpret_cast<u_long>(packet), size, 0);
}

// Only prints; the caller carries on whatever the rectangle. Level 1 reports bad ones, level 2
// prints each one, and other levels are silent. With a width of 1024, x = 1000 and w = 24 pass,
// while w = 25 is reported.
void checkRECT(const char* name, const RECT* rect) {
    const int x = rect->x, y = rect->y, w = rect->w, h = rect->h;
    const int vram_w = g_ruze_graph.w, vram_h = g_ruze_graph.h;
    switch (g_ruze_graph.level) {
        case 1:
            if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > vram_w || w > vram_w || y > vram_h ||
                y + h > vram_h) {
                GPU_printf("%s:bad RECT", name);
                GPU_printf("(%d,%d)-(%d,%d)\n", x, y, w, h);
            }
            break;
        case 2:
            GPU_printf("%s:", name);
            GPU_printf("(%d,%d)-(%d,%d)\n", x, y, w, h);
            break;
        default:
            break;
    }
}

int ResetGraph(int mode) {
    // Only the low three bits choose the action, so mode 8 is a full reset like mode 0.
    switch (mode & 7) {
        case 0:
        case 3:
            std::printf("ResetGraph:jtb=%08x,env=%08x\n", Ruze_GraphAddress(&_gpucb),
                        Ruze_GraphAddress(&g_ruze_graph));
            [[fallthrough]];
        case 5:
            // Wipes the debug level, the callback and the stored environments, so the fields below
            // and InvalidateStored must come after it.
            g_ruze_graph = Debug{};
            ResetCallback();
            GPU_cw(&_gpucb);
            g_ruze_graph.version = ruze_gpu_version(mode);
            g_ruze_graph.queue = 1;
            g_ruze_graph.w = 1024;
            g_ruze_graph.h = 512;
            InvalidateStored();
            return g_ruze_graph.version;
        default:
            if (g_ruze_graph.level >= 2) GPU_printf("ResetGraph(%d)...\n", mode);
            // The other modes keep the library's state; the host's reset does no more than
            // synchronise when stores are pending.
            return Ruze_GraphTable().reset(1);
    }
}

int SetGraphDebug(int level) {
    const int previous = g_ruze_graph.level;
    g_ruze_graph.level = level;
    if (level != 0) {
        GPU_printf("SetGraphDebug:level:%d,type:%d reverse:%d\n", g_ruze_graph.level, g_ruze_graph.version,
                   g_ruze_graph.reverse);
    }
    return previous;
}

int GetGraphDebug(void) { return g_ruze_graph.level; }

int GetGraphType(void) { return g_ruze_graph.version; }

int SetGraphReverse(int mode) {
    const int previous = g_ruze_graph.reverse;
    if (g_ruze_graph.level >= 2) GPU_printf("SetGraphReverse(%d)...\n", mode);
    g_ruze_graph.reverse = mode;
    GpuVtable& gpu = Ruze_GraphTable();
    const auto control = static_cast<std::uint32_t>(gpu.getctl(8));
    // Sends a display mode command, 0x08, with bit 7 as the reverse flag. The host's getctl
    // returns 0, so the word is 0x08000080 or 0x08000000 and the other mode bits are sent as zero.
    gpu.ctl(control | 0x08000000u | (mode != 0 ? 0x80u : 0u));
    return previous;
}

int SetGraphQueue(int mode) {
    const int previous = g_ruze_graph.queue;
    if (g_ruze_graph.level >= 2) GPU_printf("SetGrapQue(%d)...\n", mode);
    // Setting the current mode again does nothing. A real change resets first, while the old mode
    // is still stored, and then removes the callback of DMA channel 2.
    if (mode != g_ruze_graph.queue) {
        Ruze_GraphTable().reset(1);
        g_ruze_graph.queue = mode;
        DMACallback(2, nullptr);
    }
    return previous;
}

RuzeDrawSyncCallback DrawSyncCallback(RuzeDrawSyncCallback func) {
    if (g_ruze_graph.level >= 2) {
        GPU_printf("DrawSyncCallback(%08x)...\n", Ruze_GraphAddress(reinterpret_cast<const void*>(func)));
    }
    const RuzeDrawSyncCallback previous = g_ruze_graph.drawSyncCb;
    g_ruze_graph.drawSyncCb = func;
    return previous;
}

void SetDispMask(int mask) {
    if (g_ruze_graph.level >= 2) GPU_printf("SetDispMask(%d)...\n", mask);
    // Forgets the stored display environment, so the next put sends it in full after the screen
    // was turned off.
    if (mask == 0) std::memset(&g_ruze_graph.disp, 0xFF, sizeof g_ruze_graph.disp);
    // Bit 0 of the command turns the display off, the reverse of mask, so a nonzero mask sends
    // 0x03000000.
    Ruze_GraphTable().ctl(mask != 0 ? 0x03000000u : 0x03000001u);
}

int DrawSync(int mode) {
    if (g_ruze_graph.level >= 2) GPU_printf("DrawSync(%d)...\n", mode);
    // The host's sync ignores the mode: any value runs the whole queue, completes the stores and
    // returns 0.
    return Ruze_GraphTable().sync(mode);
}

// Bit 31 of the status. The unsigned cast makes the shift give 0 or 1; on a signed value a set bit
// would come out as -1.
int GetODE(void) { return static_cast<int>(static_cast<std::uint32_t>(Ruze_GraphTable().status()) >> 31); }
