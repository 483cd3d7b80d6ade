#pragma once
// A small extracted-disc folder made for one test, with a small resource table in place of the
// built-in one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_disc.h"

namespace cd_test {

/// Resources of the small table: 2 "BIN/FIELD.BIN", 100 to 131 "DATA/Rnnn.DAT", 1548 and 1549
/// "ANA/MAPINFO/S0.IMG" and "S1.IMG", 5000 "EMPTY.DAT", 5001 "MISSING.DAT", 5002 with no path.
extern const SovNativeCdResourcePath* const kTablePtr;
extern const std::size_t kTableCount;

std::vector<uint8_t> pattern(std::size_t size, uint32_t seed);

class DiscTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes a file below the disc root, making its folders.
    void write(const std::string& relative, const std::vector<uint8_t>& bytes);
    std::filesystem::path root;
};

}  // namespace cd_test
