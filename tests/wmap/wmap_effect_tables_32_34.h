#pragma once
#include <cstdint>
// The step tables of land effects 32 and 33, the land events 00_a, 00_b and 17 and special effect
// 34, filled from their entry order as the decoded world-map image would hold them.

namespace wmap_test {

/// Every table of land effect 32, and the land focus's.
void fill_land_effect_32_tables(void);
/// Every table of land effect 33.
void fill_land_effect_33_tables(void);

/// Every table of land event 00_a, and the land focus's.
void fill_land_event_00_a_tables(void);

/// Every table of land event 00_b, and the land focus's.
void fill_land_event_00_b_tables(void);

/// Every table of land event 17, and the land focus's.
void fill_land_event_17_tables(void);

/// Every table of special effect 34.
void fill_special_effect_34_tables(void);

/// The story events' images 4613 to 4651 on the test disc: each a one-colour TIM of one pixel at
/// x = resource - 4600, y 0, so each upload names its resource.
void put_event_images(void);

}  // namespace wmap_test
