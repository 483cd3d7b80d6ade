/*
 * Starts child programs with both output streams on pipes and gathers what they write, either in
 * one blocking call or step by step beside the caller. Both ways go through spawn, which merges
 * the environment and hands back the pid and the two read ends. A RunningProcess takes in output
 * only during its waiting calls, which loop over collect to drain the pipes and reap the child.
 * Once an exit code is stored, the pid is no longer signalled or waited for, since the system may
 * reuse it. The last two functions stand apart and work on captured text and on PATH.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>

extern char** environ;

namespace {

struct Spawned {
    pid_t pid = -1;
    int out = -1;  ///< read ends of the program's standard output and error
    int err = -1;
};

// Starts the program with its standard output and error on pipes; pid -1 when it can't start.
Spawned spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
              const std::string& cwd, bool own_group) {
    Spawned spawned;
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0) return spawned;
    if (pipe(err_pipe) != 0) {
        close(out_pipe[0]);
        close(out_pipe[1]);
        return spawned;
    }

    // Keyed by name, so that an entry of env replaces an inherited variable: with PATH=/a
    // inherited and PATH=/b passed, the child gets the single string PATH=/b. An entry without '='
    // sets an empty variable and doesn't remove one.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) vars[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
    }
    for (const std::string& e : env) {
        const auto eq = e.find('=');
        vars[e.substr(0, eq)] = eq == std::string::npos ? "" : e.substr(eq + 1);
    }
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // The pointers lead into env_strings, which must be complete by now: a later push_back could
    // move the strings and leave envp dangling.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (own_group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child's own pid its group id, which is what lets kill(-pid) reach the
        // group later.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends: while one stays open, the pipe never reports end of
    // file and run_process would wait forever.
    close(out_pipe[1]);
    close(err_pipe[1]);
    // On failure the returned value still holds its defaults, -1 throughout, so callers have no
    // descriptor to close.
    if (rc != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        return spawned;
    }
    return {pid, out_pipe[0], err_pipe[0]};
}

// A program ended by a signal has no exit status and yields -1.
int exit_code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

// Blocks without a time limit until both streams have ended and the program is reaped. A program
// that can't start gives exit code -1 and empty output.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& cwd) {
    ProcessResult result;
    const Spawned spawned = spawn(program, args, env, cwd, false);
    if (spawned.pid < 0) return result;
    // Both pipes are watched together: reading one to its end first could deadlock, because the
    // program blocks once the other pipe is full.
    pollfd fds[2] = {{spawned.out, POLLIN, 0}, {spawned.err, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A hang-up without POLLIN must lead to a read too, since only a read that returns no
            // data closes the stream and lets the loop end.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so a finished stream keeps its slot and the
                // other one still matches its sink.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    int status = 0;
    waitpid(spawned.pid, &status, 0);
    result.exit_code = exit_code(status);
    return result;
}

// When the start fails, pid_ and both descriptors are -1, and later waiting or signalling calls
// return at once.
RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& args,
                               const std::vector<std::string>& env, const std::string& cwd, bool own_group)
    : own_group_(own_group) {
    const Spawned spawned = spawn(program, args, env, cwd, own_group);
    pid_ = spawned.pid;
    fds_[0] = spawned.out;
    fds_[1] = spawned.err;
    // Children the program starts may hold the pipes open after it ends: reads never wait on them.
    for (const int fd : fds_)
        if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

RunningProcess::~RunningProcess() {
    if (pid_ > 0 && !exit_code_) {
        if (own_group_) kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        // Waiting after the kill keeps the ended program from staying behind as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    for (const int fd : fds_)
        if (fd >= 0) close(fd);
}

void RunningProcess::collect(std::chrono::milliseconds wait) {
    pollfd fds[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
    if (fds_[0] >= 0 || fds_[1] >= 0) {
        poll(fds, 2, static_cast<int>(wait.count()));
    } else {
        // With both streams closed there is nothing to poll; this sleep keeps the callers' loops
        // from spinning until the program ends.
        usleep(static_cast<useconds_t>(wait.count() * 1000));
    }
    std::string* sinks[2] = {&out_, &err_};
    for (int i = 0; i < 2; ++i) {
        // Empties the pipe without blocking: -1 means nothing more for now and the stream stays
        // open, while 0 means that every writer has closed it.
        for (char buf[4096]; fds_[i] >= 0;) {
            const ssize_t n = read(fds_[i], buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) {
                close(fds_[i]);
                fds_[i] = -1;
            }
            break;
        }
    }
    int status = 0;
    if (pid_ > 0 && !exit_code_ && waitpid(pid_, &status, WNOHANG) == pid_) exit_code_ = exit_code(status);
}

// Standard error is kept from the start, so a text that arrived before the call matches at once.
// The search comes before the exit and deadline checks, so a text brought in by the last collect
// still counts.
bool RunningProcess::wait_for_err(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (err_.find(text) == std::string::npos) {
        if (pid_ <= 0 || exit_code_ || std::chrono::steady_clock::now() >= deadline) return false;
        collect(std::chrono::milliseconds(20));
    }
    return true;
}

bool RunningProcess::wait_for_err(const std::string& text, const std::string& progress,
                                  std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::size_t seen = err_.size();  // progress is looked for from here on
    while (err_.find(text) == std::string::npos) {
        if (pid_ <= 0 || exit_code_) return false;
        const auto now = std::chrono::steady_clock::now();
        const std::size_t found = err_.find(progress, seen);
        if (found != std::string::npos) {
            // Moves past the match, so that one progress text extends the deadline once: a
            // 5-character text found at 12 makes the next search start at 17.
            seen = found + progress.size();
            deadline = now + limit;
        } else if (now >= deadline) {
            return false;
        }
        collect(std::chrono::milliseconds(20));
    }
    return true;
}

void RunningProcess::send(int signal, bool whole_group) {
    // Without a group of its own, no group bears the program's pid, so the signal then goes to the
    // program alone.
    if (pid_ > 0 && !exit_code_) kill(whole_group && own_group_ ? -pid_ : pid_, signal);
}

std::optional<int> RunningProcess::wait_exit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && !exit_code_ && std::chrono::steady_clock::now() < deadline) collect(std::chrono::milliseconds(5));
    // The program may have written between the last drain and its exit, so one more pass picks up
    // what is left in the pipes.
    if (exit_code_) collect(std::chrono::milliseconds(0));
    return exit_code_;
}

std::vector<std::string> sanitizer_report_lines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        // The tool's name must share the line with ERROR: or SUMMARY:, so that text which merely
        // mentions one of them isn't taken.
        const bool sanitizer = line.find("Sanitizer") != std::string::npos &&
                               (line.find("ERROR:") != std::string::npos || line.find("SUMMARY:") != std::string::npos);
        if (sanitizer || line.find(": runtime error: ") != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    // The bound includes the size so that PATH's last piece goes through the same steps. Empty
    // pieces, as in the middle of /a::/b, are skipped and don't stand for the current folder.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}
