// MT19937 seeded once from the operating system's random source.
#include "common/random_provider.h"

#include <mutex>
#include <random>

namespace sov::launcher {
namespace {

// Produces 32-bit random values from one process-wide generator and checks texts that claim to be
// such values. A mutex serialises the draws, because std::mt19937 changes its state on each call
// and does no locking of its own.
class SystemRandomProvider final : public RandomProvider {
public:
    SystemRandomProvider() {
        std::random_device device;
        std::uint32_t words[8];
        for (std::uint32_t& word : words) {
            word = device();
        }
        std::seed_seq seed(std::begin(words), std::end(words));
        generator_.seed(seed);
    }

    std::uint32_t next() override {
        const std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<std::uint32_t>(generator_());
    }

private:
    std::mutex mutex_;
    std::mt19937 generator_;
};

}  // namespace

RandomProvider& RandomProvider::system() {
    // The object is never deleted, so code running during static destruction can still draw
    // numbers.
    static SystemRandomProvider* const random = new SystemRandomProvider;
    return *random;
}

bool random_number_text(std::string_view text) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text.front() == '0')) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Ten digits can't overflow 64 bits, so 4294967296 is summed exactly and refused here.
    return value <= 0xFFFFFFFFull;
}

}  // namespace sov::launcher
