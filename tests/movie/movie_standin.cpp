// Stands in for the decoder program: records its arguments and open descriptors, then writes
// STANDIN_BYTES bytes ("flood": without end) to standard output and exits with STANDIN_EXIT
// ("signal": ends itself by SIGTERM).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string descriptor_target(int fd) {
    char link[64];
    char target[256] = {};
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof(target) - 1);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

// One argument a line, then "fd <n> <target>" for each open descriptor.
void record(const char* path, int argc, char** argv, const bool* open_fds, int fd_count) {
    std::FILE* out = std::fopen(path, "w");
    if (!out) std::exit(90);
    for (int i = 0; i < argc; ++i) std::fprintf(out, "arg %s\n", argv[i]);
    for (int fd = 0; fd < fd_count; ++fd) {
        if (open_fds[fd]) std::fprintf(out, "fd %d %s\n", fd, descriptor_target(fd).c_str());
    }
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Looked at before this program opens anything of its own.
    constexpr int kFds = 1024;
    static bool open_fds[kFds];
    for (int fd = 0; fd < kFds; ++fd) open_fds[fd] = fcntl(fd, F_GETFD) != -1;
    if (const char* path = std::getenv("STANDIN_RECORD")) record(path, argc, argv, open_fds, kFds);

    const char* bytes_text = std::getenv("STANDIN_BYTES");
    const bool flood = bytes_text && std::strcmp(bytes_text, "flood") == 0;
    long remaining = bytes_text && !flood ? std::atol(bytes_text) : 0;
    char chunk[4096];
    for (std::size_t i = 0; i < sizeof(chunk); ++i) chunk[i] = char(i * 31 + 7);
    while (flood || remaining > 0) {
        const std::size_t n = flood ? sizeof(chunk) : std::size_t(std::min<long>(remaining, long(sizeof(chunk))));
        if (write(STDOUT_FILENO, chunk, n) != ssize_t(n)) return 91;
        remaining -= long(n);
    }
    const char* exit_text = std::getenv("STANDIN_EXIT");
    if (exit_text && std::strcmp(exit_text, "signal") == 0) raise(SIGTERM);
    return exit_text ? std::atoi(exit_text) : 0;
}
