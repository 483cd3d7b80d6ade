#pragma once
// Step tables of the world map's own event scripts, as a disc fills them.

namespace wmap_test {

void fill_event_tables(void);

}  // namespace wmap_test
