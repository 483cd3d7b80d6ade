/*
 * Checks the text files and pictures that a finished replay left in its output folder, through
 * GoogleTest expectations. The functions share no state and can run in any order, but the replay
 * must have written its files first. Text results are split into fields and gathered in maps keyed
 * by screen, role or state, then held against fixed expectations; pictures are searched pixel by
 * pixel for a window's rim or fill colours. An ASSERT stands where going on would use a missing
 * entry or picture, and it leaves only the function it is in, while an EXPECT reports and carries
 * on.
 */
#include "demo/demo_view_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_picture.h"
#include "demo/demo_run.h"
#include "demo/demo_still.h"
#include "demodisc/demo_field.h"
#include "demodisc/demo_texts.h"
#include "support/test_files.h"

namespace demo_play {

namespace fs = std::filesystem;

// Walks the marks rather than the results, so a still screen that was pictured but has no result
// line fails instead of being passed over.
void expect_still_screens(const fs::path& out, const fs::path& marks) {
    std::map<std::string, std::string> results;
    // Keyed by the first word; when a name comes twice, the later line replaces the earlier one.
    for (const std::string& line : read_lines(out / "still.txt")) results[line.substr(0, line.find(' '))] = line;
    int screens = 0;
    for (const std::string& mark : read_lines(marks)) {
        const std::string name = mark.substr(0, mark.find('@'));
        if (still_screen(name) == nullptr) continue;
        ++screens;
        const auto found = results.find(name);
        ASSERT_NE(found, results.end()) << name << " was not compared";
        std::istringstream fields(found->second);
        std::string shown;
        // A line that ends early leaves its unread counts at -1, which neither check below
        // accepts: "title 8" keeps differing at -1 and fails.
        int frames = -1, differing = -1;
        fields >> shown >> frames >> differing;
        EXPECT_EQ(frames, 8) << found->second;
        EXPECT_EQ(differing, 0) << "a frame before the picture lacks what it shows: " << found->second;
    }
    // Counts marks, not distinct names, and keeps a short or empty marks file from passing with
    // nothing looked at.
    EXPECT_GE(screens, 25) << "still screens looked at";
}

void expect_field_vram_kept(const fs::path& out) {
    // How often a screen was among the holders: the line "menu,ring 0 -" adds one to both menu and
    // ring.
    std::map<std::string, int> met;
    for (const std::string& line : read_lines(out / "vram.txt")) {
        std::istringstream fields(line);
        std::string screens, changed;
        fields >> screens >> changed;
        EXPECT_EQ(changed, "0") << "the room's textures or palettes changed: " << line;
        std::istringstream names(screens);
        for (std::string name; std::getline(names, name, ',');) ++met[name];
    }
    // Indexing adds a zero for a screen that no line named, so it fails here.
    for (const char* screen : {"menu", "ring", "drop-list", "workshop", "crafting", "encyclopedia", "shop"})
        EXPECT_GT(met[screen], 0) << "the field never gave its room back after the " << screen;
}

// Two tables give the expected texts by role: the first must be met in full, the second only has
// to match when its role turns up.
void expect_card_texts(const fs::path& out) {
    using namespace demo_disc::demo_card_text;
    const std::string caution = std::string(k_caution) + "|" + k_caution_2;
    // What every run meets, and what it may meet.
    const std::map<std::string, std::string> always = {
        {"save: title", k_save_title},
        {"save: card labels", std::string(k_card_1) + "|" + k_card_2},
        {"save: checking", std::string(k_checking) + "|" + caution},
        {"save: card error", k_card_error},
        {"save: new save row", k_new_save_label},
        {"save: new save details", std::string(k_new_save_details) + "|" + k_new_save_details_2},
        {"save: new save prompt", k_new_save_prompt},
        {"save: saving", std::string(k_saving) + "|" + caution},
        {"save: saved", k_saved},
        {"save: save row", std::string(k_save_label) + "|" + k_number},
        {"continue: title", k_load_title},
        {"continue: card labels", std::string(k_card_1) + "|" + k_card_2},
        {"continue: checking", std::string(k_checking) + "|" + caution},
        {"continue: card error", k_card_error},
        {"continue: no card", k_no_card},
        {"continue: save row", std::string(k_continue_kind_lead) + k_save_label + "|" + k_number},
        {"continue: load prompt", k_load_prompt},
        {"continue: loading", std::string(k_loading) + "|" + caution},
    };
    const std::map<std::string, std::string> maybe = {
        {"save: failed", std::string(k_save_failed) + "|" + k_failure_2},
    };
    std::map<std::string, std::string> met;
    for (const std::string& line : read_lines(out / "card_texts.txt")) {
        // Roles hold spaces, as in "save: card labels", so a tab ends the role and the rest of the
        // line is its text.
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        met[line.substr(0, tab)] = line.substr(tab + 1);
    }
    for (const auto& [role, texts] : always) {
        const auto found = met.find(role);
        ASSERT_NE(found, met.end()) << "the card screens never showed their " << role;
        EXPECT_EQ(found->second, texts) << role;
    }
    // The other way round: a role met beyond the required ones must be a known optional one, and
    // the first unknown role ends the check.
    for (const auto& [role, texts] : met)
        if (always.count(role) == 0) {
            const auto known = maybe.find(role);
            ASSERT_NE(known, maybe.end()) << role;
            EXPECT_EQ(texts, known->second) << role;
        }
}

// Takes the box round all pixels of the rim's colour as the window's outline, then measures and
// walks it. A pixel of that colour outside the window would stretch the box and fail the size
// checks.
void expect_text_window_framed(const fs::path& out) {
    const KeptPicture picture = read_kept_picture(out / "text_window.bin");
    ASSERT_GT(picture.w, 0) << "no text window picture";
    const int w = picture.w, h = picture.h;
    const auto at = [&picture](int x, int y) { return picture.at(x, y); };
    // The rim's colour: entry 2 of the window palette (the second) of the demo's window picture.
    const std::vector<std::uint8_t> textures = demo_field::window_textures();
    std::uint16_t rim;
    // A palette of 16 two-byte colours takes 32 bytes, so entry 2 of the second starts at byte 32
    // + 4 = 36.
    std::memcpy(&rim, textures.data() + 32 + 2 * 2, 2);
    rim &= 0x7FFF;
    // The edges start inside out so that the first match sets all four; right still at -1
    // afterwards means no match.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) == rim) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(right, 0) << "no window rim in the picture";
    // The demo's windows are 272 x 56 inside; their frames 16 more each way.
    EXPECT_EQ(right - left + 1, 272 + 16);
    // Both end rows count, hence the + 1: a rim from row 100 to row 171 is 72 rows high.
    EXPECT_EQ(bottom - top + 1, 56 + 16);
    // A corner belongs to a row and a column, so a missing corner pixel adds two to gaps; the
    // check only asks for zero.
    int gaps = 0, inside = 0;
    for (int x = left; x <= right; ++x) gaps += (at(x, top) != rim) + (at(x, bottom) != rim);
    for (int y = top; y <= bottom; ++y) gaps += (at(left, y) != rim) + (at(right, y) != rim);
    for (int y = top + 1; y < bottom; ++y)
        for (int x = left + 1; x < right; ++x) inside += at(x, y) == rim;
    EXPECT_EQ(gaps, 0) << "pixels of the window's outline without its rim";
    EXPECT_EQ(inside, 0) << "rim-coloured pixels inside the window";
}

void expect_menu_windows_filled(const fs::path& out) {
    // Menu windows kept in the pictures, as the menu places them (x, y, width, height), on a screen
    // that starts 8 rows down the picture. Their frame pieces are 8 pixels wide, the inside is
    // tiled from 8 pixels in, and the rim runs 2 to 4 pixels in from the outline: from 5 pixels in
    // onwards, up to the pieces' inner edge, the pixels are the inside's own (its two commonest
    // colours), not what lies behind the window.
    constexpr int k_screen_top = 8, k_rim_end = 5, k_piece = 8;
    const struct {
        const char* picture;
        int x, y, w, h;
    } windows[] = {{"menu_equipment_window", 176, 48, 112, 96}, {"menu_compare", 176, 64, 112, 48}};
    for (const auto& win : windows) {
        SCOPED_TRACE(win.picture);
        const KeptPicture p = read_kept_picture(out / (std::string(win.picture) + ".bin"));
        ASSERT_GT(p.w, 0) << "no picture";
        // x1 and y1 lie one past the window: the equipment window spans x 176 to 287 and, with the
        // 8 rows added, y 56 to 151.
        const int x0 = win.x, y0 = win.y + k_screen_top, x1 = x0 + win.w, y1 = y0 + win.h;
        std::map<std::uint16_t, int> inside;
        // Only the tiled inside is counted, 96 x 80 pixels for the equipment window, so the frame
        // cannot sway which colours pass as fill.
        for (int y = y0 + k_piece; y < y1 - k_piece; ++y)
            for (int x = x0 + k_piece; x < x1 - k_piece; ++x) ++inside[p.at(x, y)];
        std::vector<std::pair<int, std::uint16_t>> by_count;
        for (const auto& [colour, n] : inside) by_count.push_back({n, colour});
        // Sorting through reverse iterators puts the largest count first.
        std::sort(by_count.rbegin(), by_count.rend());
        // The fill test reads the first two entries, so an inside of a single colour has to stop
        // here.
        ASSERT_GE(by_count.size(), 2u);
        const auto fill = [&](std::uint16_t c) { return c == by_count[0].second || c == by_count[1].second; };
        int gaps = 0;
        std::string first;
        const auto look = [&](int x, int y) {
            if (fill(p.at(x, y))) return;
            if (gaps++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        };
        // The band between the rim and the inside along each side, its corners included.
        for (int x = x0 + k_rim_end; x < x1 - k_rim_end; ++x)
            for (int d = k_rim_end; d < k_piece; ++d) look(x, y0 + d), look(x, y1 - 1 - d);
        // For the equipment window these are columns 181 to 183 and 280 to 282. Both passes cover
        // the corners, so a bad corner pixel counts twice.
        for (int y = y0 + k_rim_end; y < y1 - k_rim_end; ++y)
            for (int d = k_rim_end; d < k_piece; ++d) look(x0 + d, y), look(x1 - 1 - d, y);
        EXPECT_EQ(gaps, 0) << "pixels between the rim and the inside that are not the window's fill, the first at " << first;
    }
}

// Takes the "listed" state as the measure and holds the other three against it.
void expect_continue_bands_alike(const fs::path& out) {
    std::map<std::string, std::string> bands;
    std::string all;
    for (const std::string& line : read_lines(out / "continue_bands.txt")) all += line + "\n";
    SCOPED_TRACE("continue_bands.txt:\n" + all);
    for (const std::string& line : read_lines(out / "continue_bands.txt")) {
        std::istringstream fields(line);
        std::string state, frames, pictures;
        // Fields are split at tabs because state names such as "card error" hold spaces.
        std::getline(fields, state, '\t');
        std::getline(fields, frames, '\t');
        std::getline(fields, pictures);
        EXPECT_GT(std::stoul(frames), 0u) << line;
        bands[state] = pictures;
    }
    const auto listed = bands.find("listed");
    ASSERT_NE(listed, bands.end()) << "the continue screen never listed a save";
    // A comma would part several pictures, so without one there is a single picture, and the
    // equality below carries that over to the other states.
    EXPECT_EQ(listed->second.find(','), std::string::npos) << "the bands changed while a save was listed";
    for (const char* state : {"checking", "card error", "no card"}) {
        const auto found = bands.find(state);
        ASSERT_NE(found, bands.end()) << "the continue screen was never in its " << state << " state";
        EXPECT_EQ(found->second, listed->second) << "the margin bands in the " << state << " state";
    }
}

}  // namespace demo_play
