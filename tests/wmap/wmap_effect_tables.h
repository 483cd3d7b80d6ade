#pragma once
// The land effects' step tables and the land focus's, filled from their entry order as the decoded
// world-map image would hold them.

namespace wmap_test {

/// The land focus's table.
void fill_land_focus_tables(void);
/// Every table of land effect `member` (0 to 5), and the land focus's.
void fill_land_effect_tables(int member);
inline void fill_land_effect_00_tables(void) { fill_land_effect_tables(0); }

}  // namespace wmap_test
