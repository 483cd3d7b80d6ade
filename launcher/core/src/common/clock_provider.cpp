// The system clock, truncated to whole seconds.
#include "common/clock_provider.h"

#include <chrono>

namespace sov::launcher {
namespace {

// Reads the system clock behind the ClockProvider interface and hands out one shared instance.
class SystemClockProvider final : public ClockProvider {
public:
    std::int64_t now_unix_seconds() const override {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(now).count();
    }
};

}  // namespace

ClockProvider& ClockProvider::system() {
    // Created on first use and never destroyed, so code running during exit can still ask for the
    // time.
    static SystemClockProvider* const clock = new SystemClockProvider;
    return *clock;
}

}  // namespace sov::launcher
