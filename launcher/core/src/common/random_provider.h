#pragma once
// The launcher core's random numbers, replaceable for tests.
#include <cstdint>

namespace sov::launcher {

class RandomProvider {
public:
    virtual ~RandomProvider() = default;
    /// The next 32-bit value; safe to call from several threads.
    virtual std::uint32_t next() = 0;
    /// An MT19937 seeded from the operating system's random device on first use.
    static RandomProvider& system();
};

}  // namespace sov::launcher
