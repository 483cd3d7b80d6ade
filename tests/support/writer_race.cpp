/*
 * Forks two children that save the same file round after round while the parent keeps reading it
 * back, so that a partly written text can show up. A pipe holds both children until the parent
 * closes its write end, and the parent polls for their exit between reads. A child reports through
 * its exit status alone, since a gtest failure recorded in a forked process would not reach the
 * parent.
 */
#include "support/writer_race.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace writer_race {
namespace {

// The whole file as one open sees it; a missing file reads as "<missing>", which no check takes.
std::string snapshot(const std::filesystem::path& path) {
    // One descriptor serves the whole read, so a rename over the path midway can't mix two files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "<missing>";
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

}  // namespace

void race(const std::filesystem::path& path, int rounds, const std::function<bool(int writer, int round)>& write,
          const std::function<bool(const std::string& text)>& check) {
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    // Text still buffered at the fork would be copied into each child and could come out twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t writers[2] = {-1, -1};
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = ::fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            ::close(start[1]);
            // The read returns 0 once no process holds the write end, so the child had to close
            // its own copy first.
            char go = 0;
            // Both children wait here until the parent lets them go together.
            const bool released = ::read(start[0], &go, 1) == 0;
            int failures = 0;
            for (int round = 0; released && round < rounds; ++round) failures += write(writer, round) ? 0 : 1;
            std::_Exit(released && failures == 0 ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);  // the end of the pipe: both read it at once

    int snapshots = 0;
    int refused = 0;
    std::string first_refused;
    int running = 2;
    int statuses[2] = {0, 0};
    while (running > 0) {
        const std::string text = snapshot(path);
        ++snapshots;
        if (!check(text)) {
            if (refused++ == 0) first_refused = text;
        }
        for (int writer = 0; writer < 2; ++writer) {
            // A reaped writer is marked -1 and must be skipped: waitpid(-1) means any child and
            // could put the other's status here.
            if (writers[writer] < 0) continue;
            const pid_t done = ::waitpid(writers[writer], &statuses[writer], WNOHANG);
            if (done == writers[writer]) {
                writers[writer] = -1;
                --running;
            }
        }
    }
    EXPECT_EQ(refused, 0) << "of " << snapshots << " reads; the first read was \"" << first_refused << "\" ("
                          << first_refused.size() << " bytes)";
    for (int writer = 0; writer < 2; ++writer)
        EXPECT_TRUE(WIFEXITED(statuses[writer]) && WEXITSTATUS(statuses[writer]) == 0)
            << "writer " << writer << " had a save fail, status " << statuses[writer];
    // The loop's last read may have come before the last save, so the final file is read once
    // more.
    EXPECT_TRUE(check(snapshot(path)));
}

}  // namespace writer_race
