#pragma once
// Shared set-up of the coprocessor tests: a power-on register file and a snapshot of all 64
// registers as the accessors see them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "external/ruze/gte/gte_internal.h"

using GteSnapshot = std::array<std::uint32_t, 64>;

inline GteSnapshot gte_snapshot() {
    GteSnapshot s{};
    for (std::uint32_t i = 0; i < 32; ++i) {
        s[i] = Ruze_GteDataRead(i);
        s[32 + i] = Ruze_GteCtrlRead(i);
    }
    return s;
}

class GteTest : public ::testing::Test {
protected:
    void SetUp() override { Ruze_GteReset(); }

    // RT = identity, TR = 0.
    static void identity_rt() {
        for (auto& row : g_gte.m.m)
            for (auto& e : row) e = 0;
        g_gte.m.m[0][0] = g_gte.m.m[1][1] = g_gte.m.m[2][2] = 4096;
        g_gte.m.t[0] = g_gte.m.t[1] = g_gte.m.t[2] = 0;
    }
};
