// A program that crashes on purpose, for the crash report tests. Usage:
//   crash_child segv|abort|abort-watched|double|deep|folders KIND NAME
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/diagnostics.h"
#include "core/session.h"
#include "core/user_folders.h"

namespace {

std::uint32_t g_state = 12;
std::uint16_t g_land = 7;
std::int32_t g_scene = -1;

[[gnu::noinline]] void fault() {
    // An address the compiler can't see, in the unmapped first page.
    auto* bad = reinterpret_cast<volatile int*>(std::strtoull("16", nullptr, 10));
    *bad = 1;
}

[[gnu::noinline]] int recurse(int n) {
    volatile int depth = n;
    if (depth == 0) fault();
    return recurse(depth - 1) + depth;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    // The crashes are on purpose: no core files.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    const char* mode = argv[1];
    if (!std::strcmp(mode, "folders")) {
        // Prints the portable folder and a user folder path, for the portable-mode tests.
        const char* portable = sov_native_portable_folder();
        char path[4096];
        const int rc = sov_native_user_folder(std::strcmp(argv[2], "state") ? SOV_NATIVE_USER_DATA : SOV_NATIVE_USER_STATE,
                                              argv[3], path, sizeof path);
        std::printf("%s\n%s\n", portable ? portable : "(none)", rc == 0 ? path : "(fails)");
        return 0;
    }
    sov_native_diagnostics_start();
    sov_native_session_record_start(nullptr);
    sov_native_diagnostics_describe_system(nullptr, nullptr);
    std::fprintf(stderr, "about to crash\n");
    if (!std::strcmp(mode, "segv")) {
        sov_native_diagnostics_watch_state(&g_state, &g_land, &g_scene);
        fault();
    }
    if (!std::strcmp(mode, "deep")) recurse(100);
    if (!std::strcmp(mode, "overflow")) recurse(-1);  // never reaches zero
    if (!std::strcmp(mode, "abort")) std::abort();
    if (!std::strcmp(mode, "abort-watched")) {
        g_state = 0;
        sov_native_diagnostics_watch_state(&g_state, &g_land, &g_scene);
        std::abort();
    }
    return 0;
}
