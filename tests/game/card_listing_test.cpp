// The card kit's listing: parsing, ordering and ranking on fixture rows, and scanning, the full-card
// test, placeholders and the commit through temporary card folders and the real card layer.
#include "common/card_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "card/card_host.h"
#include "overlays/secondary_entries.h"
#include "support/test_files.h"

namespace {

// Synthetic name constants of the sizes the field image gives them.
const std::uint8_t k_save_prefix[16] = "BASLUS-04729";
const std::uint8_t k_pocket_prefix[16] = "BAPOCKET0001";
const std::uint8_t k_new_save[12] = "NEWSAVE_";
const std::uint8_t k_save_dummy[20] = "BASLUS-04729TMP";
const std::uint8_t k_pocket_dummy[20] = "BAPOCKET0001TMP";
const std::uint8_t k_read_header_steps[4] = {1, 2, 3, 4};

// Names passed to the kit's hook. It is a global because the hook's lambda captures nothing; the
// folder fixture empties it before each test.
std::vector<std::string> g_offered;

CardKit make_kit() {
    CardKit kit{};
    kit.names = {k_save_prefix, k_pocket_prefix, k_new_save, k_save_dummy, k_pocket_dummy};
    kit.steps_read_selected_header = k_read_header_steps;
    kit.listed_file_hook = [](const char* name) { g_offered.emplace_back(name); };
    return kit;
}

// Fills the current slot's rows and makes entry_state their count. Rows past that count keep
// whatever an earlier call left in them.
void set_rows(CardKit& kit, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        DIRENTRY& e = kit.entries[kit.slot][i];
        e = {};
        // A 20-character name fills the field and leaves no NUL, so row_names reads names with a
        // length limit of 20 instead of relying on a terminator.
        std::strncpy(e.name, names[i].c_str(), sizeof e.name);
        e.size = 16384;
    }
    kit.entry_state = static_cast<std::int32_t>(names.size());
}

std::vector<std::string> row_names(const CardKit& kit) {
    std::vector<std::string> out;
    for (int i = 0; i < kit.entry_state; ++i)
        out.emplace_back(kit.entries[kit.slot][i].name, strnlen(kit.entries[kit.slot][i].name, 20));
    return out;
}

TEST(CardListingTest, RowsParseIntoSerialAndNumber) {
    CardKit kit = make_kit();
    set_rows(kit, {"BASLUS-047291F-3", "BASLUS-04729123456-3", "BESLES-99999ABC", "BASLUS-04729"});
    EXPECT_EQ(parse_entry_fields(kit), 3);
    EXPECT_EQ(kit.entry_fields[0][0], 0x1F);
    EXPECT_EQ(kit.entry_suffix_values[0], 3);
    // The serial is read as hexadecimal and stops after five digits: of 123456 the 6 is dropped,
    // and the 3 behind the dash is still found.
    EXPECT_EQ(kit.entry_fields[0][1], 0x12345) << "a 20-character name without a NUL";
    EXPECT_EQ(kit.entry_suffix_values[1], 3);
    EXPECT_EQ(kit.entry_fields[0][2], -1);
    EXPECT_EQ(kit.entry_suffix_values[2], 0);
    EXPECT_EQ(kit.entry_fields[0][3], 0) << "the bare prefix: serial 0, no number";
    EXPECT_EQ(kit.entry_suffix_values[3], 0);
}

TEST(CardListingTest, RanksFollowSerialsAndEqualSerialsRankByListingOrder) {
    CardKit kit = make_kit();
    // Serials 5, 3, 5 rank 2, 1, 3: the smallest comes first and the tie goes by row. Three ranks
    // given leave rank_count at 4, and the limit is the largest serial plus one, 6.
    set_rows(kit, {"BASLUS-047295-1", "BASLUS-047293-1", "BASLUS-047295-1"});
    EXPECT_EQ(card_rank_entries(kit), 0);
    EXPECT_EQ(kit.entry_ranks[0], 2);
    EXPECT_EQ(kit.entry_ranks[1], 1);
    EXPECT_EQ(kit.entry_ranks[2], 3);
    EXPECT_EQ(kit.rank_count, 4);
    EXPECT_EQ(kit.entry_value_limit, 6);

    set_rows(kit, {"BESLES-1", "SOMEGAME", "BESLES-2"});
    // The result is 0 here as well, so it does not tell a listing without saves from one whose
    // newest save is in row 0. The ranks of -1 and the limit of 0 do.
    EXPECT_EQ(card_rank_entries(kit), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kit.entry_fields[0][i], -1);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(kit.entry_ranks[i], -1);
    EXPECT_EQ(kit.entry_value_limit, 0);
    EXPECT_EQ(kit.rank_count, 1);

    kit.entry_state = 0;
    EXPECT_EQ(card_rank_entries(kit), 0);
    EXPECT_EQ(kit.rank_count, 1);
    card_reset_entry_ranks(kit);
    EXPECT_EQ(kit.rank_count, 40);
}

TEST(CardListingTest, OrderingGroupsSavesByNumberAndKeepsEveryRow) {
    CardKit kit = make_kit();
    // The saves sort by the number behind the dash (0, 2, 7, 8), not by serial (3, 2, 7, A).
    // Serial A is the largest and lands in row 3, which is the row returned.
    set_rows(kit, {"OTHERGAME", "NEWSAVE_X", "BAPOCKET0001", "BASLUS-04729A-8", "BASLUS-047292-2", "BASLUS-047297-7",
                   "BASLUS-047293-0"});
    // The serial of the newest save is at its sorted row.
    EXPECT_EQ(card_rank_entries(kit), 3);
    EXPECT_EQ(row_names(kit), (std::vector<std::string>{"BASLUS-047293-0", "BASLUS-047292-2", "BASLUS-047297-7",
                                                        "BASLUS-04729A-8", "BAPOCKET0001", "NEWSAVE_X", "OTHERGAME"}))
        << "a save numbered 8 stays listed, after the lower numbers";
    EXPECT_EQ(kit.entry_suffix_values[5], 9) << "the new-save row takes the largest number + 1";
    EXPECT_EQ(kit.entry_value_limit, 0xA + 1);

    const struct {
        std::vector<std::string> rows;
        std::int32_t new_number;
    } cases[] = {
        {{"BASLUS-047291-1", "BASLUS-047292-2", "NEWSAVE_"}, 3},
        {{"OTHERGAME", "NEWSAVE_"}, 1},
        {{"BASLUS-047291-7", "NEWSAVE_"}, 8},
    };
    // One kit serves all the cases, so older names still stand behind entry_state when a shorter
    // listing is set.
    for (const auto& c : cases) {
        set_rows(kit, c.rows);
        card_rank_entries(kit);
        const std::vector<std::string> sorted = row_names(kit);
        // Ranking reorders the rows, so the new-save row has to be looked up by name before its
        // number can be read.
        const auto row = std::find(sorted.begin(), sorted.end(), "NEWSAVE_") - sorted.begin();
        EXPECT_EQ(kit.entry_suffix_values[row], c.new_number) << c.rows.front();
    }
}

// Runs the listing against the real card layer, with a fresh host folder as the card root and one
// subfolder per slot. The card state is reset on both sides of a test, and on the way out before
// the folder is removed.
class CardFolderListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fresh_test_folder("sov-card-kit-listing");
        std::filesystem::create_directories(root / "slot0");
        std::filesystem::create_directories(root / "slot1");
        sov_native_card_reset_state();
        ASSERT_EQ(sov_native_card_set_root(root.c_str()), 0);
        g_offered.clear();
    }
    void TearDown() override {
        sov_native_card_reset_state();
        std::filesystem::remove_all(root);
    }
    // Writes straight to the host folder, past the card layer. The content is zeros; name and size
    // are what these tests depend on, since used blocks are counted from the size.
    void Put(int slot, const std::string& name, std::size_t size) {
        std::ofstream out(root / ("slot" + std::to_string(slot)) / name, std::ios::binary);
        const std::string bytes(size, '\0');
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The scan as the screens' step program runs it: the first file, then one per call.
    void Scan(int slot) {
        kit.slot = slot;
        if (card_menu_begin_entry_scan(kit, slot) == 0) return;
        // The bound is tested before the row's address is passed on, so at most 20 entries are
        // stored. entry_state grows only after a successful read and therefore stays the count of
        // filled rows.
        while (kit.entry_state < 20 && sov_native_niki_next(&kit.entries[slot][kit.entry_state]) == 1)
            ++kit.entry_state;
    }
    std::filesystem::path root;
    CardKit kit = make_kit();
};

TEST_F(CardFolderListingTest, ScanListsTheSlotAndCommitChoosesARow) {
    // Leftover cursor and scroll values, to show that beginning a scan clears them even when the
    // slot turns out empty.
    kit.selected_row = 5;
    kit.scroll_y = 7;
    EXPECT_EQ(card_menu_begin_entry_scan(kit, 1), 0) << "an empty slot";
    EXPECT_EQ(kit.entry_state, 0);
    EXPECT_EQ(kit.selected_row, 0);
    EXPECT_EQ(kit.scroll_y, 0);
    card_menu_commit_selected_entry(kit);
    EXPECT_EQ(kit.selection_status, CARD_SELECTION_EMPTY);

    Put(1, "BASLUS-047291-1", 16384);
    Put(1, "OTHERGAME", 8192);
    Scan(1);
    ASSERT_EQ(kit.entry_state, 2);
    EXPECT_EQ(g_offered, (std::vector<std::string>{"BASLUS-047291-1"})) << "the first file is offered to the field";
    EXPECT_EQ(card_has_known_entry_type(kit), 1);

    kit.selected_row = 0;
    card_menu_commit_selected_entry(kit);
    EXPECT_EQ(kit.selection_status, CARD_SELECTION_READING_HEADER);
    // The path is the slot's device name, bu10: for slot 1, followed by the file name of the row.
    EXPECT_STREQ(kit.selected_save_path, "bu10:BASLUS-047291-1");
    EXPECT_EQ(kit.selected_entry_extended, 1);
    // The commit only starts the header read: it marks the kit busy and points step at the
    // program.
    EXPECT_EQ(kit.io_busy, 1);
    EXPECT_EQ(kit.step, k_read_header_steps);

    kit.selected_row = 1;
    card_menu_commit_selected_entry(kit);
    EXPECT_STREQ(kit.selected_save_path, "bu10:OTHERGAME");
    EXPECT_EQ(kit.selected_entry_extended, 0);

    // The new-save row is no file in the folder, so it is added by hand behind the two scanned
    // rows.
    std::strcpy(kit.entries[1][2].name, "NEWSAVE_");
    kit.entry_state = 3;
    kit.selected_row = 2;
    // Overwrites the status of the commit before, so the value checked next must come from this
    // one.
    kit.selection_status = -1;
    card_menu_commit_selected_entry(kit);
    EXPECT_EQ(kit.selection_status, CARD_SELECTION_NEW_SAVE);
}

TEST_F(CardFolderListingTest, FourteenUsedBlocksReachTheLimit) {
    // Six files of 16384 bytes take two 8192-byte blocks each, 12 in all. OTHER1 makes 13, still
    // under the limit, and OTHER2 brings the count to 14.
    for (int i = 0; i < 6; ++i) Put(0, "BASLUS-04729" + std::to_string(i) + "-" + std::to_string(i), 16384);
    Put(0, "OTHER1", 8192);
    Scan(0);
    ASSERT_EQ(kit.entry_state, 7);
    EXPECT_EQ(card_entry_blocks_reach_limit(kit), 0) << "13 blocks";
    Put(0, "OTHER2", 8192);
    Scan(0);
    EXPECT_EQ(card_entry_blocks_reach_limit(kit), 1) << "14 blocks";
    EXPECT_EQ(card_has_known_entry_type(kit), 1);
}

TEST_F(CardFolderListingTest, PlaceholdersAreErasedFromTheCurrentSlot) {
    Put(1, "BASLUS-04729TMP", 16384);
    Put(1, "BAPOCKET0001TMP", 8192);
    // The same name in the other slot, which must survive because only kit.slot is cleared of
    // placeholders.
    Put(0, "BASLUS-04729TMP", 16384);
    kit.slot = 1;
    card_erase_placeholder_files(kit);
    EXPECT_FALSE(std::filesystem::exists(root / "slot1" / "BASLUS-04729TMP"));
    EXPECT_FALSE(std::filesystem::exists(root / "slot1" / "BAPOCKET0001TMP"));
    EXPECT_TRUE(std::filesystem::exists(root / "slot0" / "BASLUS-04729TMP"));
    card_erase_placeholder_files(kit);  // nothing left: silently nothing
    Scan(1);
    EXPECT_EQ(kit.entry_state, 0);
    EXPECT_EQ(card_has_known_entry_type(kit), 0);
}

}  // namespace
