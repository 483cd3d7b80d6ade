#pragma once
// The step tables of land effects 32 and 33, the land events 00_a, 00_b and 17 and special effect
// 34, filled from their entry order as the decoded world-map image would hold them.

namespace wmap_test {

/// Every table of land effect 32, and the land focus's.
void fill_land_effect_32_tables(void);
/// Every table of land effect 33.
void fill_land_effect_33_tables(void);

}  // namespace wmap_test
