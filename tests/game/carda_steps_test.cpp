// The in-game save screen's card program on temporary card folders: its scan, ranking and save
// names, a save write that keeps a good save on the card whatever fails, and a writer killed at
// random moments on a card with and without room for a second file.
#include "overlays/carda/carda_steps.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <list>
#include <random>

#include "card/card_host.h"
#include "card_screen_fixtures.h"
#include "common/card_events.h"
#include "common/card_listing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::uint8_t k_full_name[12] = "CARD_FULL";
// The 18 bytes copied from here are 17 characters and the closing NUL. k_bad_template has the same
// length, so one title covers the other completely.
const std::uint8_t k_template[24] = "TEMPLATE-TITLE-18";
const std::uint8_t k_bad_template[18] = "UNFINISHED-TITLE!";
const std::string k_temp_name = reinterpret_cast<const char*>(k_test_save_dummy);

// The faulty services read these flags on each call, so a test can scan with working files and
// turn a fault on just before the write.
struct Faults {
    bool fail_renames = false;
    bool fail_erases = false;
};
Faults g_faults;

// The static is filled once, on the first call, which faulty_files makes while the fixture is
// constructed, before SetUp installs a replacement. Filled later, it would hold the faulty table
// and the erase lambda would call itself without end.
const CardFileServices& real_files() {
    static const CardFileServices saved = card_file_services();
    return saved;
}

CardFileServices faulty_files() {
    CardFileServices f = real_files();
    // A failing erase returns 0 without reaching the real one, so the file stays in the folder.
    f.erase = [](const char* p) { return g_faults.fail_erases ? 0 : real_files().erase(p); };
    return f;
}

// Holds the services from before the replacement, for the same reason as real_files.
const CardaCardServices& real_card() {
    static const CardaCardServices saved = carda_card_services();
    return saved;
}

CardaCardServices faulty_card() {
    CardaCardServices c = real_card();
    c.rename = [](const char* a, const char* b) { return g_faults.fail_renames ? 0 : real_card().rename(a, b); };
    return c;
}

// Dialog numbers in the order the hook received them. The list stays empty when a write reports no
// problem, which is how the killed writer tells success from failure.
std::vector<std::int32_t> g_dialogs;
bool g_cleared = false;

// The save the screen builds: a valid checksum under its finished title, the unfinished title in place.
Bytes built_save(std::uint8_t seed, bool cleared) {
    Bytes file = make_valid_save(seed);
    std::memcpy(file.data() + 4, k_template, 18);
    // The title starts at byte 4, so these are its bytes 8 and 9. They go in first so that the
    // checksum is taken with the mark in place.
    if (cleared) file[12] = 0x81, file[13] = 0xF4;
    const std::int32_t checksum = compute_save_checksum(file.data());
    std::memcpy(file.data() + offsetof(SaveFile, checksum), &checksum, 4);
    // This covers the whole title, the cleared mark included, so the writer has to put both back
    // in the finished file.
    std::memcpy(file.data() + 4, k_bad_template, 18);
    return file;
}

// A CardaCard with short programs and test hooks, stepped by hand instead of by screen frames.
struct TestCarda {
    explicit TestCarda(std::int32_t mode) : card(std::make_unique<CardaCard>()) {
        CardScreen& s = card->screen;
        s.kind = CARD_SCREEN_IN_GAME_SAVE;
        s.menu.mode = mode;
        s.kit.names = {k_test_save_prefix, k_test_pocket_prefix, k_test_new_save, k_test_save_dummy,
                       k_test_pocket_dummy};
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        for (std::int32_t& e : s.kit.software_events) e = -1;
        for (std::int32_t& e : s.kit.hardware_events) e = -1;
        s.regs.file_handle = -1;
        set(s.programs.initial_scan, {1, 2, 6, 0});
        set(s.programs.idle, {7});
        set(s.programs.card_info, {1, 2, 0});
        set(s.programs.read_selected_header, {17, 18, 0});
        set(card->programs.write_save, {30});
        set(card->programs.write_save_keep_handles, {11, 12, 13, 0});
        card->card_full_name = k_full_name;
        card->title_template = k_template;
        // Clearing the step ends the running program, so the loops in scan and write stop at a
        // dialog instead of waiting for an answer.
        card->hooks.status_dialog = [](CardaCard& c, std::int32_t d) {
            g_dialogs.push_back(d);
            c.screen.kit.step = nullptr;
        };
        card->hooks.is_cleared_game_save = [](CardaCard&) { return g_cleared ? 1 : 0; };
        card_screen_bind(s);
        card_menu_init_card_events(s.kit);
    }
    ~TestCarda() { shutdown_card_events(card->screen.kit); }
    // A std::list leaves its nodes in place as it grows, so the pointers in programs set earlier
    // stay valid. A replaced list is kept as well, until the object goes.
    void set(CardProgram& p, Bytes bytes) {
        lists.push_back(std::move(bytes));
        p = {lists.back().data(), lists.back().size()};
    }
    CardaCard& operator*() { return *card; }
    CardaCard* operator->() { return card.get(); }
    CardKit& kit() { return card->screen.kit; }
    std::int32_t pump() {
        std::int32_t r;
        do r = carda_advance_card_sequence(*card);
        while (r == CARD_RESULT_ISSUED);
        return r;
    }
    // Runs the initial scan and the header read it starts.
    std::int32_t scan() {
        card_start_program(card->screen, card->screen.programs.initial_scan);
        std::int32_t r = CARD_RESULT_CONTINUE;
        // A stalled opcode, such as the 7 of the idle list, answers CARD_RESULT_CONTINUE with its
        // step still set, so the count of 8 is what ends the loop then.
        for (int i = 0; i < 8 && kit().step != nullptr && r != CARD_RESULT_FINISHED; ++i) r = pump();
        return r;
    }
    // Returns -1 when no row has the name. entry_state is a row count but also holds codes such as
    // CARD_ENTRY_CARD_FULL, so CARD_LIST_ROWS bounds the search too.
    std::int32_t row_named(const std::string& name) {
        for (std::int32_t i = 0; i < kit().entry_state && i < CARD_LIST_ROWS; ++i)
            if (name == kit().entries[kit().slot][i].name) return i;
        return -1;
    }
    // Selects a row and writes the save work buffer for it.
    void write(std::int32_t row, const Bytes& save) {
        kit().selected_row = row;
        carda_commit_selected_entry(*card);
        // The length comes from the vector, so save must be no longer than save_file.
        std::memcpy(&card->screen.save_file, save.data(), save.size());
        card->screen.menu.write_in_progress = 1;
        card_start_program(card->screen, card->programs.write_save);
        // A finished write starts the initial scan again, and a failed one clears the step through
        // the dialog hook. The loop stops before that scan runs, so entry_state is still
        // CARD_ENTRY_UNREAD afterwards. The limit of 40 ends a list that stalls.
        for (int i = 0; i < 40 && kit().step != nullptr && kit().step != card->screen.programs.initial_scan.bytes; ++i)
            pump();
    }
    std::unique_ptr<CardaCard> card;
    std::list<Bytes> lists;
};

// Puts the faulty services in place for each test and takes them out with nullptr. Both tables are
// members, so they outlive the time their addresses are in use.
class CardaStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        real_files();
        real_card();
        // These globals outlive a test, so a fault or dialog from the one before would carry over.
        g_faults = {};
        g_dialogs.clear();
        g_cleared = false;
        card_set_file_services(&files_);
        carda_set_card_services(&card_);
        card_fakes::install();
    }
    void TearDown() override {
        card_set_file_services(nullptr);
        carda_set_card_services(nullptr);
        card_fakes::uninstall();
    }
    CardFileServices files_ = faulty_files();
    CardaCardServices card_ = faulty_card();
};

// Each file takes one 8 KB block of the 15 on a PS1 card, while a save of 0x4000 bytes takes two.
// With 14 blocks filled, the one left is too small for a new save.
void fill(const TestCardRoot& root, int blocks) {
    for (int b = 0; b < blocks; ++b) root.put(0, "FILL" + std::to_string(b), 8192);
}

TEST_F(CardaStepsTest, ScanAddsTheNewSaveOrCardFullRow) {
    {
        TestCardRoot root;
        {
            // The inner scope shuts this screen's card events before the load screen sets up its
            // own.
            TestCarda save(0);
            save.scan();
            ASSERT_EQ(save.kit().entry_state, 1);
            EXPECT_STREQ(save.kit().entries[0][0].name, "NEWSAVE_");
            EXPECT_EQ(save.kit().entries[0][0].size, 0x4000);
            EXPECT_EQ(save->screen.regs.has_free_space, 1);
            EXPECT_EQ(save.kit().selection_status, CARD_SELECTION_NEW_SAVE);
        }
        TestCarda load(1);
        // Load mode gets no row for a new save, so a card without saves ends the program with
        // nothing listed.
        EXPECT_EQ(load.scan(), CARD_RESULT_FINISHED);
        EXPECT_EQ(load.kit().entry_state, CARD_ENTRY_NOTHING_LISTED);
        EXPECT_EQ(load.kit().step, nullptr);
    }
    {
        TestCardRoot root;
        fill(root, 14);
        {
            TestCarda save(0);
            save.scan();
            EXPECT_EQ(save.kit().entry_state, CARD_ENTRY_CARD_FULL);
            EXPECT_EQ(save->screen.regs.has_free_space, 0);
        }
        TestCarda load(1);
        load.scan();
        EXPECT_EQ(load.kit().entry_state, CARD_ENTRY_NOTHING_LISTED);
    }
    {
        TestCardRoot root;
        root.put(0, "BASLUS-0472901-1", make_valid_save(1));
        // The save takes two blocks and the fillers 12, which again leaves one. The rows are the
        // save, CARD_FULL and the 12 fillers, 14 in all.
        fill(root, 12);
        TestCarda save(0);
        save.scan();
        ASSERT_EQ(save.kit().entry_state, 14);
        EXPECT_EQ(save.row_named("BASLUS-0472901-1"), 0);
        EXPECT_EQ(save.row_named("CARD_FULL"), 1);  // before the other files
        EXPECT_EQ(save.kit().selected_row, 0);
        save.kit().selected_row = 1;
        carda_commit_selected_entry(*save);
        EXPECT_EQ(save.kit().selection_status, CARD_SELECTION_CARD_FULL);
    }
}

// Fills the rows directly, without a scan, and lets the ranking choose. In BASLUS-0472903-4 the
// serial is 03 and the number is 4; with 1, 2 and 4 taken, the new save gets 3.
TEST_F(CardaStepsTest, ANewSaveTakesTheLowestFreeNumber) {
    struct Case {
        std::vector<std::string> saves;
        std::int32_t number;
    };
    const Case cases[] = {
        {{"01-1", "02-2", "03-4"}, 3},
        {{"01-1", "02-2", "03-3", "04-4", "05-5", "06-6", "07-7", "08-8"}, 9},
        {{"01-1", "02-A"}, 2},  // numbers above 9 mark nothing
        {{}, 1},
    };
    for (const Case& c : cases) {
        TestCarda t(0);
        std::int32_t n = 0;
        for (const std::string& s : c.saves) {
            std::snprintf(t.kit().entries[0][n].name, 20, "BASLUS-04729%s", s.c_str());
            t.kit().entries[0][n++].size = 16384;
        }
        std::strcpy(t.kit().entries[0][n].name, "NEWSAVE_");
        t.kit().entries[0][n++].size = 0x4000;
        t.kit().entry_state = n;
        carda_rank_entries(*t);
        // Ranking may move rows, so the new save is found by name before its number is read.
        const std::int32_t row = t.row_named("NEWSAVE_");
        ASSERT_GE(row, 0);
        EXPECT_EQ(t.kit().entry_suffix_values[row], c.number) << c.saves.size();
    }
}

// Overwriting save 1A-3 when the highest serial is 2F gives 30-3, on a card with and without room.
TEST_F(CardaStepsTest, AWrittenSaveTakesTheNextSerialAndItsFinishedTitle) {
    // 4 blocks are the two saves alone. 14 adds ten fillers and leaves one block, so a new file of
    // two blocks does not fit beside the old one.
    for (int used : {4, 14})
        for (bool cleared : {false, true}) {
            TestCardRoot root;
            root.put(0, "BASLUS-047291A-3", make_valid_save(1));
            root.put(0, "BASLUS-047292F-1", make_valid_save(2));
            fill(root, used - 4);
            g_cleared = cleared;
            TestCarda t(0);
            t.scan();
            t.write(t.row_named("BASLUS-047291A-3"), built_save(3, cleared));
            EXPECT_TRUE(g_dialogs.empty());
            // Serials are hexadecimal, so 2F + 1 is 30. The row keeps its number 3, and a cleared
            // game has a plus in place of the dash.
            const std::string name = cleared ? "BASLUS-0472930+3" : "BASLUS-0472930-3";
            const Bytes file = root.get(0, name);
            ASSERT_EQ(file.size(), SAVE_FILE_BYTES) << used << name;
            EXPECT_EQ(validate_save_file(file.data()), 1);
            // The comparison stops after eight title bytes because a cleared save has its mark in
            // the next two.
            EXPECT_EQ(std::memcmp(file.data() + 4, k_template, 8), 0);
            EXPECT_EQ(file[12], cleared ? 0x81 : k_template[8]);
            EXPECT_EQ(file[13], cleared ? 0xF4 : k_template[9]);
            EXPECT_FALSE(std::filesystem::exists(root.slot(0) / "BASLUS-047291A-3")) << used;
            EXPECT_TRUE(std::filesystem::exists(root.slot(0) / "BASLUS-047292F-1"));
            EXPECT_FALSE(std::filesystem::exists(root.slot(0) / k_temp_name));
            EXPECT_EQ(t->screen.menu.write_in_progress, 0);
            EXPECT_EQ(t.kit().entry_state, CARD_ENTRY_UNREAD);
        }
}

// The highest serial is 5, so the new one is 6, and number 1 is taken, so the save gets 2. No row
// is replaced here, so the old file must stay the same byte for byte.
TEST_F(CardaStepsTest, ANewSaveIsWrittenUnderTheNextSerialAndAFreeNumber) {
    TestCardRoot root;
    root.put(0, "BASLUS-0472905-1", make_valid_save(1));
    TestCarda t(0);
    t.scan();
    t.write(t.row_named("NEWSAVE_"), built_save(4, false));
    // The serial is written without leading zeros.
    const Bytes file = root.get(0, "BASLUS-047296-2");
    ASSERT_EQ(file.size(), SAVE_FILE_BYTES);
    EXPECT_EQ(validate_save_file(file.data()), 1);
    EXPECT_EQ(root.get(0, "BASLUS-0472905-1"), make_valid_save(1));
}

TEST_F(CardaStepsTest, AFailedRenameKeepsTheOldSaveAndAFailedEraseKeepsBoth) {
    {
        TestCardRoot root;
        root.put(0, "BASLUS-0472901-1", make_valid_save(1));
        TestCarda t(0);
        t.scan();
        // Set after the scan, so that the write alone meets the fault. The write then shows dialog
        // 0 and puts nothing under the new name.
        g_faults.fail_renames = true;
        t.write(t.row_named("BASLUS-0472901-1"), built_save(5, false));
        EXPECT_EQ(g_dialogs, std::vector<std::int32_t>{0});
        EXPECT_EQ(root.get(0, "BASLUS-0472901-1"), make_valid_save(1));
        EXPECT_FALSE(std::filesystem::exists(root.slot(0) / "BASLUS-047292-1"));
    }
    {
        TestCardRoot root;
        root.put(0, "BASLUS-0472901-1", make_valid_save(1));
        g_dialogs.clear();
        // The rename fault of the first half has to go, or the new file would not get its name.
        g_faults = {};
        TestCarda t(0);
        t.scan();
        g_faults.fail_erases = true;
        t.write(t.row_named("BASLUS-0472901-1"), built_save(5, false));
        // A failed erase is not reported: the new save is complete under its own name, and the
        // card simply holds two valid saves.
        EXPECT_TRUE(g_dialogs.empty());
        EXPECT_EQ(root.get(0, "BASLUS-0472901-1"), make_valid_save(1));
        EXPECT_EQ(validate_save_file(root.get(0, "BASLUS-047292-1").data()), 1);
    }
}

TEST_F(CardaStepsTest, UnknownOpcodesStallAndAOneByteListRunsOnIntoTheNext) {
    TestCardRoot root;
    TestCarda t(0);
    // On these opcodes the sequence answers CARD_RESULT_CONTINUE and leaves the step on the same
    // byte, so the closing 0 is not reached.
    for (std::uint8_t op : {7, 14, 31, 200}) {
        t.set(t->programs.card_check, {op, 0});
        card_start_program(t->screen, t->programs.card_check);
        EXPECT_EQ(t.pump(), CARD_RESULT_CONTINUE);
        EXPECT_EQ(t.kit().step, t->programs.card_check.bytes) << int(op);
    }
    // This list has no closing 0. Both lists are separate vectors here, so the step gets to the
    // second by a jump in the sequence code and not by reading past the byte.
    t.set(t->programs.write_save, {10});
    card_start_program(t->screen, t->programs.write_save);
    t.pump();
    EXPECT_EQ(t.kit().step, t->programs.write_save_keep_handles.bytes);
}

// A writer killed at any moment leaves a whole save of the row with its finished bytes: the old
// one or the new one, whether the card had room for a second file or not.
TEST_F(CardaStepsTest, KilledWriterAlwaysLeavesAValidSaveOfTheRow) {
    for (int used : {2, 14}) {
        TestCardRoot root;
        // This save is on the card before a writer runs, so it needs the finished title that
        // built_save took out. A kill before the first write ends would otherwise fail the title
        // check.
        Bytes first = built_save(0, false);
        std::memcpy(first.data() + 4, k_template, 18);
        root.put(0, "BASLUS-0472901-1", first);
        fill(root, used - 2);
        // The fixed seed repeats the same delays on each run, from 1,000 to 30,999 microseconds.
        // Where in a write the kill falls still depends on scheduling.
        std::mt19937 rng(91 + used);
        // The rounds share one folder, so each writer starts from whatever the last kill left
        // there.
        for (int round = 0; round < 10; ++round) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Writes save after save until killed, with seed wrapping from 255 to 0. A new
                // TestCarda each time reads the card again, so the next serial comes from the
                // names in the folder.
                for (std::uint8_t seed = 1;; ++seed) {
                    TestCarda t(0);
                    t.scan();
                    const std::int32_t row = t.kit().selected_row;
                    t.write(row, built_save(seed, false));
                    // _Exit skips destructors and the test framework's exit work in the child. A
                    // normal exit makes WIFSIGNALED false in the parent, so a writer that failed
                    // is not taken for a killed one.
                    if (!g_dialogs.empty()) std::_Exit(9);
                }
            }
            ::usleep(1000 + rng() % 30000);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own in round " << round;
            int saves = 0;
            for (const auto& entry : std::filesystem::directory_iterator(root.slot(0))) {
                const std::string name = entry.path().filename().string();
                // A kill can cut the temporary file short, so it is left out. A file under a save
                // name gets no such allowance.
                if (name.rfind("BASLUS-04729", 0) != 0 || name == k_temp_name) continue;
                const Bytes file = root.get(0, name);
                ASSERT_EQ(file.size(), SAVE_FILE_BYTES) << name;
                EXPECT_EQ(validate_save_file(file.data()), 1) << name << " round " << round << " used " << used;
                EXPECT_EQ(std::memcmp(file.data() + 4, k_template, 18), 0) << name;
                ++saves;
            }
            // Two saves can remain when the kill falls after the new file has its name and before
            // the old one is erased, so there is no upper limit.
            EXPECT_GE(saves, 1) << "round " << round << " used " << used;
        }
    }
}

}  // namespace
