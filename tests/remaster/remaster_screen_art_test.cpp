// The shared screen-art parts: clipping an art rectangle to a primitive, widening into the side
// art only at an edge inside the clip, HD rounding, and chained placements.
#include <string>

#include "remaster/remaster_screen_art.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_fixtures.h"

namespace {

using namespace ui_test;

constexpr const char* kFile = "system/image/title/title.psb.m";
constexpr int kScreen[4] = {0, 0, 320, 224};
// The same area as kScreen in HD pixels, at 4.5 per unit both ways: 1440 / 320 and 1008 / 224.
constexpr int kHd[4] = {240, 36, 1440, 1008};

TEST(ScreenArtPart, ClipsWidensAndRounds) {
    const struct {
        const char* name;
        int wide, x, y, rect[4];
        // The expected areas come from rounding edges, not widths. For the left edge case, 240 -
        // 53 * 4.5 = 1.5 becomes 2 and 240 + 47 * 4.5 = 451.5 becomes 452, so the width is 450. On
        // the right, x = 380 is first cut to 320 + 53 = 373, whose edge 1918.5 becomes 1919.
        int result, area[4], xy[8];
    } cases[] = {
        {"whole screen", 0, 0, 0, {0, 0, 320, 224}, 1, {240, 36, 1440, 1008}, {0, 0, 320, 0, 0, 224, 320, 224}},
        {"outside the 4:3 area", 1, 0, 0, {-53, 0, 40, 224}, 0, {}, {}},
        {"left edge widened", 1, 0, 0, {-53, 0, 100, 224}, 1,
         {240 - 238, 36, 212 + 238, 1008}, {-53, 0, 47, 0, -53, 224, 47, 224}},
        {"middle not widened", 1, 0, 0, {100, 20, 50, 30}, 1, {690, 126, 225, 135}, {100, 20, 150, 20, 100, 50, 150, 50}},
        {"right edge widened", 1, 0, 0, {300, 0, 80, 224}, 1, {1590, 36, 90 + 239, 1008},
         {300, 0, 373, 0, 300, 224, 373, 224}},
        {"origin moves the art", 0, 10, 5, {0, 0, 20, 20}, 1, {240, 36, 45, 68}, {10, 5, 20, 5, 10, 20, 20, 20}},
        {"empty clip", 0, 0, 0, {50, 50, 0, 10}, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SovRemasterPart part{};
        ASSERT_EQ(art_part(kFile, "background", kScreen, kHd, c.wide, c.x, c.y, c.rect, 53, &part), c.result) << c.name;
        if (c.result == 0) continue;
        EXPECT_STREQ(part.label, "background");
        EXPECT_EQ(std::vector<int>(part.area, part.area + 4), std::vector<int>(c.area, c.area + 4)) << c.name;
        EXPECT_EQ(std::vector<int>(part.xy, part.xy + 8), std::vector<int>(c.xy, c.xy + 8)) << c.name;
    }
}

class ScreenArtPlaceTest : public UiTest {};

TEST_F(ScreenArtPlaceTest, PartsAreChainedAndAFailureGivesNoSlot) {
    add_file(kFile, picture_file({{"a", 8, 8, {whole_tile(8, 8, 1)}}}));
    SovRemasterPart parts[2] = {};
    for (SovRemasterPart& p : parts) std::snprintf(p.file, sizeof p.file, "%s", kFile);
    std::snprintf(parts[0].label, sizeof parts[0].label, "a");
    std::snprintf(parts[1].label, sizeof parts[1].label, "a");
    // Both parts use the same picture; the second takes only a 4 x 4 piece of it.
    parts[1].area[2] = parts[1].area[3] = 4;
    EXPECT_EQ(place_parts(parts, 2), 0);
    EXPECT_EQ(place_parts(parts, 0), -1);
    // The first part could still be placed, but one missing picture refuses the whole chain, so a
    // caller never gets a slot for half of it.
    std::snprintf(parts[1].label, sizeof parts[1].label, "missing");
    EXPECT_EQ(place_parts(parts, 2), -1);
}

}  // namespace
