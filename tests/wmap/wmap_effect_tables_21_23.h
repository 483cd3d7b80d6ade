#pragma once
// The step tables of land effects 21 to 23, filled from their entry order as the decoded world-map
// image would hold them.

namespace wmap_test {

/// Every table of land effect `member` (21 to 23), and the land focus's.
void fill_land_effect_21_23_tables(int member);

}  // namespace wmap_test
