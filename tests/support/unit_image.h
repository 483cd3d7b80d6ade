#pragma once
// Program images for tests, laid out by a generated unit's table: values are placed at a global's
// console address, and a resident executable is wrapped in a PS-X EXE header.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/unit.h"

/// The descriptor row of a global of a unit (fails the test when missing).
const SovUnitGlobal& test_unit_row(const SovUnit& unit, const char* name);
/// The entry address of a function of a unit (fails the test when missing).
std::uint32_t test_unit_function(const SovUnit& unit, const char* name);
/// The first built function of a unit, or else of the resident image, of the kind a code slot of
/// type F holds; a row at address 0 without code when neither has one (the slot then decodes to
/// null, as no built function may stand in it).
const SovUnitFunction& test_unit_function_of_kind(const SovUnit& unit, SovUnitCodeKind kind);
template <class F>
const SovUnitFunction& test_unit_function_of_kind(const SovUnit& unit) {
    return test_unit_function_of_kind(unit, sov_unit_code_kind<F>());
}

/// What a test expects of a descriptor row: the sizes on both sides, the plain flag and the strides.
struct TestUnitRowShape {
    const char* name;
    std::uint32_t size;
    std::size_t host_size;
    int plain;
    std::uint32_t ps1_stride;
    std::uint32_t host_stride;
};
/// Checks each named row of a unit against its expected shape.
void test_expect_row_shapes(const SovUnit& unit, std::initializer_list<TestUnitRowShape> rows);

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
    /// A table the image holds outside its globals (fails the test when it isn't this unit's or the
    /// offset lies past it).
    std::uint8_t* at(const SovUnitTable& table, std::uint32_t offset = 0);
    void put8(const SovUnitTable& table, std::uint32_t offset, std::uint8_t v) { *at(table, offset) = v; }
};

/// A PS-X EXE file: a 2,048-byte header naming `load` and `size`, then `image`.
std::vector<std::uint8_t> test_ps_exe(const std::vector<std::uint8_t>& image, std::uint32_t load, std::uint32_t size);
/// Writes bytes to a file; false on failure.
bool test_write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
