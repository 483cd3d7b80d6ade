// A recording stand-in of the special travel, which the travel button starts.
#include <string>

#include "overlays/wmap/wmap_party_travel.h"
#include "wmap_test_support.h"

std::int32_t wmap_run_special_travel(std::int32_t reset) {
    wmap_test::note("special travel " + std::to_string(reset));
    return 1;
}
