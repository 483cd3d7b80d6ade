/*
 * Records each call to the drawing back end as a short line of text, in call order, so tests can
 * compare whole sequences of strings. The hooks are plain functions without captures and find the
 * active recorder through Current(). Install sets that pointer and registers the table, and the
 * destructor undoes both, so one recorder is active at a time. Tests script the primitive and
 * filter hooks through the result fields.
 */
#pragma once
// A drawing back end that records what the dispatcher asks of it.
#include <cstdio>
#include <string>
#include <vector>

#include "ruze/gpu.h"

struct GpuRecorder {
    std::vector<std::string> calls;
    int prim_result = 0;     // 0: measure the primitive
    int filter_result = 0;   // entries the picture matcher claims
    int exeque_syncs = 0;

    // Returns a reference to the pointer so that Install and the destructor can assign through it.
    static GpuRecorder*& Current() {
        static GpuRecorder* current = nullptr;
        return current;
    }
    // Needs an installed recorder, since it writes through Current(). Text beyond 159 characters
    // is cut off by snprintf.
    static void Add(const char* fmt, auto... args) {
        char text[160];
        std::snprintf(text, sizeof text, fmt, args...);
        Current()->calls.emplace_back(text);
    }

    void Install() {
        Current() = this;
        // The entries are matched to the struct's fields by position, so their order must follow
        // RuzeGpuDrawBackend. Being static, the table outlives this call.
        static const RuzeGpuDrawBackend backend = {
            [](const std::uint64_t* e, int n) {
                Add("prim %02X %d", static_cast<unsigned>(e[0] >> 24) & 0xFF, n);
                // Without a scripted result, the real length is returned so that decoding moves on
                // to the next command in the run.
                return Current()->prim_result ? Current()->prim_result : Ruze_GpuPrimitiveLength(e, n);
            },
            [] { Add("flush"); },
            [] { Add("reset"); },
            [](std::uint32_t w) { Add("texpage %08X", w); },
            [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { Add("twin %u %u %u %u", a, b, c, d); },
            [](int x, int y) { Add("area_start %d %d", x, y); },
            [](int x, int y) { Add("area_end %d %d", x, y); },
            [](int x, int y) { Add("offset %d %d", x, y); },
            [](int s, int c) { Add("mask %d %d", s, c); },
            [](const PS1_RECT* r, int cr, int cg, int cb) { Add("clear %d %d %d %d %d %d %d", r->x, r->y, r->w, r->h, cr, cg, cb); },
            [](const PS1_RECT* r, int x, int y) { Add("move %d %d %d %d %d %d", r->x, r->y, r->w, r->h, x, y); },
            [](const PS1_RECT* r, const std::uint16_t*) { Add("load %d %d %d %d", r->x, r->y, r->w, r->h); },
            [](const PS1_RECT* r, std::uint16_t* p) {
                Add("store %d %d %d %d", r->x, r->y, r->w, r->h);
                // Only the first pixel is written, whatever the rectangle's size.
                p[0] = 0x1234;  // the "download" lands at completion in a real back end
            },
            [] { ++Current()->exeque_syncs; Add("sync"); },
            [](int s, int t) { Add("grid %d %d", s, t); return 0; },
            [] { Add("display_reset"); },
            [](int on) { Add("display_enable %d", on); },
            [](int x, int y) { Add("display_area %d %d", x, y); },
            [](int a, int b) { Add("hrange %d %d", a, b); },
            [](int a, int b) { Add("vrange %d %d", a, b); },
            [](std::uint32_t m) { Add("display_mode %06X", m); },
            [](int x, int y, int w, int h, const std::uint16_t*) { Add("loaded %d %d %d %d", x, y, w, h); },
            [](int sx, int sy, int w, int h, int dx, int dy) { Add("moved %d %d %d %d %d %d", sx, sy, w, h, dx, dy); },
            [](const std::uint32_t*, int n, std::uint32_t page) {
                Add("filter %d %03X", n, page);
                return Current()->filter_result;
            },
        };
        Ruze_GpuSetDrawBackend(&backend);
    }
    ~GpuRecorder() {
        // The back end is detached before the pointer is cleared, so no hook can run without a
        // recorder.
        Ruze_GpuSetDrawBackend(nullptr);
        Current() = nullptr;
    }
    // Compares the whole line, arguments included; part of a line does not match.
    bool Has(const std::string& call) const {
        for (const auto& c : calls) {
            if (c == call) return true;
        }
        return false;
    }
};
