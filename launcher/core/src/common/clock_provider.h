#pragma once
// The launcher core's clock, replaceable for tests.
#include <cstdint>

namespace sov::launcher {

class ClockProvider {
public:
    virtual ~ClockProvider() = default;
    /// Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t now_unix_seconds() const = 0;
    /// The system clock.
    static ClockProvider& system();
};

}  // namespace sov::launcher
