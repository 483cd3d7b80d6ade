// The menu's layout and hit list, laid out without a GPU: scale and band, the order of hits, the
// scroll that keeps the focused row in view, the notices and binding names cut to their box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu_frame.h"
#include "ui/notices.h"

namespace {

using sov::settings::Hit;
using sov::settings::Menu;
using sov::settings::MenuCategory;
using sov::settings::testing::MenuFrame;

// The scale is the smaller of width / 1120 and height / 720, held between 0.55 and 4. For example
// 500x300 gives 0.42 and is raised to 0.55, 9000x6000 gives 8.0 and is cut to 4, and 2240x720
// gives 1 because the height decides.
TEST(MenuLayout, ScaleFollowsTheSmallerRatioWithinItsLimits) {
    const struct {
        float w, h, scale;
    } cases[] = {
        {1120, 720, 1}, {2240, 1440, 2}, {616, 396, 0.55f}, {500, 300, 0.55f}, {4480, 2880, 4}, {9000, 6000, 4},
        {2240, 720, 1}, {1120, 1440, 1},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Menu::layout_for(ImVec2(c.w, c.h)).scale, c.scale) << c.w << "x" << c.h;

    // At scale 1 the side margins are 41, so the content is 1079 - 41 = 1038 wide. The rows begin
    // after 26 percent of that plus a gap of 38, at about 348.9.
    const Menu::Layout base = Menu::layout_for(ImVec2(1120, 720));
    EXPECT_FLOAT_EQ(base.left, 41);
    EXPECT_FLOAT_EQ(base.right, 1079);
    EXPECT_FLOAT_EQ(base.header_bottom, 95);
    EXPECT_FLOAT_EQ(base.footer_top, 654);
    EXPECT_FLOAT_EQ(base.rows_left, 41 + 0.26f * 1038 + 38);

    // The height keeps the scale at 1, so the band is 1280 wide and (3000 - 1280) / 2 = 860 is
    // left over on either side.
    const Menu::Layout wide = Menu::layout_for(ImVec2(3000, 720));
    EXPECT_FLOAT_EQ(wide.left, 860 + 41) << "a 1280-wide band centred";
    EXPECT_FLOAT_EQ(wide.right, 860 + 1280 - 41);
    const Menu::Layout tall = Menu::layout_for(ImVec2(1120, 3000));
    EXPECT_FLOAT_EQ(tall.left, 41) << "a tall window uses its full width";
    EXPECT_FLOAT_EQ(tall.right, 1079);
}

TEST(MenuLayout, TextIsNeverDrawnUnder10AndAHalfPixels) {
    MenuFrame f;
    // text_px() uses the scale of the latest frame, so a frame has to be laid out first. This size
    // gives the lowest scale, 0.55: 12.75 would shrink to about 7 and is raised to 10.5, while 37
    // becomes 20.35 and stays above the limit.
    f.frame(500, 300);
    EXPECT_FLOAT_EQ(f.menu.text_px(12.75f), 10.5f);
    EXPECT_FLOAT_EQ(f.menu.text_px(37), 37 * 0.55f);
    f.frame(2240, 1440);
    EXPECT_FLOAT_EQ(f.menu.text_px(12.75f), 25.5f);
}

// Writes each hit as a letter and its index, such as "M0 ". The letter is picked by the numeric
// value of Hit::Kind, so the string must follow the enum's order: Category, Row, Meter,
// KeepPlaying, Quit.
std::string kinds(const std::vector<Hit>& hits) {
    std::string text;
    for (const Hit& h : hits) text += "CRMKQ"[static_cast<int>(h.kind)] + std::to_string(h.index) + " ";
    return text;
}

TEST(MenuHits, RecordedInDrawingOrderWithEachMeterBeforeItsRow) {
    MenuFrame f;
    f.menu.model().point(MenuCategory::Audio, 0);
    f.frame(1120, 720);
    const std::string categories = "C0 C1 C2 C3 C4 C5 C6 C7 ";
    EXPECT_EQ(kinds(f.menu.hits()).substr(0, categories.size()), categories);
    // Twelve characters are four entries of three. Row 1 is a mute switch and has no meter hit, so
    // M2 follows R1 directly.
    EXPECT_EQ(kinds(f.menu.hits()).substr(categories.size(), 12), "M0 R0 R1 M2 ");
    // Indexes 0 to 7 are the categories, so the first meter is at 8 and its row at 9. A click on
    // the bar lies inside both boxes, which is why their order in the list matters.
    const Hit& meter = f.menu.hits()[8];
    const Hit& row = f.menu.hits()[9];
    EXPECT_GT(meter.min.x, row.min.x);
    EXPECT_LT(meter.max.x, row.max.x) << "the meter's hit lies over its row";

    f.backend.confirming = true;
    f.frame(1120, 720);
    EXPECT_EQ(kinds(f.menu.hits()), "Q0 K0 ") << "only the confirmation's buttons";
    // Quit is recorded first although it stands to the right of Keep playing, 12 units away at
    // scale 1.
    const Hit& keep = f.menu.hits()[1];
    const Hit& quit = f.menu.hits()[0];
    EXPECT_NEAR(quit.min.x - keep.max.x, 12, 0.01f);
}

// Returns -1 when the row has no hit. The tests read a negative result as "not on screen", which
// works as long as recorded rows have a top of 0 or more.
float row_top(const std::vector<Hit>& hits, int index) {
    for (const Hit& h : hits)
        if (h.kind == Hit::Kind::Row && h.index == index) return h.min.y;
    return -1;
}

TEST(MenuHits, ALongCategoryScrollsTheFocusedRowFullyIntoView) {
    MenuFrame f;
    for (int i = 0; i < 30; ++i) f.backend.toggles.push_back({"mod" + std::to_string(i), "Mod " + std::to_string(i), "", i % 2 == 0});
    f.menu.model().point(MenuCategory::Mods, 0);
    f.frame(1120, 720);
    const Menu::Layout l = f.menu.layout();
    // The lower edge of the visible rows, 654 - 10 = 644 at this size.
    const float v = l.footer_top - 10;
    EXPECT_LT(row_top(f.menu.hits(), 29), 0) << "rows below the panel record no hit";

    // Taken from the model rather than assumed to be 29, since the category may hold rows besides
    // the toggles.
    const int last = f.menu.model().row_count() - 1;
    f.menu.model().point(MenuCategory::Mods, last);
    f.frame(1120, 720);
    // Points into the menu's hit list, so it must be used before the next frame records a new one.
    const Hit* focused = nullptr;
    for (const Hit& h : f.menu.hits())
        if (h.kind == Hit::Kind::Row && h.index == last) focused = &h;
    ASSERT_NE(focused, nullptr);
    EXPECT_NEAR(focused->max.y, v, 0.5f) << "scrolled just enough";
    EXPECT_LT(row_top(f.menu.hits(), 0), 0) << "the first row scrolled away";

    // Scrolling back up has to stop with the focused row just below the header: its top must lie
    // between 95 + 20 = 115 and 95 + 80 = 175.
    f.menu.model().point(MenuCategory::Mods, 1);
    f.frame(1120, 720);
    EXPECT_GE(row_top(f.menu.hits(), 1), l.header_bottom + 20) << "back up: row 1 at the top";
    EXPECT_LT(row_top(f.menu.hits(), 1), l.header_bottom + 80);
}

TEST(MenuHits, ControlsNeverScrolls) {
    MenuFrame f;
    // The last row is focused at the smallest scale, where a scrolling category would be the most
    // likely to move.
    f.menu.model().point(MenuCategory::Controls, 17);
    f.frame(616, 396);
    // Copied, because the next frame replaces the list it is compared with.
    const std::vector<Hit> before = f.menu.hits();
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.y = -3;
    f.menu.translate(e);
    f.frame(616, 396);
    ASSERT_EQ(f.menu.hits().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.menu.hits()[i].min.y, before[i].min.y) << i;
    EXPECT_NE(row_top(f.menu.hits(), 16), -1) << "the binding grid records a hit per cell";
}

TEST(MenuNotices, NewestThreeEachFor12SecondsFromFirstDrawn) {
    MenuFrame f;
    // Six notices are posted in all, counting the one below, and the three newest are m3, m4 and
    // late. The older ones don't move up when those run out: at 13000 "new" is shown alone.
    for (int i = 0; i < 5; ++i) sov_native_notice_post(SOV_NOTICE_MOD_REFUSED, ("m" + std::to_string(i)).c_str(), "bad");
    sov_native_notice_post(SOV_NOTICE_MOD_STOPPED, "late", "error in hook");
    // The argument is the time in milliseconds. This first call starts the 12 seconds for the
    // notices it returns, which therefore show at 12999 and are gone at 13000.
    const std::vector<std::string> first = f.menu.visible_notices(1000);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "The mod m3 wasn't loaded: bad.");
    EXPECT_EQ(first[2], "The mod late stopped, and the game carries on without it: error in hook.");
    EXPECT_EQ(f.menu.visible_notices(12999).size(), 3u);
    // Posting starts no timer. This notice is first returned at 13000, so it still shows at 24999
    // and is gone by 25001.
    sov_native_notice_post(SOV_NOTICE_MOD_REFUSED, "new", "x");
    const std::vector<std::string> later = f.menu.visible_notices(13000);
    ASSERT_EQ(later.size(), 1u) << "the old ones are over; the new one starts now";
    EXPECT_EQ(later[0], "The mod new wasn't loaded: x.");
    EXPECT_EQ(f.menu.visible_notices(24999).size(), 1u);
    EXPECT_TRUE(f.menu.visible_notices(25001).empty());

    f.frame(1120, 720, false, later);
    EXPECT_TRUE(f.menu.hits().empty()) << "the closed menu records no hits";
    // Something was drawn although no hits were recorded: notices appear over the game without
    // being clickable.
    EXPECT_GT(ImGui::GetBackgroundDrawList()->VtxBuffer.Size, 0);
}

TEST(MenuBindingNames, CutByWholeCharactersUntilTheyFit) {
    // Ten pixels per character, whatever its byte count.
    const auto measure = [](const std::string& t) {
        float n = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them counts one character for
        // each lead byte.
        for (unsigned char c : t) n += (c & 0xC0) != 0x80 ? 10.0f : 0.0f;
        return n;
    };
    // 45 pixels hold four characters of ten, hence "Back". At least one character is kept even
    // when it doesn't fit, as with width 1, and a character of several bytes is kept or dropped
    // whole. An empty name stays empty.
    const struct {
        const char* name;
        float width;
        const char* shown;
    } cases[] = {
        {"Backspace", 90, "Backspace"},
        {"Backspace", 45, "Back"},
        {"Backspace", 1, "B"},
        {"\xE5\xB7\xA6\xE3\x82\xB9\xE3\x83\x86\xE3\x82\xA3\xE3\x83\x83\xE3\x82\xAF", 25, "\xE5\xB7\xA6\xE3\x82\xB9"},
        {"\xE5\xB7\xA6\xE3\x82\xB9", 5, "\xE5\xB7\xA6"},
        {"A\xC3\xA9", 15, "A"},
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sov::settings::fit_text(c.name, c.width, measure), c.shown) << c.name;
}

}  // namespace
