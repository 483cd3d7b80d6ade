#pragma once
// Runs a program to its end and collects its exit code and output (tests only).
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

/// The first executable called `name` in the folders of PATH, or "" when there is none.
std::string find_on_path(const std::string& name);
