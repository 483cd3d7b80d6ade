#pragma once
#include <cstddef>
#include <cstdint>

// The game's diagnostic record (globals of the resident image).
extern std::int16_t g_game_diagnostic_status;
extern std::int16_t g_game_diagnostic_code;
extern std::int16_t g_game_diagnostic_arg0;
extern std::int16_t g_game_diagnostic_arg1;
/// The last recorded status with bit 15 set.
extern std::int16_t g_last_error_status;

/// Keeps the low 16 bits of each value in the record; the game goes on.
void record_game_diagnostic(std::int32_t status, std::int32_t code, std::int32_t arg0, std::int32_t arg1);

/// Reports a place where the console code relied on an undefined value and the native code uses
/// a defined one. Each caller reports once.
void sov_native_note_undefined_path(const char* site);
/// The same, the first time only: `noted` remembers that it was.
inline void sov_native_note_once(bool& noted, const char* site) {
    if (!noted) sov_native_note_undefined_path(site);
    noted = true;
}

/// BSD memory routines the game code calls, under their own names so that libc's stay intact.
void sov_bcopy(const void* source, void* destination, std::size_t count);
void sov_bzero(void* buffer, std::size_t count);
