#pragma once
// Native records of the synthetic test image: a pointer before a 16-bit member (native padding
// after both), the SDK's vector and matrix, a sprite primitive, a number-or-function union and a
// record with a label union, a skipped word, a function and a long.
#include <sys/types.h>

#include <cstdint>

#include "core/unit.h"

struct FixturePointerRecord {
    std::uint8_t* data;
    std::int16_t value;
};

struct FixtureVector {
    std::int32_t vx, vy, vz, pad;
};

struct FixtureMatrix {
    std::int16_t m[3][3];
    std::int32_t t[3];
};

struct FixtureSprite {
    u_long tag;
    u_long len;
    std::uint8_t r0, g0, b0, code;
    std::int16_t x0, y0;
    std::uint8_t u0, v0;
    std::uint16_t clut;
    std::int16_t w, h;
};

union FixtureFlagHandler {
    std::uint32_t animation;
    SovUnitCode function;
};

union FixtureLabel {
    const char* name;
    void* templ;
};

struct FixtureState {
    std::int32_t id;
    FixtureLabel label;
    std::uint32_t staged_word;
    SovUnitCode draw;
    std::int32_t count;
    u_long ticks;
};

using FixtureHandler = void (*)(void);

void fixture_function_a(void);
void fixture_function_b(void);
std::int32_t fixture_counter(std::int32_t step);
