#pragma once
// The fixture TITLE image the title tests and the title test disc share.
#include <cstdint>
#include <vector>

#include "support/unit_image.h"

namespace title_test {

/// Appends `v` little-endian.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v);
void put32(std::vector<std::uint8_t>& out, std::uint32_t v);
/// Appends a TIM block (length, x, y, width in halfwords, height) holding `words`, `w` a row.
void put_tim_block(std::vector<std::uint8_t>& out, int x, int y, int w, const std::vector<std::uint16_t>& words);

/// The fixture TITLE image: two small pictures, the hero screen's layout and templates.
TestUnitImage title_image(void);

}  // namespace title_test
