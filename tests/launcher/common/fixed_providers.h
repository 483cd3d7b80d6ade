#pragma once
// A clock and random numbers that always give the same value, for names made from them.
#include <cstdint>

#include "common/clock_provider.h"
#include "common/random_provider.h"

class FixedClock : public sov::launcher::ClockProvider {
public:
    explicit FixedClock(std::int64_t seconds = 1700000000) : seconds_(seconds) {}
    std::int64_t now_unix_seconds() const override { return seconds_; }

private:
    std::int64_t seconds_;
};

class FixedRandom : public sov::launcher::RandomProvider {
public:
    explicit FixedRandom(std::uint32_t value) : value_(value) {}
    std::uint32_t next() override { return value_; }

private:
    std::uint32_t value_;
};
