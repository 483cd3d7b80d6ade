#pragma once
// Real faults of the host for tests of code that writes the player's files: a scenario runs in a
// child process, where a small file system of its own or a file size limit cannot reach the test.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace fault_child {

/// Runs `body` in a child process; the test fails when a check of the child failed. False when the
/// child could not set up its fault (`leave_unavailable`): nothing was checked and the caller skips.
bool in_child(const std::function<void()>& body);
/// In a child: ends it as unable to set up its fault.
[[noreturn]] void leave_unavailable();
/// In a child: mounts a `kib`-KiB file system over `folder` in a mount namespace of the child's
/// own, or leaves as unavailable when it cannot (no privilege for a namespace).
void mount_small_file_system(const std::filesystem::path& folder, int kib);
/// In a child: no file may grow beyond `bytes` from now on; SIGXFSZ is ignored, so the system call
/// that would grow one fails with EFBIG.
void limit_file_size(std::uint64_t bytes);
/// Fills the file system that holds `folder` until a write fails; the filler is `folder`/".fill".
void fill_file_system(const std::filesystem::path& folder);

}  // namespace fault_child
