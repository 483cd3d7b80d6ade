#pragma once
// The step tables of land effects 07 to 10, filled from their entry order.

namespace wmap_test {

/// Every table of land effect `member` (7 to 10), and the land focus's.
void fill_land_effect_07_10_tables(int member);

}  // namespace wmap_test
