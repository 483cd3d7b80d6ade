// What the item-exchange and partner-hero screens show of the save under the cursor: the details
// window (portraits, play time, name and the third line), the HD list's row note, the window frames
// with and without the HD card art, and the image buffers the card work reads into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "card_transfer_fixtures.h"
#include "common/card_menu.h"
#include "main/main_globals.h"
#include "overlays/addhero/addhero.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/niki/niki.h"

namespace {

const std::string k_own = "BASLUS-0472901-1";
const std::string k_empty = "BASLUS-0472902-2";
const std::string k_partner = "BASLUS-0472903-3";

constexpr std::size_t k_game = 384;
constexpr std::uint32_t k_play_time = 2 * 216000 + 5 * 3600 + 59;  // 2:05

void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A partner save with portraits 5 and 80 (the second place empty), land 7 and golem palette 3.
Bytes portrait_save(std::uint16_t game, int pending) {
    Bytes file = transfer_save(game, 5, pending);
    put32(file, k_game + offsetof(SavedGameLayout, spawn), 5u << 25);
    put32(file, k_game + offsetof(SavedGameLayout, location), 80u << 25 | 127u << 18 | 7u);
    file[k_game + offsetof(SavedGameLayout, icon_palette)] = 3;
    put32(file, k_game + offsetof(SavedGameLayout, play_time), k_play_time);
    std::memcpy(file.data() + k_game, "PARTNER", 8);
    reseal(file);
    return file;
}

// Portrait k's palette 4 bytes before its offset, then its 48 x 48 image; every portrait the same.
Bytes portrait_table() {
    Bytes table(4 * 100 + 32 + 1152);
    for (int k = 0; k < 100; ++k) {
        const std::int32_t offset = 4 * 100 + 4;
        std::memcpy(table.data() + 4 * k, &offset, 4);
    }
    return table;
}

class TransferDetailsTest : public CardTransferTest {
protected:
    void use(bool niki) {
        step_ = niki ? niki_update_frame : addhero_state_step;
        screen_ = niki ? niki_screen : addhero_screen;
    }
    // Lists `files` in slot 0 and enters screen `id` in mode 0 with the fixture's portraits and lands.
    void list(std::uint32_t id, const std::vector<std::pair<std::string, Bytes>>& files) {
        root_.emplace();
        for (const auto& [name, bytes] : files) root_->put(0, name, bytes);
        use(id == 19);
        enter(id, 0);
        screen_().icon_offsets = icons_.data();
        screen_().icon_offsets_size = icons_.size();
        screen_().location_names = {lands_.data(), lands_.size()};
        screen_().field_ui_texts = {ui_.data(), ui_.size()};
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    }
    // The details window of the header under the cursor, drawn alone.
    std::vector<std::string> details(bool niki) {
        card_fakes::recorder().calls.clear();
        auto* ot = reinterpret_cast<u_long*>(render_->ordering_table);
        if (niki)
            niki_draw_selected_entry_details(ot, render_->primitive_arena, 0, 0);
        else
            addhero_draw_selected_entry_details(ot, render_->primitive_arena, 0, 0);
        return card_fakes::recorder().calls;
    }
    static bool has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    static std::string note(int row) {
        const std::uint8_t* text = niki_row_note(row);
        return text ? reinterpret_cast<const char*>(text) : "none";
    }

    std::optional<TestCardRoot> root_;
    Bytes icons_ = portrait_table();
    Bytes lands_ = make_text_table('L');
    Bytes ui_ = make_text_table('U');
};

TEST_F(TransferDetailsTest, AnAcceptedSaveShowsPortraitsPlayTimeNameAndLand) {
    list(19, {{k_partner, portrait_save(0x2222, 2)}});
    const auto calls = details(true);
    // Portrait 5 in place 0 with its own palette; the golem portrait 80 in place 1 with palette 3.
    EXPECT_TRUE(has(calls, "upload 0 498 16 1"));
    EXPECT_TRUE(has(calls, "upload 320 208 12 48"));
    EXPECT_TRUE(has(calls, "golem palette 3"));
    EXPECT_TRUE(has(calls, "upload 16 498 16 1"));
    EXPECT_TRUE(has(calls, "upload 332 208 12 48"));
    EXPECT_FALSE(has(calls, "upload 32 498 16 1"));  // the empty place draws nothing
    for (const char* call : {"number 2 4 112 0", "text 4 111 0 0 U25", "number 0 4 125 0", "number 5 4 133 0",
                             "text 4 84 16 0 PARTNER", "text 4 84 32 0 L7"})
        EXPECT_TRUE(has(calls, call)) << call;
}

// The running tag decides: 255 takes every save, any other only saves of that very tag (a save of
// tag 255 too is refused, unlike the continue screen).
TEST_F(TransferDetailsTest, TheRunningTagDecidesWhichSavesAreShown) {
    list(19, {{k_partner, portrait_save(0x2222, 2)}});
    const struct {
        std::uint32_t running;
        std::uint8_t save;
        bool shown;
    } cases[] = {{7, 7, true}, {255, 3, true}, {255, 255, true}, {7, 255, false}, {7, 3, false}};
    for (const auto& c : cases) {
        g_save_compatibility_tag = c.running;
        g_niki_entry_file[k_at_tag] = c.save;
        const auto calls = details(true);
        EXPECT_EQ(has(calls, "text 4 0 0 0 C42"), !c.shown) << c.running << " " << int(c.save);
        EXPECT_EQ(has(calls, "text 4 84 32 0 L7"), c.shown) << c.running << " " << int(c.save);
        EXPECT_EQ(note(0) == "C42", !c.shown) << c.running << " " << int(c.save);
    }
}

// The partner hero shows the land of every other game's save; only the running game's own are noted.
TEST_F(TransferDetailsTest, ThePartnerHeroNeedsNoPendingItems) {
    list(20, {{k_own, portrait_save(0x1111, 0)}, {k_partner, portrait_save(0x2222, 0)}});
    select_row(0);
    EXPECT_TRUE(has(details(false), "text 4 84 32 0 C40"));
    select_row(1);
    const auto calls = details(false);
    EXPECT_TRUE(has(calls, "text 4 84 32 0 L7"));
    EXPECT_TRUE(has(calls, "number 2 4 112 0"));
}

TEST_F(TransferDetailsTest, TheRowNoteMarksOnlyTheRowUnderTheCursor) {
    list(19, {{k_own, portrait_save(0x1111, 1)}, {k_empty, portrait_save(0x3333, 0)},
              {k_partner, portrait_save(0x2222, 2)}});
    select_row(0);
    EXPECT_EQ(note(0), "C40");  // the running game's own save
    EXPECT_EQ(note(1), "none");
    select_row(1);
    EXPECT_EQ(note(1), "C39");  // nothing pending
    EXPECT_EQ(note(0), "none");
    select_row(2);
    EXPECT_EQ(note(2), "none");  // one to collect
    CardKit& kit = niki_screen().kit;
    select_row(0);
    kit.entry_scan_active = 1;
    EXPECT_EQ(note(0), "none");
    kit.entry_scan_active = 0;
    kit.selection_status = CARD_SELECTION_READING_HEADER;
    EXPECT_EQ(note(0), "none");
    kit.selection_status = CARD_SELECTION_HEADER_READ;
    EXPECT_EQ(note(0), "C40");

    // The HD list draws it in the notes column of the cursor's place.
    card_fakes::recorder().cards_on = 1;
    card_fakes::recorder().calls.clear();
    press(0);
    EXPECT_EQ(card_fakes::count("hd text 140 66 0 0 C40"), 1);
}

TEST_F(TransferDetailsTest, WindowFramesAreTheFieldsUnlessTheHdListShows) {
    list(19, {{k_partner, portrait_save(0x2222, 2)}});
    card_fakes::recorder().calls.clear();
    press(0);
    EXPECT_EQ(card_fakes::count("frame 28 50 264 88 0"), 1);  // the list window
    EXPECT_EQ(card_fakes::count("frame 30 142 260 52 0"), 1);  // the details

    card_fakes::recorder().cards_on = 1;
    press(CARD_PAD_CONFIRM);
    ASSERT_LT(run_until(0, [&] { return prompt_open(); }), 80);
    card_fakes::recorder().calls.clear();
    press(0);
    EXPECT_TRUE(card_fakes::calls_starting("frame ").empty());
    // Only the prompt (element 0) gets the HD window art, twice.
    EXPECT_EQ(card_fakes::count("hd picture 6 16 97 288 30"), 2);
    EXPECT_EQ(card_fakes::calls_starting("hd picture 6 ").size(), 2u);
}

// The card work reads into the image's own buffers.
TEST_F(TransferDetailsTest, TheCardWorkUsesTheImagesBuffers) {
    const struct {
        std::uint32_t id;
        const std::uint8_t* header;
        const std::uint8_t* save;
    } screens[] = {{19, g_niki_entry_file, g_niki_save_blob.bytes},
                   {20, g_addhero_entry_file, reinterpret_cast<const std::uint8_t*>(&g_addhero_save_file)}};
    for (const auto& c : screens) {
        const Bytes other = portrait_save(0x2222, 2);
        list(c.id, {{k_partner, other}});
        EXPECT_TRUE(std::equal(other.begin(), other.begin() + 640, c.header)) << c.id;
        press(CARD_PAD_CONFIRM);
        ASSERT_LT(run_until(0, [&] { return prompt_open(); }), 80);
        press(CARD_PAD_LEFT);
        EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
        EXPECT_TRUE(std::equal(other.begin(), other.end(), c.save)) << c.id;
    }
}

}  // namespace
