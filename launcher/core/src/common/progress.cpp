// Progress reporting and cancellation.
#include "common/progress.h"

#include <utility>

namespace sov::launcher {

// Forwards progress counts to an optional callback and reads an optional cancel flag that is
// borrowed, so the flag must outlive this object.
Progress::Progress(Callback callback, const std::atomic<bool>* cancel)
    : callback_(std::move(callback)), cancel_(cancel) {}

void Progress::report(Stage stage, std::uint64_t done, std::uint64_t total) const {
    // Calling an empty std::function would throw.
    if (callback_) {
        callback_(stage, done, total);
    }
}

bool Progress::cancelled() const {
    return cancel_ != nullptr && cancel_->load(std::memory_order_acquire);
}

}  // namespace sov::launcher
