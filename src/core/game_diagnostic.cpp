/*
 * Keeps the latest diagnostic in 16-bit globals that the next call overwrites, and holds the
 * stderr note and the two memory routines for the game code.
 */
#include "core/game_diagnostic.h"

#include <cstdio>
#include <cstring>

std::int16_t g_game_diagnostic_status = 0;
std::int16_t g_game_diagnostic_code = 0;
std::int16_t g_game_diagnostic_arg0 = 0;
std::int16_t g_game_diagnostic_arg1 = 0;
std::int16_t g_last_error_status = 0;

void record_game_diagnostic(std::int32_t status, std::int32_t code, std::int32_t arg0, std::int32_t arg1) {
    g_game_diagnostic_status = static_cast<std::int16_t>(status);
    g_game_diagnostic_code = static_cast<std::int16_t>(code);
    g_game_diagnostic_arg0 = static_cast<std::int16_t>(arg0);
    g_game_diagnostic_arg1 = static_cast<std::int16_t>(arg1);
    // Bit 15 is the sign bit of the stored value: 0x8001 is kept as -32767, while a status of 5
    // leaves the earlier error in place.
    if (status & 0x8000) g_last_error_status = static_cast<std::int16_t>(status);
}

void sov_native_note_undefined_path(const char* site) {
    std::fprintf(stderr, "[sov-native] undefined path: %s; using a defined substitute\n", site);
}

void sov_bcopy(const void* source, void* destination, std::size_t count) {
    // The ranges may overlap, which memcpy would not allow.
    std::memmove(destination, source, count);
}

void sov_bzero(void* buffer, std::size_t count) { std::memset(buffer, 0, count); }
