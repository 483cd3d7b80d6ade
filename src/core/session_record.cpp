// Session recording: the session folder, its end file, the copy of standard error into
// "log.txt", and the start and finish of a recording.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "core/report_write.h"
#include "core/session.h"
#include "core/session_inputs.h"
#include "core/user_folders.h"
#include "ruze/video_clock.h"
#include "ruze/vsync.h"

namespace {

struct SessionState {
    char folder[4096] = {};
    bool have_folder = false;
    int inputs_fd = -1;
    int end_fd = -1;
    int log_fd = -1;
    char stop_note[512] = {};
    bool finished = false;
    int pipe_read = -1;
    int saved_stderr = -1;
    bool tee_started = false;
    std::atomic<bool> tee_stop{false};
    // A crash takes the pipe over: the copying thread starts no copy once `tee_crashed` is set,
    // and `tee_copying` tells the crash handler a copy it began is still on its way to the log.
    std::atomic<bool> tee_crashed{false};
    std::atomic<bool> tee_copying{false};
    std::atomic<long> tee_thread{0};
    std::thread tee;
    bool exit_handler = false;
    std::atomic<bool> write_failed{false};
};

SessionState s_session;

void write_end(const char* reason) {
    const int fd = s_session.end_fd;
    if (fd < 0) return;
    if (lseek(fd, 0, SEEK_SET) != 0 || ftruncate(fd, 0) != 0) {
        sov_session_note_write(false);
        return;
    }
    sov_session_note_write(sov_report_write(fd, reason, std::strlen(reason)) && sov_report_write(fd, "\n", 1));
}

// Copies what waits in the pipe to the log and to the real standard error; false when the pipe
// is empty or gone.
bool copy_waiting() {
    int waiting = 0;
    if (ioctl(s_session.pipe_read, FIONREAD, &waiting) != 0) return false;
    if (waiting <= 0) return false;
    char buf[4096];
    ssize_t n;
    do {
        n = read(s_session.pipe_read, buf, sizeof buf);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    sov_session_note_write(sov_report_write(s_session.log_fd, buf, static_cast<std::size_t>(n)));
    sov_report_write(s_session.saved_stderr, buf, static_cast<std::size_t>(n));
    return true;
}

void tee_loop() {
    s_session.tee_thread = syscall(SYS_gettid);
    for (;;) {
        s_session.tee_copying = true;
        if (s_session.tee_crashed) {
            s_session.tee_copying = false;
            return;
        }
        int waiting = 0;
        bool go_on = ioctl(s_session.pipe_read, FIONREAD, &waiting) == 0;
        if (go_on && waiting > 0) go_on = copy_waiting();
        s_session.tee_copying = false;
        if (!go_on) return;
        if (waiting > 0) continue;
        if (s_session.tee_stop) return;
        usleep(2000);
    }
}

// Lets a copy the thread began reach the log and the terminal; none starts after this. A crash
// in the copying thread itself, or one that hangs, is not waited for past a second.
void take_the_pipe() {
    s_session.tee_crashed = true;
    if (!s_session.tee_started || s_session.tee_thread == syscall(SYS_gettid)) return;
    const timespec pause{0, 1000000};
    for (int i = 0; i < 1000 && s_session.tee_copying; ++i) nanosleep(&pause, nullptr);
}

void start_stderr_copy() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    fcntl(fds[1], F_SETPIPE_SZ, 65536);
    s_session.saved_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (s_session.saved_stderr < 0 || dup2(fds[1], STDERR_FILENO) < 0) {
        if (s_session.saved_stderr >= 0) close(s_session.saved_stderr);
        s_session.saved_stderr = -1;
        close(fds[0]);
        close(fds[1]);
        return;
    }
    close(fds[1]);
    s_session.pipe_read = fds[0];
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    s_session.tee_stop = false;
    s_session.tee_crashed = false;
    s_session.tee = std::thread(tee_loop);
    s_session.tee_started = true;
}

void stop_stderr_copy() {
    if (s_session.saved_stderr < 0) return;
    std::fflush(stderr);
    dup2(s_session.saved_stderr, STDERR_FILENO);
    s_session.tee_stop = true;
    if (s_session.tee_started) s_session.tee.join();
    s_session.tee_started = false;
    close(s_session.pipe_read);
    s_session.pipe_read = -1;
    close(s_session.saved_stderr);
    s_session.saved_stderr = -1;
}

void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// A close can still report a delayed write that failed.
void close_written(int& fd) {
    if (fd >= 0) sov_session_note_write(close(fd) == 0);
    fd = -1;
}

void finish_at_exit() { sov_native_session_finish(Ruze_QuitRequested() ? "quit" : "exit"); }

int open_in_folder(const char* name) {
    char path[4128];
    std::snprintf(path, sizeof path, "%s/%s", s_session.folder, name);
    return sov_report_open(path);
}

bool recording() { return sov_session_mode() == SOV_SESSION_RECORDING; }

}  // namespace

int sov_native_session_record_start(const char* disc_root) {
    Ruze_SetLegacyVSyncReplayProfile(0);
    const char* ask = std::getenv("SOV_RECORD");
    if (!ask || !*ask || std::strcmp(ask, "0") == 0) {
        sov_session_inputs_count_blanks();
        return 0;
    }
    char base[3072];
    if (sov_session_base_folder(base, sizeof base) != 0 || sov_native_make_folders(base) != 0) return -1;
    sov_session_prune(base);

    const std::time_t start = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&start, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::snprintf(s_session.folder, sizeof s_session.folder, "%s/session-%s-%d", base, stamp,
                  static_cast<int>(getpid()));
    bool ok = sov_native_make_folders(s_session.folder) == 0;
    if (ok) {
        ok = sov_session_write_manifest(s_session.folder, disc_root, start) == 0;
        if (ok && sov_session_snapshot_card(s_session.folder) != 0)
            std::fprintf(stderr, "[sov-native] session: card snapshot failed; replay will start without it\n");
    }
    if (ok) {
        s_session.inputs_fd = open_in_folder("inputs.bin");
        s_session.end_fd = open_in_folder("end");
        s_session.log_fd = open_in_folder("log.txt");
        ok = s_session.inputs_fd >= 0 && s_session.end_fd >= 0 && s_session.log_fd >= 0;
    }
    if (!ok) {
        std::fprintf(stderr, "[sov-native] session recording unavailable: %s\n", std::strerror(errno));
        close_fd(s_session.inputs_fd);
        close_fd(s_session.end_fd);
        close_fd(s_session.log_fd);
        return -1;
    }
    s_session.have_folder = true;
    s_session.finished = false;
    s_session.write_failed = false;
    s_session.stop_note[0] = '\0';
    sov_session_inputs_begin(s_session.inputs_fd);
    write_end("running");
    start_stderr_copy();
    if (!s_session.exit_handler) {
        s_session.exit_handler = true;
        std::atexit(finish_at_exit);
    }
    return 0;
}

void sov_session_note_write(bool written) {
    if (written || !recording()) return;
    const int error = errno;
    if (s_session.write_failed.exchange(true)) return;
    // Straight to the real standard error: the copying thread may be the one that failed, and
    // writing into its own pipe could wait for it forever.
    const int fd = s_session.saved_stderr >= 0 ? s_session.saved_stderr : STDERR_FILENO;
    sov_report_text(fd, "[sov-native] session recording failed: ");
    sov_report_text(fd, std::strerror(error));
    sov_report_text(fd, "\n");
}

const char* sov_native_session_folder(void) { return s_session.have_folder ? s_session.folder : nullptr; }

void sov_native_session_note_stop(const char* reason) {
    if (!recording() || s_session.stop_note[0]) return;
    std::snprintf(s_session.stop_note, sizeof s_session.stop_note, "field-stop: %s", reason ? reason : "");
}

void sov_native_session_finish(const char* end_reason) {
    if (!recording() || s_session.finished) return;
    s_session.finished = true;
    sov_session_inputs_end();
    write_end(s_session.stop_note[0] ? s_session.stop_note : end_reason);
    stop_stderr_copy();
    close_written(s_session.inputs_fd);
    close_written(s_session.end_fd);
    close_written(s_session.log_fd);
    if (!s_session.write_failed) std::fprintf(stderr, "[sov-native] session recorded: %s\n", s_session.folder);
}

void sov_native_session_crashed(const char* reason) {
    if (!recording() || s_session.finished) return;
    sov_session_inputs_flush();
    write_end(s_session.stop_note[0] ? s_session.stop_note : reason);
    if (s_session.pipe_read >= 0) {
        take_the_pipe();
        // The pipe's writer is our own standard error: a blocking read here would never return.
        const int flags = fcntl(s_session.pipe_read, F_GETFL);
        if (flags >= 0) fcntl(s_session.pipe_read, F_SETFL, flags | O_NONBLOCK);
        while (copy_waiting()) {
        }
    }
}

void sov_native_session_reset(void) {
    sov_native_session_finish("exit");
    sov_session_inputs_reset();
    s_session.have_folder = false;
    s_session.finished = false;
    s_session.stop_note[0] = '\0';
}
