// Stands in for the game program writing its output, for the tests of the bounded output. Usage:
//   output_bound_child write LINES [MARKER]   "stdout first", LINES numbered lines on standard
//       error, a line from a child process, "stdout last" (left in stdio's buffer until the
//       exit); then MARKER is created
//   output_bound_child crash LINES            the lines, "last words", then an abort
//   output_bound_child blob BYTES             BYTES of "y" on standard error, without a line end
// Each numbered line has 100 bytes, so the tests know what every run wrote.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/diagnostics.h"
#include "core/output_bound.h"

int main(int argc, char** argv) {
    if (argc < 3) return 64;
    sov_native_output_bound_start();
    const bool crash = std::strcmp(argv[1], "crash") == 0;
    if (crash) {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        sov_native_diagnostics_start();
    }
    std::printf("stdout first\n");
    std::fflush(stdout);
    const long lines = std::strtol(argv[2], nullptr, 10);
    if (std::strcmp(argv[1], "blob") == 0) {
        const std::string chunk(4096, 'y');
        for (long left = lines; left > 0; left -= 4096)
            std::fwrite(chunk.data(), 1, static_cast<std::size_t>(left < 4096 ? left : 4096), stderr);
        return 0;
    }
    for (long i = 1; i <= lines; ++i) std::fprintf(stderr, "line %07ld %s\n", i, std::string(86, 'x').c_str());
    if (crash) {
        std::fprintf(stderr, "last words\n");
        std::abort();
    }
    if (std::system("echo from a child >&2") != 0) return 65;
    std::printf("stdout last\n");
    if (argc > 3) std::ofstream(argv[3]) << "done\n";
    return 0;
}
