#pragma once
// Fuzz runs whose messages stay out of the fuzzer's output: what the code under test prints to
// standard error while an input runs goes to /dev/null, while the sanitizers' reports still reach
// the fuzzer's log.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "support/address_sanitizer.h"

#if SOV_ADDRESS_SANITIZER
#define SOV_FUZZ_GUARDS 1
#endif
#ifdef SOV_FUZZ_GUARDS
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {

/// Runs `f` with standard error sent to /dev/null: refused files print their reasons there. The
/// sanitizers still report on the real standard error; SOV_FUZZ_VERBOSE keeps everything.
template <class F>
void quietly(F&& f) {
    if (std::getenv("SOV_FUZZ_VERBOSE") != nullptr) {
        f();
        return;
    }
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
#ifdef SOV_FUZZ_GUARDS
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(saved)));
#endif
    f();
#ifdef SOV_FUZZ_GUARDS
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(2)));
#endif
    dup2(saved, 2);
    close(null);
    close(saved);
}

}  // namespace fuzz
