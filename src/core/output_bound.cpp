// The bounded output: the program's standard output and error go into a pipe whose only reader is
// a thread of the program; the thread alone writes the log file, so it can rewrite the part after
// the kept beginning whenever the latest output has grown past twice its share.
#include "core/output_bound.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct BoundState {
    int file = -1;
    int file_flags = 0;
    bool error_redirected = false;
    bool output_redirected = false;
    int pipe_read = -1;
    int wake_read = -1;
    int wake_write = -1;
    // Offsets in the file; the run's output starts at `start`, after what the file held before.
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t head_end = 0;
    std::uint64_t tail_start = 0;
    bool head_full = false;
    bool head_ends_line = true;
    std::uint64_t left_out = 0;
    // What the file holds after `tail_start` (the descriptor may be write-only).
    std::vector<char> tail;
    std::atomic<bool> active{false};
    std::atomic<long> thread_id{0};
    // A flush asks with `requested` and the thread answers with `flushed` once it has written
    // everything that was in the pipe when it saw the request.
    std::atomic<unsigned> requested{0};
    std::atomic<unsigned> flushed{0};
};

// Made once and never destroyed: the thread may still write while the program's statics are torn
// down at exit.
std::atomic<BoundState*> s_bound{nullptr};
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<BoundState*>::is_always_lock_free);

// A full disk loses output but never stops the program: the write is given up, and the bytes
// written before it are all that count, so the file never gets a hole.
std::size_t write_at(BoundState& s, std::uint64_t offset, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(s.file, data + written, size - written, static_cast<off_t>(offset + written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    return written;
}

// Keeps the latest `sov_output_tail_bytes` from the first whole line in them, behind the cut line.
// The kept bytes are written before the file is shortened, so a kill in between leaves lines
// twice, never none.
void compact(BoundState& s) {
    std::vector<char>& tail = s.tail;
    std::size_t from = tail.size() - sov_output_tail_bytes;
    if (const void* line_end = std::memchr(tail.data() + from, '\n', sov_output_tail_bytes)) {
        const std::size_t next = static_cast<std::size_t>(static_cast<const char*>(line_end) - tail.data()) + 1;
        if (next < tail.size()) from = next;
    }
    s.left_out += from;
    char line[192];
    const int length = std::snprintf(line, sizeof line,
                                     "%s[sov-native] %" PRIu64
                                     " bytes of output were left out here, so that the log stays small; the "
                                     "latest lines follow.\n",
                                     s.head_ends_line ? "" : "\n", s.left_out);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof line) return;
    tail.erase(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(from));
    const std::size_t line_written = write_at(s, s.head_end, line, static_cast<std::size_t>(length));
    const std::size_t kept_written = line_written == static_cast<std::size_t>(length)
                                         ? write_at(s, s.head_end + line_written, tail.data(), tail.size())
                                         : 0;
    tail.resize(kept_written);
    s.tail_start = s.head_end + line_written;
    s.end = s.tail_start + kept_written;
    if (ftruncate(s.file, static_cast<off_t>(s.end)) != 0) {
        // The stale end stays; the next compaction writes over it again.
    }
}

void append(BoundState& s, const char* data, std::size_t size) {
    if (!s.head_full) {
        const std::uint64_t room = sov_output_head_bytes - (s.end - s.start);
        std::size_t take = size;
        if (size >= room) {
            // The beginning ends with its last whole line when the room holds one, which may be
            // the one written last; only a line longer than the room is cut.
            take = static_cast<std::size_t>(room);
            if (const void* line_end = memrchr(data, '\n', take))
                take = static_cast<std::size_t>(static_cast<const char*>(line_end) - data) + 1;
            else if (s.head_ends_line && s.end > s.start)
                take = 0;
            s.head_full = true;
        }
        const std::size_t written = write_at(s, s.end, data, take);
        s.end += written;
        if (written > 0) s.head_ends_line = data[written - 1] == '\n';
        if (s.head_full) s.head_end = s.tail_start = s.end;
        data += take;
        size -= take;
    }
    if (size > 0) {
        const std::size_t written = write_at(s, s.end, data, size);
        s.end += written;
        s.tail.insert(s.tail.end(), data, data + written);
        if (s.tail.size() > 2 * sov_output_tail_bytes) compact(s);
    }
    // Whoever shares the file's description (a shell's group of commands) goes on at its end.
    lseek(s.file, static_cast<off_t>(s.end), SEEK_SET);
}

void drain(BoundState& s, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(s.pipe_read, buffer, size);
        if (n > 0) {
            append(s, buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

void bound_loop(BoundState& s) {
    s.thread_id = syscall(SYS_gettid);
    static char buffer[65536];
    pollfd fds[2] = {{s.pipe_read, POLLIN, 0}, {s.wake_read, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) {
            char sink[64];
            while (read(s.wake_read, sink, sizeof sink) > 0) {
            }
            const unsigned asked = s.requested.load();
            drain(s, buffer, sizeof buffer);
            s.flushed.store(asked);
            continue;
        }
        if (fds[0].revents != 0) {
            const ssize_t n = read(s.pipe_read, buffer, sizeof buffer);
            if (n > 0) {
                append(s, buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                s.active = false;  // every writer is gone
                return;
            } else if (errno != EAGAIN && errno != EINTR) {
                break;
            }
        }
    }
    // The pipe can't be served any more: the outputs go straight to the file again, unbounded,
    // so that no write ever waits for a reader that is gone.
    fcntl(s.file, F_SETFL, s.file_flags);
    lseek(s.file, static_cast<off_t>(s.end), SEEK_SET);
    if (s.error_redirected) dup2(s.file, STDERR_FILENO);
    if (s.output_redirected) dup2(s.file, STDOUT_FILENO);
    s.active = false;
    drain(s, buffer, sizeof buffer);
}

void flush_at_exit() {
    std::fflush(stdout);
    std::fflush(stderr);
    sov_native_output_bound_flush();
}

void close_pair(int fds[2]) {
    close(fds[0]);
    close(fds[1]);
}

}  // namespace

void sov_native_output_bound_start(void) {
    if (s_bound.load() != nullptr) return;
    struct stat error_stat {};
    struct stat output_stat {};
    const bool error_file = fstat(STDERR_FILENO, &error_stat) == 0 && S_ISREG(error_stat.st_mode);
    const bool output_file = fstat(STDOUT_FILENO, &output_stat) == 0 && S_ISREG(output_stat.st_mode);
    if (!error_file && !output_file) return;
    const struct stat& log = error_file ? error_stat : output_stat;
    const bool error_goes = error_file;
    const bool output_goes = output_file && (!error_file || (output_stat.st_dev == error_stat.st_dev &&
                                                              output_stat.st_ino == error_stat.st_ino));

    int data[2];
    int wake[2];
    if (pipe2(data, O_CLOEXEC) != 0) return;
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        close_pair(data);
        return;
    }
    // Room for a burst while the thread writes; the system's default when it can't be had.
    fcntl(data[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(data[0], F_SETFL, fcntl(data[0], F_GETFL) | O_NONBLOCK);
    const int file = fcntl(error_goes ? STDERR_FILENO : STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int flags = file >= 0 ? fcntl(file, F_GETFL) : -1;
    // Writes at chosen offsets need the description without O_APPEND (Linux appends pwrite too).
    if (flags < 0 || fcntl(file, F_SETFL, flags & ~O_APPEND) != 0) {
        if (file >= 0) close(file);
        close_pair(data);
        close_pair(wake);
        return;
    }
    BoundState& s = *new BoundState;
    s.file = file;
    s.file_flags = flags;
    s.error_redirected = error_goes;
    s.output_redirected = output_goes;
    s.pipe_read = data[0];
    s.wake_read = wake[0];
    s.wake_write = wake[1];
    // An appending description writes at the end; another one where its offset stands.
    const off_t offset = (flags & O_APPEND) != 0 ? -1 : lseek(file, 0, SEEK_CUR);
    s.start = s.end = static_cast<std::uint64_t>(offset >= 0 ? offset : log.st_size);
    s.tail.reserve(2 * sov_output_tail_bytes + 65536);

    std::fflush(stdout);
    std::fflush(stderr);
    if ((error_goes && dup2(data[1], STDERR_FILENO) < 0) || (output_goes && dup2(data[1], STDOUT_FILENO) < 0)) {
        // Back to the file as it was; the output stays unbounded.
        if (error_goes) dup2(file, STDERR_FILENO);
        if (output_goes) dup2(file, STDOUT_FILENO);
        fcntl(file, F_SETFL, flags);
        close_pair(data);
        close_pair(wake);
        close(file);
        delete &s;
        return;
    }
    close(data[1]);
    s.active = true;
    s_bound.store(&s);
    std::thread(bound_loop, std::ref(s)).detach();
    std::atexit(flush_at_exit);
}

void sov_native_output_bound_flush(void) {
    BoundState* const state = s_bound.load();
    if (state == nullptr || !state->active.load()) return;
    BoundState& s = *state;
    // The writing thread itself can't wait for itself (it crashed while writing).
    if (syscall(SYS_gettid) == s.thread_id.load()) return;
    const unsigned asked = s.requested.fetch_add(1) + 1;
    const char wake = 0;
    if (write(s.wake_write, &wake, 1) < 0) {
        // A full wake pipe has a wake-up waiting already.
    }
    const timespec pause{0, 1000000};
    for (int i = 0; i < 1000 && s.active.load() && static_cast<int>(s.flushed.load() - asked) < 0; ++i)
        nanosleep(&pause, nullptr);
}
