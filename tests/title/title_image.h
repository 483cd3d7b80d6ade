#pragma once
// The fixture TITLE image the title tests and the title test disc share.
#include <cstdint>
#include <vector>

#include "support/unit_image.h"

namespace title_test {

/// Appends `v` little-endian.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v);
void put32(std::vector<std::uint8_t>& out, std::uint32_t v);

/// The fixture TITLE image: two small pictures, the hero screen's layout and templates.
TestUnitImage title_image(void);

}  // namespace title_test
