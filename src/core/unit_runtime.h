#pragma once
#include <cstddef>
#include <cstdint>

#include "core/unit.h"

// State shared by the unit runtime's files. Everything runs on the game's thread of control.

constexpr int sov_unit_slot_count = 4;

struct SovUnitSlot {
    const SovUnit* unit;
    std::uint8_t* window;      ///< first byte of the unit's image in memory, or null
    std::size_t window_bytes;  ///< bytes of the image the window holds (less for a short file)
};

struct SovUnitRuntime {
    SovUnitSlot slots[sov_unit_slot_count];
    bool lenient;               ///< translation failures give null / 0
    const SovUnit* decoding;    ///< unit whose image bytes are being decoded
    std::uint8_t* encoded;      ///< scratch buffer for encoders, grown and kept
    std::size_t encoded_size;
    bool resident_loaded;
};

SovUnitRuntime& sov_unit_runtime(void);

/// Thrown when an image's bytes can't be decoded; caught by the unit loader, which stops the game.
struct SovUnitImageFault {};

/// Ends a translation failure whose lines were printed: a fault of the image being decoded unwinds
/// to the loader; anything else is a broken invariant of the program and aborts.
[[noreturn]] void sov_unit_fail(void);
/// Prints the common failure line "unit decode: where: what 0x%08X" and fails.
[[noreturn]] void sov_unit_fail_line(const char* where, const char* what, std::uint32_t address);
/// The scratch buffer grown to `size` bytes (aborts when it can't grow).
std::uint8_t* sov_unit_scratch(std::size_t size, const char* where, std::uint32_t address);
/// Loads a unit; -1 when its image can't be decoded (lines printed, its slot emptied).
int sov_unit_load_checked(const SovUnit* unit, const std::uint8_t* image, std::uint8_t* window);
/// Prints that `unit`'s image can't be decoded and stops the game (after a refused checked load).
[[noreturn]] void sov_unit_stop_refused(const SovUnit* unit);
/// A loaded unit's window holds only the first `bytes` of its image (a short file was streamed).
void sov_unit_limit_window(const SovUnit* unit, std::size_t bytes);
