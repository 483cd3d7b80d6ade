#pragma once
// The demo disc's shop: the SHOP image (resource 7) with its text archive (item descriptions,
// item names, equipment type names, spell names) and the prices it pays for stackable items.
#include <cstdint>
#include <vector>

namespace demo_disc {

/// What the shop pays for one of stackable kind `kind`.
int demo_sell_price(int kind);
/// The SHOP image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> demo_shop_image(void);

}  // namespace demo_disc
