#pragma once
// Runs a program to its end and collects its exit code and output (tests only).
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ProcessResult {
    int exit_code = -1;  ///< -1 when it did not exit normally
    std::string out;
    std::string err;
};

/// Runs `program` with `args` in `cwd` (empty: the current folder); `env` entries ("NAME=value")
/// are added to this process's environment.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}, const std::string& cwd = {});

/// A program running beside the test, its output collected as it comes. The destructor kills it
/// (and its process group, when it has its own) if it still runs.
class RunningProcess {
public:
    /// Starts `program` as `run_process` does; with `own_group` it leads a process group of its own,
    /// as a terminal's foreground job does.
    RunningProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}, const std::string& cwd = {}, bool own_group = false);
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    /// Collects output until standard error holds `text`, the program ends or `limit` passes.
    bool wait_for_err(const std::string& text, std::chrono::milliseconds limit);
    /// The same for a program that reports its progress: `limit` counts from the last time standard
    /// error gained a `progress` text (or from the call), so a slow machine only makes the wait longer.
    bool wait_for_err(const std::string& text, const std::string& progress, std::chrono::milliseconds limit);
    /// Sends `signal` to the program, or to its whole process group.
    void send(int signal, bool whole_group = false);
    /// Collects output until the program ends or `limit` passes: its exit code (-1 when it did not
    /// exit normally), or nothing while it still runs.
    std::optional<int> wait_exit(std::chrono::milliseconds limit);
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    /// Reads what is ready within `wait`; reaps the program when it has ended.
    void collect(std::chrono::milliseconds wait);

    pid_t pid_ = -1;
    bool own_group_ = false;
    int fds_[2] = {-1, -1};
    std::optional<int> exit_code_;
    std::string out_;
    std::string err_;
};

/// The lines of a program's output that belong to a sanitizer's report (an address, leak or
/// undefined-behaviour finding); none in a clean run. Such a report ends the program with the same
/// code as its own errors, so a test that expects one reads the output too.
std::vector<std::string> sanitizer_report_lines(const std::string& output);

/// The first executable called `name` in the folders of PATH, or "" when there is none.
std::string find_on_path(const std::string& name);
