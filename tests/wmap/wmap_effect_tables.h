#pragma once
// Land effect 00's step tables and the land focus's, filled from their entry order as the decoded
// world-map image would hold them.

namespace wmap_test {

void fill_land_effect_00_tables(void);

}  // namespace wmap_test
