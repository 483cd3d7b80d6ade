// The card step programs of the continue, item-exchange and partner-hero screens, run on temporary
// card folders through the real card layer, with a fault-injecting wrapper where the folders never
// fail, and a writer killed at random moments that must never lose a save.
#include "common/card_steps.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "card/card_host.h"
#include "card_screen_fixtures.h"
#include "common/card_events.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Failures injected into the card folders' file services.
struct Faults {
    // While set, every read returns -1 without reaching the real service. Opens still succeed, so
    // the code under test has a handle to close after each failed read.
    bool fail_reads = false;
    bool fail_writes = false;
    // Only successful opens and closes of a handle other than -1 are counted, so equal totals mean
    // that no handle was leaked.
    int opens = 0, closes = 0, erases = 0;
};
// The wrapper lambdas capture nothing and reach their switches and counters through this global,
// so each test, and each case that checks absolute counts, has to start from a fresh value.
Faults g_faults;

// The copy is taken on the first call and kept for the whole process. That call must come before
// k_faulty is installed, or the wrappers could end up forwarding to themselves.
const CardFileServices& real() {
    static const CardFileServices saved = card_file_services();
    return saved;
}

// The entries are matched to the members of CardFileServices by position, so their order must
// follow that struct. Apart from the counters and the two failure switches, each entry passes
// straight through to the real service.
const CardFileServices k_faulty = {
    [](int c) { return real().info(c); },
    [](int c) { return real().load(c); },
    [](int c) { return real().clear(c); },
    [](int s) { return real().wait(s); },
    [](const char* p, std::int32_t m) {
        const int h = real().open(p, m);
        g_faults.opens += h != -1;
        return h;
    },
    [](int h) {
        // Counted before the real close runs, so the count does not depend on whether that close
        // succeeds.
        g_faults.closes += h != -1;
        return real().close(h);
    },
    [](int h, void* d, std::int32_t n) { return g_faults.fail_reads ? -1 : real().read(h, d, n); },
    [](int h, const void* d, std::int32_t n) { return g_faults.fail_writes ? -1 : real().write(h, d, n); },
    [](const char* p) {
        // Counts attempts, including those that fail, so a count of zero proves that no erase was
        // even tried.
        ++g_faults.erases;
        return real().erase(p);
    },
    [](const char* p, DIRENTRY* e) { return real().first(p, e); },
    [](DIRENTRY* e) { return real().next(e); },
    [](int c) { return real().card_type(c); },
    [](int m, int c, int* r) { return real().mcx_sync(m, c, r); },
    [](const char* p, void* d, std::int32_t n) { return real().peek(p, d, n); },
};

const std::string k_save = "BASLUS-047290001-1";

class CardStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Takes the copy of the real services before the wrapper goes in two lines below; the
        // order matters.
        real();
        g_faults = {};
        card_set_file_services(&k_faulty);
        card_fakes::install();
    }
    void TearDown() override {
        card_set_file_services(nullptr);
        card_fakes::uninstall();
    }
    // Opens the screen's card events; the card root must be set first.
    static void open_events(TestScreen& t) { card_menu_init_card_events(t->kit); }
    // Calls the interpreter as the driver does: again at once after an issued command.
    static std::int32_t pump(TestScreen& t) {
        // Returns the first result other than CARD_RESULT_ISSUED, so one pump may run several
        // steps. Tests that count single interpreter calls use card_advance_load_sequence directly
        // instead.
        std::int32_t r;
        do r = card_advance_load_sequence(*t);
        while (r == CARD_RESULT_ISSUED);
        return r;
    }
    static void select(TestScreen& t, const std::string& name) {
        // The path names the first slot, which is why the tests put their files into slot 0 of the
        // card root.
        std::snprintf(t->kit.selected_save_path, CARD_PATH_BYTES, "bu00:%s", name.c_str());
    }
};

const CardScreenKind k_kinds[] = {CARD_SCREEN_CONTINUE, CARD_SCREEN_ITEM_EXCHANGE, CARD_SCREEN_PARTNER_HERO};

TEST_F(CardStepsTest, MissingSlotFolderFailsAndTheRescanPollsUntilItAppears) {
    for (CardScreenKind kind : k_kinds) {
        TestCardRoot root(false);
        TestScreen t(kind);
        open_events(t);
        // A program is a list of opcode bytes ended by 0. This one stops before opcode 6, the
        // directory scan, while the rescan below includes it.
        t.program(&CardStepPrograms::initial_scan, {1, 2, 0});
        t.program(&CardStepPrograms::rescan, {1, 2, 6, 0});
        card_start_program(*t, t->programs.initial_scan);
        EXPECT_EQ(pump(t), CARD_RESULT_FAILED) << kind;
        EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_CARD_ERROR);
        // A failed program does not resume, so each round starts the rescan again from its first
        // opcode, and must fail again as long as the folder is missing.
        for (int frame = 0; frame < 3; ++frame) {
            card_start_program(*t, t->programs.rescan);
            EXPECT_EQ(pump(t), CARD_RESULT_FAILED);
        }
        root.put(0, k_save, make_valid_save(1));
        card_start_program(*t, t->programs.rescan);
        EXPECT_EQ(pump(t), CARD_RESULT_CONTINUE);
        EXPECT_EQ(pump(t), CARD_RESULT_CONTINUE);  // the scan
        // One listed file gives state 1; the partner-hero case of the leftover-files test below
        // lists two and gets state 2.
        EXPECT_EQ(t->kit.entry_state, 1) << kind;
    }
}

TEST_F(CardStepsTest, EmptyCardFinishesWithNothingListedAndNoProgram) {
    for (CardScreenKind kind : k_kinds) {
        TestCardRoot root;
        TestScreen t(kind);
        open_events(t);
        t.program(&CardStepPrograms::initial_scan, {30, 1, 2, 8, 4, 9, 15, 6, 0});
        card_start_program(*t, t->programs.initial_scan);
        std::int32_t r = 0;
        // The limit of ten calls turns a program that stalls into a failed expectation instead of
        // an endless loop.
        for (int call = 0; call < 10 && r != CARD_RESULT_FINISHED; ++call) r = pump(t);
        EXPECT_EQ(r, CARD_RESULT_FINISHED) << kind;
        EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_NOTHING_LISTED);
        EXPECT_EQ(t->kit.step, nullptr);
        EXPECT_EQ(t->kit.entry_scan_active, 0);
    }
}

// A file of a size no card holds makes the whole slot unreadable; the scan ends on the card-access
// error instead of an empty card, in each screen, and lists the slot again once the file is gone. A
// software error left over from before the scan does not count as one.
TEST_F(CardStepsTest, AStrayFileEndsTheScanAsACardAccessErrorNotAnEmptyCard) {
    for (CardScreenKind kind : k_kinds) {
        TestCardRoot root;
        root.put(0, k_save, make_valid_save(1));
        // A block is 8,192 bytes and a save takes two of them; 1,000 bytes is not a whole number
        // of blocks.
        root.put(0, "NOTES.TXT", 1000);
        TestScreen t(kind);
        open_events(t);
        t.program(&CardStepPrograms::initial_scan, {6, 0});
        card_start_program(*t, t->programs.initial_scan);
        EXPECT_EQ(pump(t), CARD_RESULT_FINISHED) << kind;
        EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_ACCESS_FAILED) << kind;
        EXPECT_EQ(t->kit.step, nullptr);
        EXPECT_EQ(t->kit.entry_scan_active, 0);
        EXPECT_EQ(t->kit.io_busy, 0);
        std::filesystem::remove(root.slot(0) / "NOTES.TXT");
        // The same program is started again on the same screen, so this also shows that the error
        // state does not stick once the folder is readable.
        card_start_program(*t, t->programs.initial_scan);
        pump(t);
        EXPECT_EQ(t->kit.entry_state, 1) << kind;
    }
    // Second part: the slot is empty and readable, so the scan has to report an empty card
    // although an error is already pending when it starts.
    TestCardRoot root;
    TestScreen t(CARD_SCREEN_CONTINUE);
    open_events(t);
    sov_native_card_format(0);  // refused with a software error
    t.program(&CardStepPrograms::initial_scan, {6, 0});
    card_start_program(*t, t->programs.initial_scan);
    EXPECT_EQ(pump(t), CARD_RESULT_FINISHED);
    EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_NOTHING_LISTED);
}

TEST_F(CardStepsTest, ScanErasesLeftoverTemporaryFilesAndKnowsOnlyThisGamesFiles) {
    struct Case {
        CardScreenKind kind;
        std::int32_t mode;
        std::int32_t state;
    } cases[] = {{CARD_SCREEN_CONTINUE, 0, CARD_ENTRY_NOTHING_LISTED},
                 {CARD_SCREEN_ITEM_EXCHANGE, 0, CARD_ENTRY_NOTHING_LISTED},
                 {CARD_SCREEN_PARTNER_HERO, 1, 2}};
    for (const Case& c : cases) {
        // Installing again resets the recorder, so the "known" calls counted below belong to this
        // case alone.
        card_fakes::install();
        TestCardRoot root;
        root.put(0, "BASLUS-04729TMP", 16384);
        root.put(0, "OTHERGAME-A", 8192);
        root.put(0, "OTHERGAME-B", 8192);
        TestScreen t(c.kind);
        t->menu.mode = c.mode;
        open_events(t);
        t.program(&CardStepPrograms::initial_scan, {6, 0});
        card_start_program(*t, t->programs.initial_scan);
        pump(t);
        EXPECT_FALSE(std::filesystem::exists(root.slot(0) / "BASLUS-04729TMP")) << c.kind;
        EXPECT_EQ(t->kit.entry_state, c.state) << c.kind;
        // Two calls match the two OTHERGAME files: the temporary file is gone without being asked
        // about. The continue screen makes no such call.
        EXPECT_EQ(card_fakes::calls_starting("known").size(), c.kind == CARD_SCREEN_CONTINUE ? 0u : 2u);
    }
}

TEST_F(CardStepsTest, FreeSpaceForATemporaryCopyNeedsThirteenOrFewerUsedBlocks) {
    // The save takes 2 blocks. With 11 fillers 13 are used, and a two-block copy still fits in a
    // card's 15; with 12 fillers 14 are used and it does not.
    for (int filler_blocks : {11, 12, 13}) {
        TestCardRoot root;
        root.put(0, k_save, make_valid_save(1));
        for (int b = 0; b < filler_blocks; ++b) root.put(0, "FILL" + std::to_string(b), 8192);
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        open_events(t);
        t.program(&CardStepPrograms::initial_scan, {6, 0});
        t.program(&CardStepPrograms::read_selected_header, {17, 18, 0});
        card_start_program(*t, t->programs.initial_scan);
        pump(t);
        EXPECT_EQ(t->regs.has_free_space, 2 + filler_blocks <= 13 ? 1 : 0) << filler_blocks;
        // The newest save is selected and its header read starts.
        EXPECT_EQ(std::string(t->kit.selected_save_path), "bu00:" + k_save);
        // The scan's program does not simply end: it hands over to the header program, whose first
        // opcode has not run yet.
        EXPECT_EQ(t->kit.step, t->programs.read_selected_header.bytes);
    }
}

TEST_F(CardStepsTest, UnknownOpcodesStall) {
    // Whether an opcode is known depends on the screen: 25 stalls the continue screen here, while
    // the write tests run it on the other two.
    struct Case {
        CardScreenKind kind;
        std::uint8_t op;
    } cases[] = {{CARD_SCREEN_ITEM_EXCHANGE, 7},  {CARD_SCREEN_ITEM_EXCHANGE, 13}, {CARD_SCREEN_PARTNER_HERO, 31},
                 {CARD_SCREEN_CONTINUE, 25},      {CARD_SCREEN_CONTINUE, 10}};
    for (const Case& c : cases) {
        TestScreen t(c.kind);
        t.program(&CardStepPrograms::initial_scan, {30, c.op, 0});
        card_start_program(*t, t->programs.initial_scan);
        for (int call = 0; call < 4; ++call) EXPECT_EQ(card_advance_load_sequence(*t), CARD_RESULT_CONTINUE);
        // Opcode 30 was consumed by the first call; the other three calls left the step pointer on
        // the unknown byte.
        EXPECT_EQ(t->kit.step, t->programs.initial_scan.bytes + 1) << int(c.op);
    }
    // A program that runs off its list's end stalls there too.
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    // There is no closing 0, so the second call finds nothing to run. The interpreter must notice
    // the end of the list, reported as opcode -1, rather than read past it.
    t.program(&CardStepPrograms::initial_scan, {30});
    card_start_program(*t, t->programs.initial_scan);
    card_advance_load_sequence(*t);
    EXPECT_EQ(card_advance_load_sequence(*t), CARD_RESULT_CONTINUE);
    EXPECT_EQ(card_current_opcode(*t), -1);
}

TEST_F(CardStepsTest, HardwareWaitsAndHeaderOpenGiveUpAsACardError) {
    for (std::uint8_t op : {4, 16}) {
        TestCardRoot root;
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        open_events(t);
        t.program(&CardStepPrograms::initial_scan, {op, 0});
        card_start_program(*t, t->programs.initial_scan);
        // A single call is enough for the failure; these two waits do not spread their retries
        // over later calls.
        EXPECT_EQ(card_advance_load_sequence(*t), CARD_RESULT_FAILED) << int(op);
        EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_CARD_ERROR);
    }
    TestCardRoot root;
    TestScreen t(CARD_SCREEN_CONTINUE);
    open_events(t);
    t.program(&CardStepPrograms::read_selected_header, {17, 18, 0});
    select(t, "MISSING");
    card_start_program(*t, t->programs.read_selected_header);
    // Starts at 1 because the loop adds one for each CONTINUE only. A count of 20 therefore means
    // 19 calls that asked to go on and a twentieth that gave up. The cap of 100 ends a program
    // that never does.
    int calls = 1;
    while (card_advance_load_sequence(*t) == CARD_RESULT_CONTINUE && calls < 100) ++calls;
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_CARD_ERROR);
    EXPECT_EQ(t->kit.io_busy, 0);
}

TEST_F(CardStepsTest, HeaderAndSaveReadsFillTheirBuffers) {
    for (CardScreenKind kind : k_kinds) {
        TestCardRoot root;
        const Bytes save = make_valid_save(7);
        root.put(0, k_save, save);
        TestScreen t(kind);
        open_events(t);
        t.program(&CardStepPrograms::read_selected_header, {17, 18, 0});
        t.program(&CardStepPrograms::read_save, {30, 19, 20, 0});
        select(t, k_save);
        // No scan runs in this test, so the selection is filled in by hand, both the path above
        // and this flag.
        t->kit.selected_entry_extended = 1;
        card_start_program(*t, t->programs.read_selected_header);
        int calls = 0;
        while (pump(t) != CARD_RESULT_FINISHED && ++calls < 10) {
        }
        EXPECT_EQ(t->kit.selection_status, CARD_SELECTION_HEADER_READ) << kind;
        EXPECT_EQ(t->kit.io_busy, 0);
        // The header read covers the first 640 bytes of the file; the whole save is compared only
        // after the second program.
        EXPECT_TRUE(std::equal(save.begin(), save.begin() + 640, t->header_file));
        card_start_program(*t, t->programs.read_save);
        calls = 0;
        while (pump(t) != CARD_RESULT_FINISHED && ++calls < 10) {
        }
        EXPECT_EQ(t->menu.progress_active, 0);
        EXPECT_EQ(std::memcmp(&t->save_file, save.data(), save.size()), 0);
        EXPECT_EQ(g_faults.opens, g_faults.closes);
    }
}

TEST_F(CardStepsTest, FiveFailedReadsShowMessageOneAndStopForARescan) {
    struct Case {
        CardScreenKind kind;
        std::uint8_t read, poll;
        const char* dialog;
    } cases[] = {{CARD_SCREEN_CONTINUE, 19, 20, "status 1"},
                 {CARD_SCREEN_ITEM_EXCHANGE, 19, 20, "status 1"},
                 {CARD_SCREEN_PARTNER_HERO, 27, 28, "second 1"}};
    for (const Case& c : cases) {
        card_fakes::install();
        g_faults = {};
        TestCardRoot root;
        root.put(0, k_save, make_valid_save(3));
        TestScreen t(c.kind);
        // Adding 100 keeps this hook's messages apart from those of the status dialog, which also
        // end up in dialog_state: second message 1 reads 101, status message 1 reads 1.
        t->hooks.second_dialog = [](CardScreen& s, std::int32_t m) { s.menu.dialog_state = 100 + m; };
        open_events(t);
        t.program(&CardStepPrograms::read_save, {30, c.read, c.poll, 0});
        select(t, k_save);
        g_faults.fail_reads = true;
        card_start_program(*t, t->programs.read_save);
        card_advance_load_sequence(*t);
        // The call above has spent opcode 30. Four failed attempts must leave the program running;
        // the fifth, after the loop, clears the step.
        for (int attempt = 0; attempt < 4; ++attempt) {
            card_advance_load_sequence(*t);
            EXPECT_NE(t->kit.step, nullptr) << attempt;
        }
        card_advance_load_sequence(*t);
        EXPECT_EQ(t->kit.step, nullptr) << c.kind;
        // Five attempts with one open each, and every handle closed again although its read
        // failed.
        EXPECT_EQ(g_faults.opens, 5);
        EXPECT_EQ(g_faults.closes, 5);
        if (std::string(c.dialog) == "status 1") {
            EXPECT_EQ(t->menu.dialog_state, 1);
            EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_UNREAD);
            EXPECT_EQ(card_fakes::count("sound 120"), 1);
        } else {
            EXPECT_EQ(t->menu.dialog_state, 101);
        }
    }
}

TEST_F(CardStepsTest, PocketStationSyncWaitsTwentyFramesThenShowsMessageThree) {
    TestCardRoot root;
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    t.program(&CardStepPrograms::initial_scan, {24, 0});
    card_start_program(*t, t->programs.initial_scan);
    card_advance_load_sequence(*t);
    // All twenty waits happen inside the single interpreter call above, so this step blocks its
    // caller until it gives up.
    EXPECT_EQ(card_fakes::count("wait 0"), 20);
    EXPECT_EQ(t->menu.dialog_state, 3);
    EXPECT_EQ(t->kit.step, nullptr);
}

// Writes the screen's save buffer (seeded `seed`) over the selected save with {30, 25, 26, 0}.
std::int32_t run_write(TestScreen& t, std::uint8_t seed) {
    // The caller must already have set the write_save program and selected a path. The new bytes
    // go straight into the save buffer, as if the screen had prepared them.
    const Bytes next = make_valid_save(seed);
    std::memcpy(&t->save_file, next.data(), next.size());
    card_start_program(*t, t->programs.write_save);
    std::int32_t r = CARD_RESULT_CONTINUE;
    // Counts single interpreter calls, issued ones included. If twelve are not enough, the last
    // result is returned, and callers take anything but FINISHED as a failed write.
    for (int call = 0; call < 12 && r != CARD_RESULT_FINISHED; ++call) r = card_advance_load_sequence(*t);
    return r;
}

void fill_card(const TestCardRoot& root, int used_blocks) {
    // Starts at 2 because the save already occupies two blocks: 2 used blocks add no filler, and
    // 15 add thirteen files and fill the card.
    for (int b = 2; b < used_blocks; ++b) root.put(0, "FILL" + std::to_string(b), 8192);
}

TEST_F(CardStepsTest, WriteReplacesTheSaveWholeOnAnyCardWithoutErasingIt) {
    for (int used : {2, 13, 14, 15}) {
        for (CardScreenKind kind : {CARD_SCREEN_ITEM_EXCHANGE, CARD_SCREEN_PARTNER_HERO}) {
            TestCardRoot root;
            root.put(0, k_save, make_valid_save(1));
            fill_card(root, used);
            TestScreen t(kind);
            open_events(t);
            t.program(&CardStepPrograms::write_save, {30, 25, 26, 0});
            select(t, k_save);
            // Set by hand as the scan would set it: 13 used blocks leave room for a temporary
            // copy, 14 do not. The write must succeed either way.
            t->regs.has_free_space = used <= 13 ? 1 : 0;
            // Raised beforehand so that the check for 0 below proves that the program itself
            // lowers it.
            t->menu.write_in_progress = 1;
            g_faults = {};
            EXPECT_EQ(run_write(t, 2), CARD_RESULT_FINISHED) << used;
            EXPECT_EQ(root.get(0, k_save), make_valid_save(2)) << used;
            // The old save must be replaced without a call to the erase service, since erasing it
            // first would leave a moment with no save on the card.
            EXPECT_EQ(g_faults.erases, 0);
            EXPECT_EQ(t->menu.write_in_progress, 0);
            EXPECT_EQ(g_faults.opens, g_faults.closes);
        }
    }
}

TEST_F(CardStepsTest, AWriteFailingEveryAttemptOpensSecondDialogZeroWithTheOldSaveIntact) {
    for (int used : {2, 15}) {
        TestCardRoot root;
        root.put(0, k_save, make_valid_save(1));
        fill_card(root, used);
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        // The offset matters here: message 0 would otherwise look the same as a dialog_state that
        // nobody had set.
        t->hooks.second_dialog = [](CardScreen& s, std::int32_t m) { s.menu.dialog_state = 100 + m; };
        open_events(t);
        t.program(&CardStepPrograms::write_save, {30, 25, 26, 0});
        select(t, k_save);
        t->regs.has_free_space = used <= 13;
        g_faults.fail_writes = true;
        run_write(t, 2);
        EXPECT_EQ(t->menu.dialog_state, 100);
        EXPECT_EQ(t->kit.step, nullptr);
        EXPECT_EQ(root.get(0, k_save), make_valid_save(1)) << used;
        EXPECT_EQ(g_faults.opens, g_faults.closes);
    }
}

// A writer killed at any moment of the write program leaves the save whole: the old one or the new.
TEST_F(CardStepsTest, KilledWriterAlwaysLeavesAValidSave) {
    for (int used : {2, 15}) {
        TestCardRoot root;
        root.put(0, k_save, make_valid_save(0));
        fill_card(root, used);
        // The fixed seed repeats the same series of delays, from 1 to about 31 milliseconds,
        // though where in the write the kill lands still depends on scheduling.
        std::mt19937 rng(90 + used);
        // The rounds share one card root, so each writer starts from whatever the previous killed
        // one left behind, including unfinished files.
        for (int round = 0; round < 10; ++round) {
            // The child inherits the card root and the installed services, and writes to the same
            // folder that the parent checks after the kill.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
                card_menu_init_card_events(t->kit);
                t.program(&CardStepPrograms::write_save, {30, 25, 26, 0});
                select(t, k_save);
                t->regs.has_free_space = used <= 13;
                // Writes without end until killed; the seed wraps from 255 to 0, which still makes
                // a valid save. A failed write leaves through _Exit, which runs no destructors, so
                // the child cannot remove the parent's card folder.
                for (std::uint8_t seed = 1;; ++seed)
                    if (run_write(t, seed) != CARD_RESULT_FINISHED) std::_Exit(9);
            }
            ::usleep(1000 + rng() % 30000);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            // True only for a death by signal. A child that left through _Exit(9) counts as a
            // normal exit and fails here, so a broken writer cannot pass as a killed one.
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own in round " << round;
            const Bytes file = root.get(0, k_save);
            // Has to stop the test on a mismatch, because the validation below is given only a
            // pointer and no length.
            ASSERT_EQ(file.size(), SAVE_FILE_BYTES) << "round " << round;
            // Checks validity rather than particular bytes, since the parent cannot know which
            // seed was written last.
            EXPECT_EQ(validate_save_file(file.data()), 1) << "round " << round << " used " << used;
        }
    }
}

}  // namespace
