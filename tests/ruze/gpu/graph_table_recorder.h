#pragma once
// A dispatch table that records what the graphics library hands to the back end, word by word,
// and a print hook that keeps the library's debug lines.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "libetc.h"
#include "ruze/gpu.h"
#include "ruze/graph.h"

struct GraphTableRecorder {
    std::vector<std::string> calls;
    std::vector<std::uint32_t> control;  // GP1 words, in order
    std::vector<u_long> packet;          // the first packet handed to `cwc`: next, len, slots
    std::vector<std::uint32_t> block;    // the words handed to `cwb`
    std::string printed;
    int (*saved_print)(const char*, ...) = GPU_printf;

    static GraphTableRecorder*& Current() {
        static GraphTableRecorder* current = nullptr;
        return current;
    }
    static void Add(const char* fmt, auto... args) {
        char text[160];
        std::snprintf(text, sizeof text, fmt, args...);
        Current()->calls.emplace_back(text);
    }
    static int Print(const char* fmt, ...) {
        char text[256];
        va_list args;
        va_start(args, fmt);
        const int n = std::vsnprintf(text, sizeof text, fmt, args);
        va_end(args);
        Current()->printed += text;
        return n;
    }

    /// Resets the library the way the game does and puts the recording slots into its table.
    void Install() {
        Current() = this;
        Ruze_GpuResetState();
        Ruze_GraphResetState();
        SetVideoMode(0);
        ResetGraph(5);
        GPU_printf = Print;
        _gpucb.ver = "recorder";
        _gpucb.addque2 = [](int (*exec)(u_long, u_long), u_long p1, int size, u_long p2) {
            Add("addque2 %d", size);
            return exec(p1, p2);
        };
        _gpucb.clr = [](RECT* r, u_long colour) {
            Add("clr %d %d %d %d %08llX", r->x, r->y, r->w, r->h, static_cast<unsigned long long>(colour));
            return 0;
        };
        _gpucb.ctl = [](u_long word) {
            Current()->control.push_back(static_cast<std::uint32_t>(word));
            return 0;
        };
        _gpucb.cwb = [](const sdk_ulong32* words, int n) {
            Add("cwb %d", n);
            Current()->block.assign(words, words + n);
            return 0;
        };
        _gpucb.cwc = [](u_long* p) {
            Add("cwc");
            std::vector<u_long>& out = Current()->packet;
            const auto len = static_cast<std::size_t>(p[1]);
            out.assign(p, p + 2 + (len < 15 ? len : 15));
            return 0;
        };
        _gpucb.drs = [](RECT* r, u_long*) {
            Add("drs %d %d %d %d", r->x, r->y, r->w, r->h);
            return 0;
        };
        _gpucb.dws = [](RECT* r, u_long*) {
            Add("dws %d %d %d %d", r->x, r->y, r->w, r->h);
            return 0;
        };
        _gpucb.otc = [](u_long* ot, int n) {
            Add("otc %d", n);
            return ruze_otc(ot, n);
        };
        _gpucb.reset = [](int mode) {
            Add("reset %d", mode);
            return 0;
        };
        _gpucb.sync = [](int mode) {
            Add("sync %d", mode);
            return 0;
        };
    }
    ~GraphTableRecorder() {
        GPU_printf = saved_print;
        Ruze_GraphResetState();
        Current() = nullptr;
    }
    /// The slots of the recorded packet after its head.
    std::vector<std::uint32_t> Words() const {
        std::vector<std::uint32_t> words;
        for (std::size_t i = 2; i < packet.size(); ++i) {
            EXPECT_EQ(packet[i] >> 32, 0u) << "slot " << i - 2 << " carries its word in the low half only";
            words.push_back(static_cast<std::uint32_t>(packet[i]));
        }
        return words;
    }
};
