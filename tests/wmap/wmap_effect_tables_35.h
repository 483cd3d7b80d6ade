#pragma once
// The step tables of special effect 35, filled in their entry order.

namespace wmap_test {

void fill_effect_35_tables(void);

}  // namespace wmap_test
