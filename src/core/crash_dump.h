#pragma once
// The ".dmp" file written beside a crash report. Minidumps don't exist on this platform, so the
// program writes a small dump of its own, all numbers little-endian:
//
//   offset  size  field
//   0       8     magic "SOVDUMP1"
//   8       4     version (1)
//   12      4     signal number (0 for an abort)
//   16      8     exception address (0 for an abort)
//   24      136   registers rip, rsp, rbp, rax, rbx, rcx, rdx, rsi, rdi, r8 … r15 (8 bytes each)
//   160     4     module count M, then M times: base (8), end (8), name length (2), name bytes
//   …       8     stack address S (the crashing thread's stack pointer)
//   …       4     stack byte count N, then N bytes read from S upwards (at most 65,536; fewer
//                 where the memory ends)
#include <cstdint>

constexpr int sov_crash_register_count = 17;

struct SovCrashModule {
    std::uint64_t base;
    std::uint64_t end;
    char name[261];  ///< full path, as the loader knows it
};

struct SovCrashContext {
    int signal;
    std::uint64_t address;
    std::uint64_t registers[sov_crash_register_count];
};

/// Writes the dump file; the file must not exist yet. Safe inside a crashing process.
void sov_crash_write_dump(const char* path, const SovCrashContext& context, const SovCrashModule* modules,
                          int module_count);
