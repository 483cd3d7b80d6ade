#pragma once
// Program images for tests, laid out by a generated unit's table: values are placed at a global's
// console address, and a resident executable is wrapped in a PS-X EXE header.
#include <cstdint>
#include <string>
#include <vector>

#include "core/unit.h"

/// The descriptor row of a global of a unit (fails the test when missing).
const SovUnitGlobal& test_unit_row(const SovUnit& unit, const char* name);
/// The entry address of a function of a unit (fails the test when missing).
std::uint32_t test_unit_function(const SovUnit& unit, const char* name);

/// One image of a unit in memory (`image_size` bytes from `vram`), written through global names.
struct TestUnitImage {
    const SovUnit* unit;
    std::vector<std::uint8_t> bytes;

    explicit TestUnitImage(const SovUnit& u) : unit(&u), bytes(u.image_size, 0) {}
    std::uint32_t address(const char* global, std::uint32_t offset = 0) const;
    std::uint8_t* at(const char* global, std::uint32_t offset = 0);
    void put8(const char* global, std::uint32_t offset, std::uint8_t v) { *at(global, offset) = v; }
    void put16(const char* global, std::uint32_t offset, std::uint16_t v);
    void put32(const char* global, std::uint32_t offset, std::uint32_t v);
};

/// A PS-X EXE file: a 2,048-byte header naming `load` and `size`, then `image`.
std::vector<std::uint8_t> test_ps_exe(const std::vector<std::uint8_t>& image, std::uint32_t load, std::uint32_t size);
/// Writes bytes to a file; false on failure.
bool test_write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
