#pragma once
// The step tables of land effects 16 to 19, filled from their entry order as the decoded world-map
// image would hold them.

namespace wmap_test {

/// Every table of land effect `member` (16 to 19), and the land focus's.
void fill_land_effect_16_19_tables(int member);

}  // namespace wmap_test
