#pragma once
// The step tables of land effects 11, 12, 13 and 15, filled from their entry order as the decoded
// world-map image would hold them.

namespace wmap_test {

/// Every table of land effect `member` (11, 12, 13 or 15), and the land focus's.
void fill_land_effect_11_15_tables(int member);

}  // namespace wmap_test
