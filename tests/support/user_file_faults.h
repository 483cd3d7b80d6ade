#pragma once
// The calls behind the player's small files (core/user_file.h) with one step failing, for the tests
// of the preferences and the mods list: each step of a replacement fails in turn, and a read fails
// as a damaged disk would.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "core/user_file.h"

namespace user_file_faults {

enum class Step { None, Create, Write, ShortWrite, Sync, Close, Rename, Read, SetAside };

inline const char* name(Step step) {
    switch (step) {
    case Step::None: return "nothing";
    case Step::Create: return "create";
    case Step::Write: return "write";
    case Step::ShortWrite: return "a write that claims more than it wrote";
    case Step::Sync: return "sync";
    case Step::Close: return "close";
    case Step::Rename: return "rename";
    case Step::Read: return "read";
    case Step::SetAside: return "the rename that sets a file aside";
    }
    return "?";
}

/// The replacement steps, each of which must leave the old file as it was.
inline constexpr Step replacement_steps[] = {Step::Create, Step::Write, Step::ShortWrite,
                                             Step::Sync,   Step::Close, Step::Rename};

/// Makes `step` fail (with the error a full or damaged disk gives) while it lives, and counts the
/// temporary files created meanwhile.
class Failing {
public:
    explicit Failing(Step step) {
        state().step = step;
        state().creations = 0;
        sov::use_user_file_calls(&calls);
    }
    ~Failing() {
        sov::use_user_file_calls(nullptr);
        state().step = Step::None;
    }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;
    void set(Step step) { state().step = step; }
    /// Files opened for writing since the start (the attempts to replace a file).
    int creations() const { return state().creations; }

private:
    struct State {
        Step step = Step::None;
        int creations = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
    static bool failing(Step step, int error) {
        if (state().step != step) return false;
        errno = error;
        return true;
    }
    static constexpr sov::UserFileCalls calls = {
        [](const char* path, int flags, mode_t mode) {
            if (flags & O_CREAT) {
                ++state().creations;
                if (failing(Step::Create, EACCES)) return -1;
            }
            return ::open(path, flags, mode);
        },
        [](int fd, void* data, size_t size) -> ssize_t {
            if (failing(Step::Read, EIO)) return -1;
            return ::read(fd, data, size);
        },
        [](int fd, const void* data, size_t size) -> ssize_t {
            if (failing(Step::Write, ENOSPC)) return -1;
            if (state().step == Step::ShortWrite && size > 1) {
                const ssize_t n = ::write(fd, data, size / 2);
                return n < 0 ? n : static_cast<ssize_t>(size);
            }
            return ::write(fd, data, size);
        },
        [](int fd) { return failing(Step::Sync, EIO) ? -1 : ::fsync(fd); },
        // As on Linux: the descriptor is gone even when the close reports a failure.
        [](int fd) {
            const int result = ::close(fd);
            return failing(Step::Close, EIO) ? -1 : result;
        },
        [](const char* from, const char* to) { return failing(Step::Rename, EACCES) ? -1 : ::rename(from, to); },
        [](const char* from, const char* to) {
            if (failing(Step::SetAside, EACCES)) return -1;
            return sov::system_user_file_calls().rename_exclusive(from, to);
        },
    };
};

/// Runs `write` in a child process that `signal` meets as the write syncs its temporary file, the
/// moment before the rename that would publish it: SIGKILL leaves the child dead (and reaped),
/// SIGSTOP leaves it stopped, its write still going on (`Stopped` ends it). The child's id.
inline pid_t interrupted_writer(int signal, const std::function<void()>& write) {
    static int s_signal = 0;
    s_signal = signal;
    const pid_t child = ::fork();
    if (child == 0) {
        static sov::UserFileCalls calls = sov::system_user_file_calls();
        calls.fsync = [](int fd) {
            std::raise(s_signal);
            return ::fsync(fd);
        };
        sov::use_user_file_calls(&calls);
        write();
        std::_Exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child) return -1;
    const bool met = signal == SIGSTOP ? WIFSTOPPED(status) : WIFSIGNALED(status) && WTERMSIG(status) == signal;
    return met ? child : -1;
}

/// Runs `write` in a child process killed by SIGKILL just before its `call`-th call through the
/// user file calls (1 for the first). True when it was killed there; false when `write` made fewer
/// calls and the child ended by itself.
inline bool killed_at_call(int call, const std::function<void()>& write) {
    static int s_left = 0;
    s_left = call;
    const pid_t child = ::fork();
    if (child == 0) {
        static const auto step = [] {
            if (--s_left == 0) std::raise(SIGKILL);
        };
        static constexpr sov::UserFileCalls calls = {
            [](const char* path, int flags, mode_t mode) { return step(), ::open(path, flags, mode); },
            [](int fd, void* data, size_t size) { return step(), ::read(fd, data, size); },
            [](int fd, const void* data, size_t size) { return step(), ::write(fd, data, size); },
            [](int fd) { return step(), ::fsync(fd); },
            [](int fd) { return step(), ::close(fd); },
            [](const char* from, const char* to) { return step(), ::rename(from, to); },
            [](const char* from, const char* to) {
                return step(), sov::system_user_file_calls().rename_exclusive(from, to);
            },
        };
        sov::use_user_file_calls(&calls);
        write();
        std::_Exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// A writer stopped in the middle of its write by `interrupted_writer`, killed and reaped when this
/// ends, so that no check that fails can leave it behind.
class Stopped {
public:
    explicit Stopped(const std::function<void()>& write) : pid_(interrupted_writer(SIGSTOP, write)) {}
    ~Stopped() { end(); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;
    pid_t pid() const { return pid_; }
    void end() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

}  // namespace user_file_faults
