// Decoder children: started straight from an argument vector (never through a shell), holding only
// standard input (the null device), standard output (our pipe), standard error and, when they are
// given one, the file they read as descriptor 3.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "movie/movie_decoder.h"

extern char** environ;

namespace {

struct ChildSlot {
    pid_t id;
    bool taken;
    bool cancelled;
};

ChildSlot s_children[SOV_MOVIE_MAX_CHILDREN];

ChildSlot* find_child(pid_t child) {
    for (ChildSlot& slot : s_children) {
        if (slot.taken && slot.id == child) return &slot;
    }
    return nullptr;
}

ChildSlot* free_child() {
    for (ChildSlot& slot : s_children) {
        if (!slot.taken) return &slot;
    }
    return nullptr;
}

// Moves a descriptor above 0-2, so that placing the child's standard descriptors cannot overwrite it.
int above_standard(int fd) {
    if (fd < 0 || fd > 2) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

void close_all(std::initializer_list<int> fds) {
    for (int fd : fds) {
        if (fd >= 0) close(fd);
    }
}

// Spawns with exactly the three standard descriptors (and the input at descriptor 3 when there is
// one) and a clean signal state; 0 or an error number. The input is never itself descriptor 3, so
// the copy always clears its close-on-exec flag.
int spawn_child(const char* const* arguments, int null_fd, int write_fd, int input_fd, pid_t* pid) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return ENOMEM;
    }
    const bool has_stderr = fcntl(STDERR_FILENO, F_GETFD) != -1;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    int rc = posix_spawn_file_actions_adddup2(&actions, null_fd, STDIN_FILENO);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions, write_fd, STDOUT_FILENO);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions, has_stderr ? STDERR_FILENO : null_fd, STDERR_FILENO);
    if (rc == 0 && input_fd >= 0) rc = posix_spawn_file_actions_adddup2(&actions, input_fd, SOV_MOVIE_INPUT_FD);
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions, input_fd >= 0 ? SOV_MOVIE_INPUT_FD + 1 : 3);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&attributes, &none);
    if (rc == 0) rc = posix_spawnattr_setsigdefault(&attributes, &all);
    if (rc == 0) rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (rc == 0) {
        rc = posix_spawnp(pid, arguments[0], &actions, &attributes, const_cast<char* const*>(arguments), environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

}  // namespace

std::FILE* sov_movie_process_start(const char* const* arguments, pid_t* child) {
    return sov_movie_process_start_reading(arguments, -1, child);
}

std::FILE* sov_movie_process_start_reading(const char* const* arguments, int input, pid_t* child) {
    if (!arguments || !arguments[0] || !child) {
        errno = EINVAL;
        return nullptr;
    }
    ChildSlot* slot = free_child();
    if (!slot) {
        errno = EMFILE;
        return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        errno = EMFILE;
        return nullptr;
    }
    const int read_fd = above_standard(fds[0]);
    const int write_fd = above_standard(fds[1]);
    const int null_fd = above_standard(open("/dev/null", O_RDWR | O_CLOEXEC));
    const int input_fd = input >= 0 ? fcntl(input, F_DUPFD_CLOEXEC, SOV_MOVIE_INPUT_FD + 1) : -1;
    if (read_fd < 0 || write_fd < 0 || null_fd < 0 || (input >= 0 && input_fd < 0)) {
        close_all({read_fd, write_fd, null_fd, input_fd});
        errno = EMFILE;
        return nullptr;
    }
    // A 64 KiB pipe lets the child run ahead by a part of a frame.
    fcntl(write_fd, F_SETPIPE_SZ, 65536);
    pid_t pid = 0;
    const int rc = spawn_child(arguments, null_fd, write_fd, input_fd, &pid);
    close_all({write_fd, null_fd, input_fd});
    if (rc != 0) {
        close(read_fd);
        errno = rc == ENOENT ? ENOENT : (rc == ENOMEM ? ENOMEM : EIO);
        std::fprintf(stderr, "[sov-native] Could not spawn ffmpeg: %s (system error %d)\n", std::strerror(errno), rc);
        return nullptr;
    }
    *slot = {pid, true, false};
    *child = pid;
    std::FILE* stream = fdopen(read_fd, "rb");
    if (!stream) {
        const int error = errno;
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        *slot = {};
        close(read_fd);
        errno = error;
    }
    return stream;
}

void sov_movie_process_cancel(pid_t child) {
    ChildSlot* slot = find_child(child);
    if (!slot) return;
    // The slot keeps the unreaped child, so its id cannot have gone to another process.
    kill(child, SIGKILL);
    slot->cancelled = true;
}

void sov_movie_process_wait(pid_t child, SovMovieCloseResult* result) {
    ChildSlot* slot = find_child(child);
    if (!slot) {
        result->wait_error = ECHILD;
        return;
    }
    const bool cancelled = slot->cancelled;
    *slot = {};
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) {
        result->wait_error = ECHILD;
    } else if (WIFEXITED(status)) {
        result->wait_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A cancelled child reports exit code 1; any other signal the shell's 128 + signal: neither succeeds.
        result->wait_status = cancelled && WTERMSIG(status) == SIGKILL ? 1 : 128 + WTERMSIG(status);
    } else {
        result->wait_error = ECHILD;
    }
}

int sov_movie_process_exited_cleanly(int wait_status) { return wait_status == 0 ? 1 : 0; }
