/*
 * Turns names from a unit's tables into console addresses and into places in a byte image, so that
 * tests can lay out memory by name. TestUnitImage finds the global's row, adds the offset and
 * takes off the unit's vram to index its bytes. A failed name lookup records a test failure and
 * returns a substitute, so the test itself runs on. The last two functions wrap an image as an
 * executable and write bytes to disk.
 */
#include "support/unit_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

const SovUnitGlobal& test_unit_row(const SovUnit& unit, const char* name) {
    for (std::size_t i = 0; i < unit.global_count; ++i)
        if (std::strcmp(unit.globals[i].name, name) == 0) return unit.globals[i];
    ADD_FAILURE() << unit.name << " has no global " << name;
    return unit.globals[0];
}

std::uint32_t test_unit_function(const SovUnit& unit, const char* name) {
    for (std::size_t i = 0; i < unit.function_count; ++i)
        if (std::strcmp(unit.functions[i].name, name) == 0) return unit.functions[i].address;
    ADD_FAILURE() << unit.name << " has no function " << name;
    return 0;
}

const SovUnitFunction& test_unit_function_of_kind(const SovUnit& unit, SovUnitCodeKind kind) {
    for (const SovUnit* u : {&unit, &sov_unit_slus})
        for (std::size_t i = 0; i < u->function_count; ++i)
            if (u->functions[i].code != nullptr && u->functions[i].kind == kind) return u->functions[i];
    // Static because a reference to it is returned.
    static const SovUnitFunction none{0, nullptr, "", nullptr};
    return none;
}

void test_expect_row_shapes(const SovUnit& unit, std::initializer_list<TestUnitRowShape> rows) {
    for (const TestUnitRowShape& r : rows) {
        const SovUnitGlobal& g = test_unit_row(unit, r.name);
        EXPECT_EQ(g.size, r.size) << r.name;
        EXPECT_EQ(g.host_size, r.host_size) << r.name;
        EXPECT_EQ(g.plain, r.plain) << r.name;
        EXPECT_EQ(g.ps1_stride, r.ps1_stride) << r.name;
        EXPECT_EQ(g.host_stride, r.host_stride) << r.name;
    }
}

std::uint32_t TestUnitImage::address(const char* global, std::uint32_t offset) const {
    return test_unit_row(*unit, global).address + offset;
}

std::uint8_t* TestUnitImage::at(const char* global, std::uint32_t offset) {
    // With vram at 0x80010000 and a global at 0x80010200, offset 4 gives index 0x204. The offset
    // must keep the result inside bytes.
    return bytes.data() + (address(global, offset) - unit->vram);
}

void TestUnitImage::put16(const char* global, std::uint32_t offset, std::uint16_t v) {
    // Copying bytewise works at any alignment, which a write through a cast pointer would not.
    std::memcpy(at(global, offset), &v, 2);
}

void TestUnitImage::put32(const char* global, std::uint32_t offset, std::uint32_t v) {
    std::memcpy(at(global, offset), &v, 4);
}

std::uint8_t* TestUnitImage::at(const SovUnitTable& table, std::uint32_t offset) {
    EXPECT_EQ(table.unit, unit) << table.name;
    EXPECT_LT(offset, table.size) << table.name;
    return bytes.data() + (table.address + offset - unit->vram);
}

std::vector<std::uint8_t> test_ps_exe(const std::vector<std::uint8_t>& image, std::uint32_t load, std::uint32_t size) {
    // Zero-filled, so header fields not set below stay 0; a 100-byte image gives a 2,148-byte
    // file. The size field takes the argument as given, not the image's length.
    std::vector<std::uint8_t> file(2048 + image.size(), 0);
    std::memcpy(file.data(), "PS-X EXE", 8);
    std::memcpy(file.data() + 0x10, &load, 4);  // initial pc: the load address will do
    std::memcpy(file.data() + 0x18, &load, 4);
    std::memcpy(file.data() + 0x1C, &size, 4);
    // An empty vector's data() may be null, which memcpy doesn't allow.
    if (!image.empty()) std::memcpy(file.data() + 2048, image.data(), image.size());
    return file;
}

bool test_write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors that buffering would hide; a file that couldn't
    // be opened gives false too.
    return static_cast<bool>(out.flush());
}
