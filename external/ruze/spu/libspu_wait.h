#pragma once
// Bounded waits of the sound library on the SPU's status bits.
#include <cstdint>

/// Reads the status register until `done` holds, at most `reads` times; prints the time-out line
/// "SPU:T/O [label]" to standard output when it never does.
bool spu_lib_wait_status(bool (*done)(std::uint16_t status, std::uint16_t wanted), std::uint16_t wanted, int reads,
                         const char* label);
