#pragma once
// The step tables of land effects 24 to 27, 30 and 31, filled from their entry order as the decoded
// world-map image would hold them.

namespace wmap_test {

/// Every table of land effect `member` (24 to 27, 30 and 31), and the land focus's.
void fill_land_effect_24_31_tables(int member);

}  // namespace wmap_test
