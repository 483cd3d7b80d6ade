#pragma once
// The graphics library's own state and the word makers its calls share. The library turns its
// arguments into GP0/GP1 words and hands them to the back end through `_gpucb`.
#include <cstdint>

#include "libgpu.h"

/// Everything the library keeps between calls; zero until the first reset.
struct Debug {
    int version;  ///< graphics type of the back end (0: 10-bit VRAM coordinates)
    int queue;    ///< queue mode (1 after a reset)
    int level;    ///< debug level of the printed lines
    int reverse;  ///< display-reverse flag
    short w, h;   ///< VRAM limits
    RuzeDrawSyncCallback drawSyncCb;
    DRAWENV draw;  ///< the last environment put (all ones: invalid)
    DISPENV disp;  ///< the last display put (all ones: invalid)
};

extern Debug g_ruze_graph;
/// The library's dispatch table: empty until the first reset installs the host back end.
extern GpuVtable _gpucb;
/// The packet every ordering table ends in: no next packet and four no-op words.
extern u_long D_800B89E4[6];

/// Empties the library state and the dispatch table, as before the first reset (tests).
void Ruze_GraphResetState(void);
/// Prints a rectangle's check at debug levels 1 (bad ones) and 2 (every one).
void checkRECT(const char* name, const RECT* rect);

// Single command words of the drawing state.
/// E1: draw mode from a texture page, dithering and drawing to the displayed area.
std::uint32_t get_mode(int dfe, int dtd, int tpage);
/// E2: texture window; 0 without a rectangle.
std::uint32_t get_tw(const RECT* rect);
/// E3 / E4: drawing area corners, clamped into VRAM.
std::uint32_t get_cs(short x, short y);
std::uint32_t get_ce(short x, short y);
/// E5: drawing offset.
std::uint32_t get_ofs(short x, short y);
/// The display's x in VRAM.
int get_dx(const DISPENV* env);

/// A host address as the debug lines print it (%08x: its low 32 bits).
inline unsigned Ruze_GraphAddress(const void* p) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p));
}

/// The dispatch table; a call made before the first reset gets the host back end installed.
GpuVtable& Ruze_GraphTable(void);
/// Hands a packet list to the queue through the table (`cwc`).
int Ruze_GraphQueuePacket(void* packet, int size);
/// Two 16-bit values as one command word (`high` in the upper half).
inline std::uint32_t Ruze_GraphPair(int low, int high) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16 | static_cast<std::uint16_t>(low);
}
