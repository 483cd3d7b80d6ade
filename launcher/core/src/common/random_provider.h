#pragma once
// The launcher core's random numbers, replaceable for tests.
#include <cstdint>
#include <string_view>

namespace sov::launcher {

class RandomProvider {
public:
    virtual ~RandomProvider() = default;
    /// The next 32-bit value; safe to call from several threads.
    virtual std::uint32_t next() = 0;
    /// An MT19937 seeded from the operating system's random device on first use.
    static RandomProvider& system();
};

/// True when `text` is a value of `next` as the launcher writes it into names: decimal, without
/// leading zeros, at most 4294967295.
bool random_number_text(std::string_view text);

}  // namespace sov::launcher
