#pragma once
// A fixture for the item rules on the real field code: a cleared saved game, battle context and
// runtime, a scene records section built from typed resources, seeded random numbers and the
// item generation steps recorded in a log.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "overlays/field/records/saved_game_layout.h"

namespace item_fixture {
/// The item generation steps and item scripts in the order they ran.
std::vector<std::string>& steps(void);
}  // namespace item_fixture

class FieldItemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static SavedGameLayout& game(void);
    /// Lays out the scene's records section with these resources (each led by its u16 kind).
    void set_resources(const std::map<int, std::vector<std::uint8_t>>& resources);
    /// The diagnostic recorded last: status, code and the two arguments.
    static std::vector<std::int32_t> diagnostic(void);

private:
    std::vector<std::uint8_t> section_;
};

/// A present item of `category`, `item_type` and `material`.
FieldItemRecord item_of(std::uint32_t category, std::uint32_t item_type, std::uint32_t material = 0);
/// Little-endian helpers for building resources.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
