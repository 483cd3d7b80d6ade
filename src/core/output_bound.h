#pragma once
// The program's own output, bounded when it goes to a file (the launcher keeps each run's log so):
// standard output and standard error then pass through a pipe of the program's own to a thread
// that writes them into the file, its first `sov_output_head_bytes` as they come and after them
// only the latest lines, behind one line that says how much was left out. Both ends of the pipe
// belong to the program, so whoever started it can be busy or gone without ever making a write
// wait or fail.
#include <cstdint>

/// The beginning of a run's output that is always kept.
inline constexpr std::uint64_t sov_output_head_bytes = 2u << 20;
/// At least this much of the run's latest output is kept after the cut (at most twice as much).
inline constexpr std::uint64_t sov_output_tail_bytes = 1u << 20;

/// Bounds the output when standard error, or else standard output, is a regular file; any other
/// destination (a terminal, a pipe) is left as it is. Once per process, before anything is written.
void sov_native_output_bound_start(void);
/// Has everything written so far reach the file; waits at most a second. Safe in a signal handler,
/// so the crash handlers call it, and the program's exit runs it.
void sov_native_output_bound_flush(void);
