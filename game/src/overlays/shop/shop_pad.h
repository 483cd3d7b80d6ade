#pragma once
// The bits of the field's pad word that the shop reads.
#include <cstdint>

namespace shop_pad {
constexpr std::uint32_t l1 = 0x4, r1 = 0x8, confirm = 0x220, cancel = 0x40, up = 0x1000, right = 0x2000,
                        down = 0x4000, left = 0x8000, any_direction = 0xF000;
}  // namespace shop_pad
