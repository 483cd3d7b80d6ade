/*
 * Drives the two transfer screens against temporary card folders with the card, screen and clock
 * services replaced by fakes. SetUp captures the folder services, puts a wrapper in front of them
 * that can refuse writes, and fills the globals both overlay units read. A test then sets step_
 * and screen_ for its screen, enters through enter(), and pumps frames with run_until(), which the
 * waiting helpers build on. The predicates read the live screen state, or the recorded draw calls,
 * between frames.
 */
#include "card_transfer_fixtures.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "common/card_menu.h"
#include "common/card_save_file.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "core/unit.h"
#include "main/main_globals.h"
#include "overlays/secondary_entries.h"

namespace {

Bytes bytes_of(const std::uint8_t* text, std::size_t size) { return Bytes(text, text + size); }

// The static is filled on the first call only, so that call has to come before the wrapper is
// installed; SetUp makes it for this reason. Later calls return the same captured table whatever
// is installed by then.
const CardFileServices& real() {
    static const CardFileServices saved = card_file_services();
    return saved;
}

// The entries are matched to the members of CardFileServices by position, so a member added or
// moved there needs the same change here. The lambdas capture nothing and so convert to plain
// function pointers. g_fail_writes is read on each write, which lets a test switch failure on in
// the middle of a transfer.
const CardFileServices k_failing_writes = {
    [](int c) { return real().info(c); },
    [](int c) { return real().load(c); },
    [](int c) { return real().clear(c); },
    [](int s) { return real().wait(s); },
    [](const char* p, std::int32_t m) { return real().open(p, m); },
    [](int h) { return real().close(h); },
    [](int h, void* d, std::int32_t n) { return real().read(h, d, n); },
    [](int h, const void* d, std::int32_t n) { return g_fail_writes ? -1 : real().write(h, d, n); },
    [](const char* p) { return real().erase(p); },
    [](const char* p, DIRENTRY* e) { return real().first(p, e); },
    [](DIRENTRY* e) { return real().next(e); },
    [](int c) { return real().card_type(c); },
    [](int m, int c, int* r) { return real().mcx_sync(m, c, r); },
    [](const char* p, void* d, std::int32_t n) { return real().peek(p, d, n); },
};

}  // namespace

bool g_fail_writes = false;

// Counting starts at 2 because the save under test already takes two blocks. With blocks = 15 the
// loop adds OTHER0 to OTHER12, thirteen files of one block each; with 2 or less it adds nothing.
void fill_card(const TestCardRoot& root, int blocks) {
    for (int used = 2, n = 0; used < blocks; ++used, ++n) root.put(0, "OTHER" + std::to_string(n), 8192);
}

void put16(Bytes& b, std::size_t at, std::uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// Only a pointer goes to the checksum function, so the vector must already hold a whole save file.
// Call it after the last edit, since later changes are not covered by the stored sum.
void reseal(Bytes& file) {
    const std::int32_t checksum = compute_save_checksum(file.data());
    std::memcpy(file.data() + offsetof(SaveFile, checksum), &checksum, 4);
}

// Starts from a valid save and overwrites the fields the transfer screens look at. The four item
// records lie 64 bytes apart and only their first byte is set: pending = 2 gives 'a', 'b', 0, 0
// and a count byte of 2. Keep pending within 0 to 4, as the count byte takes it unchanged.
Bytes transfer_save(std::uint16_t game, std::uint16_t save, int pending, std::uint8_t seed) {
    Bytes file = make_valid_save(seed);
    file[0] = 'S';
    file[1] = 'C';
    put16(file, k_at_game, game);
    put16(file, k_at_save, save);
    // The same tag SetUp puts into g_save_compatibility_tag, so these saves match the running game
    // unless a test changes one of the two.
    file[k_at_tag] = 7;
    for (int i = 0; i < 4; ++i) file[k_at_items + 64 * i] = i < pending ? static_cast<std::uint8_t>('a' + i) : 0;
    file[k_at_count] = static_cast<std::uint8_t>(pending);
    reseal(file);
    return file;
}

void CardTransferTest::SetUp() {
    // Captures the folder services while they are still the installed ones; the wrapper set below
    // forwards to this copy.
    real();
    g_fail_writes = false;
    card_set_file_services(&k_failing_writes);
    card_fakes::install();
    put_image_global("field", "g_sov_save_filename_prefix", bytes_of(k_test_save_prefix, 16));
    put_image_global("field", "g_sov_pocketstation_filename_prefix", bytes_of(k_test_pocket_prefix, 16));
    put_image_global("field", "g_new_save_entry_prefix", bytes_of(k_test_new_save, 12));
    put_image_global("field", "g_sov_save_dummy_filename", bytes_of(k_test_save_dummy, 20));
    put_image_global("field", "g_sov_pocketstation_dummy_filename", bytes_of(k_test_pocket_dummy, 20));
    // Both units get identical step programs, so the tests of either screen can share this
    // fixture.
    for (const char* unit : {"niki", "addhero"}) {
        put_image_global(unit, "g_card_steps_initial_scan", {1, 2, 6, 0});
        put_image_global(unit, "g_card_steps_rescan", {1, 2, 6, 0});
        put_image_global(unit, "g_card_steps_idle", {7});
        put_image_global(unit, "g_card_steps_card_info", {1, 2, 0});
        put_image_global(unit, "g_card_steps_read_selected_header", {17, 18, 0});
        put_image_global(unit, "g_card_steps_read_save", {30, 19, 20, 0});
        put_image_global(unit, "g_card_steps_read_saved_copy", {30, 27, 28, 0});
        put_image_global(unit, "g_card_steps_write_save", {30, 25, 26, 0});
    }
    g_save_compatibility_tag = 7;
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    // Has to follow the memset, which would wipe it.
    g_saved_game.layout.identity = {0x1111, 1};
    render_ = make_render();
}

void CardTransferTest::TearDown() {
    card_set_file_services(nullptr);
    card_fakes::uninstall();
}

// The id word goes to the start of the overlay area before the init call, since the shared entry
// serves both images. step_ and screen_ must be set by then. The card texts are a view into
// texts_, so that vector must not be resized while the screen runs.
void CardTransferTest::enter(std::uint32_t id, int mode) {
    auto* image = static_cast<std::uint8_t*>(sov_unit_host_address(0x80140000, "test overlay"));
    ASSERT_NE(image, nullptr);
    std::memcpy(image, &id, 4);
    niki_addhero_init(nullptr, mode);
    screen_().card_texts = {texts_.data(), texts_.size()};
}

// The condition is tested before each frame, so 0 means it already held and limit means no test
// saw it hold. It is not tested again after the last frame. With limit 1 and a condition that is
// never true, as press() uses it, exactly one frame runs.
int CardTransferTest::run_until(std::uint32_t pad, const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return frame;
        g_pad_input = pad;
        result_ = step_(render_.get());
        if (result_ != 0) return -1;
        // Each frame starts again at the beginning of the arena; otherwise the primitives of a
        // long run would pile up past its end.
        render_->primitive_cursor = render_->primitive_arena;
    }
    return limit;
}

// Compares the end of the recorded line including the space before it, so "C1" is found in "text 4
// 0 0 0 C1" but not in a line ending in "C11". It searches everything recorded since the recorder
// was last cleared.
bool CardTransferTest::drew(const std::string& text) {
    for (const std::string& c : card_fakes::recorder().calls)
        if (c.rfind("text ", 0) == 0 && c.size() >= text.size() + 1 &&
            c.compare(c.size() - text.size() - 1, std::string::npos, " " + text) == 0)
            return true;
    return false;
}

// entry_state is a row count up to the limit and a state number above it, so the first test rules
// out unread and error states.
bool CardTransferTest::listed() {
    const CardScreen& s = screen_();
    return s.kit.entry_state <= CARD_ENTRY_LIST_LIMIT && s.kit.selection_status == CARD_SELECTION_HEADER_READ &&
           card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN;
}

bool CardTransferTest::prompt_open() {
    return card_element_state(screen_().menu.elements[CARD_MENU_MODAL]) == CARD_ELEMENT_OPEN;
}

bool CardTransferTest::page(std::int32_t state) {
    return screen_().kit.entry_state == state &&
           card_element_state(screen_().menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN;
}

// The row must be one the cursor can reach, because the loop has no other end. Moving the cursor
// makes the screen read another header, hence the wait afterwards.
void CardTransferTest::select_row(std::int32_t row) {
    while (screen_().kit.selected_row != row) press(CARD_PAD_DOWN);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
}

// Each of the eight rounds lets the child run for 2000 to 41999 microseconds before the kill. The
// seed repeats the delays, but where the child stands at that moment still depends on scheduling.
// Rounds share one card, so each starts from what the last kill left.
void CardTransferTest::kill_during_transfers(const TestCardRoot& root, const std::string& name, unsigned seed,
                                             const std::function<void()>& transfer) {
    std::mt19937 rng(seed);
    for (int round = 0; round < 8; ++round) {
        // The child works on its own copy of memory; only what it writes to the card folder is
        // seen by the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            for (;;) transfer();
        ::usleep(2000 + rng() % 40000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that ended by itself would mean the transfer was never interrupted, so the round
        // must end by signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << round;
        const Bytes file = root.get(0, name);
        ASSERT_EQ(file.size(), SAVE_FILE_BYTES) << round;
        EXPECT_EQ(validate_save_file(file.data()), 1) << round;
    }
}
