// The in-game save screen driven frame by frame on temporary card folders: a save and its load
// round trip, the list input, prompts that lose their card, dialogs, the format refusal, a write
// that fails for good on a full card, and the frame checks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "carda_test_support.h"
#include "common/card_events.h"
#include "common/card_save_file.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "core/ps1_memory.h"
#include "main/main_globals.h"
#include "saves/memory_card.h"

namespace {

constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM;

// The directory is read in no fixed order, so the result can be compared directly only when at
// most one save is expected.
std::vector<std::string> saves_in(const TestCardRoot& root, int slot) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root.slot(slot)))
        if (e.path().filename().string().rfind("BASLUS-04729", 0) == 0) names.push_back(e.path().filename().string());
    return names;
}

// The saved game begins at byte 384 of the file, so the member's offset is counted from there. The
// copy avoids an unaligned read.
std::int32_t play_time_of(const Bytes& file) {
    std::int32_t t;
    std::memcpy(&t, file.data() + 384 + offsetof(SavedGameLayout, play_time), 4);
    return t;
}

// Adds the steps the flow tests share: saving on the row under the cursor, and leaving with
// cancel. Both wait for the list first, because a press before the header is read would meet a
// screen that is still busy.
class CardaScreenFlowTest : public CardaScreenTest {
protected:
    CardMenuElement& modal() { return screen().menu.elements[CARD_MENU_MODAL]; }
    // Follows one save to its end: the prompt is answered, sound 122 tells that the write
    // succeeded, and the notice that opens after it is closed with confirm. The failing overwrite
    // test relies on the same sound staying away.
    void save_on_selected_row() {
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        answer_yes();
        ASSERT_LT(run_until(0, [&] { return card_fakes::count("sound 122") > 0; }), 80);
        ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);  // "saved"
        frame(k_confirm);
    }
    void leave() {
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        // The condition never holds, so -1 can only come from the screen ending by itself within
        // 40 frames.
        EXPECT_EQ(run_until(CARD_PAD_CANCEL, [] { return false; }, 40), -1);
    }
};

// Mode 0 saves through the new-save row, mode 1 loads it back, and a second save over it keeps its
// number, takes the next serial and leaves one save.
TEST_F(CardaScreenFlowTest, SaveLoadAndSaveAgainRoundTrip) {
    TestCardRoot root;
    // Neighbouring bytes differ, so a copy that is shifted or cut short does not compare equal.
    // The play time and tag are set afterwards because the loop overwrites them.
    for (std::size_t i = 0; i < SAVED_GAME_AREA_BYTES; ++i) g_saved_game.bytes[i] = static_cast<std::uint8_t>(i * 7);
    g_saved_game.layout.play_time = 1000;
    g_saved_game.layout.compatibility_tag = 7;
    // The builder counts play time on the frame clock, the load restarts it from the screen's.
    const auto now = static_cast<std::uint32_t>(sov_time_frames());
    // The clock started 500 frames ago on top of a stored 1000, so the save must hold 1500 plus
    // the frames that pass during the test. This is why the play time is checked as a range.
    g_playtime_vsync_origin = now - 500;
    const SavedGame before = g_saved_game;

    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    // The card is empty, so the new-save row is the only one.
    EXPECT_EQ(kit().entry_state, 1);
    EXPECT_STREQ(kit().entries[0][0].name, "NEWSAVE_");
    EXPECT_EQ(kit().selection_status, CARD_SELECTION_NEW_SAVE);
    // Drops the earlier text calls, so the C11 looked for below must have been drawn during the
    // save.
    card_fakes::recorder().calls.clear();
    save_on_selected_row();
    EXPECT_EQ(card_fakes::calls_starting("text 4 144 0 2 C11").size() > 0, true);
    leave();
    EXPECT_EQ(g_field_card_overlay_mode, 3);
    ASSERT_EQ(saves_in(root, 0), std::vector<std::string>{"BASLUS-047290-1"});
    const Bytes saved = root.get(0, "BASLUS-047290-1");
    ASSERT_EQ(saved.size(), SAVE_FILE_BYTES);
    EXPECT_EQ(validate_save_file(saved.data()), 1);
    // The launcher's own reader must accept the file as well as the game's check.
    EXPECT_EQ(sov::launcher::SovSave::validate(saved), sov::launcher::SovSave::Status::Valid);
    const auto elapsed = [&] { return static_cast<std::int32_t>(static_cast<std::uint32_t>(sov_time_frames()) - now); };
    EXPECT_GE(play_time_of(saved), 1500);
    EXPECT_LE(play_time_of(saved), 1500 + elapsed());
    EXPECT_EQ(std::memcmp(saved.data() + 384 + offsetof(SavedGameLayout, items),
                          before.bytes + offsetof(SavedGameLayout, items), sizeof before.layout.items),
              0);

    // A fill that shows what the load writes: the snapshot must replace it, while the first byte
    // behind the snapshot must still be 0xEE.
    std::memset(g_saved_game.bytes, 0xEE, sizeof g_saved_game.bytes);
    // Sets the screen's frame clock to a value other than the real one, so the origin checked
    // after the load can only have come from the screen.
    card_fakes::recorder().frames = static_cast<int>(now - 600);
    begin(1);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    answer_yes();
    // A successful load ends the screen without a further press.
    EXPECT_EQ(run_until(0, [] { return false; }, 60), -1);
    EXPECT_EQ(card_fakes::count("sound 123"), 1);
    EXPECT_EQ(g_field_card_overlay_mode, 2);
    EXPECT_EQ(std::memcmp(g_saved_game.bytes, saved.data() + 384, SAVED_GAME_SNAPSHOT_BYTES), 0);
    EXPECT_EQ(g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES], 0xEE);
    EXPECT_EQ(g_playtime_vsync_origin, now - 600);
    EXPECT_EQ(card_fakes::count("fade to 0 0 0 8"), 1);

    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    ASSERT_EQ(kit().selected_row, 0);  // the newest save, before the new-save row
    save_on_selected_row();
    leave();
    // Only the serial in the name went up, from 0 to 1, and the old file is gone.
    ASSERT_EQ(saves_in(root, 0), std::vector<std::string>{"BASLUS-047291-1"});
    const Bytes again = root.get(0, "BASLUS-047291-1");
    EXPECT_EQ(validate_save_file(again.data()), 1);
    // On from the loaded value, counted from the load.
    EXPECT_GE(play_time_of(again), play_time_of(saved) + 600);
    // The origin was put 600 frames before now, so the second save adds those 600 to the loaded
    // time plus whatever has passed since.
    EXPECT_LE(play_time_of(again), play_time_of(saved) + 600 + elapsed());
}

// The notice closes on confirm, its other confirm button or cancel, and that press is used up: the
// list rescanned behind the notice (its cursor on the save just written) neither asks to overwrite
// that save nor closes the screen.
TEST_F(CardaScreenFlowTest, ThePressThatClosesTheSavedNoticeActsOnNothingElse) {
    for (const std::uint32_t press : {CARD_PAD_CONFIRM, CARD_PAD_CONFIRM_ALT, CARD_PAD_CANCEL}) {
        TestCardRoot root;
        card_fakes::recorder() = card_fakes::Recorder{};
        begin(0);
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        answer_yes();
        // Waits until the notice is open and the list behind it is ready as well, since only then
        // could one press reach both.
        ASSERT_LT(run_until(0, [&] { return modal_open() && modal().draw == carda_draw_save_complete && listed(); }), 80);
        ASSERT_EQ(kit().entry_state, 2) << "the save and the new-save row";
        // Sounds 126 and 125 are counted from here, because answering the first prompt has already
        // played some.
        const int accepted = card_fakes::count("sound 126"), cursor = card_fakes::count("sound 125");
        frame(press);
        EXPECT_EQ(card_element_state(modal()), CARD_ELEMENT_FREE) << press;
        EXPECT_EQ(card_fakes::count("sound 125"), cursor + 1) << press;
        // A prompt needs several frames to open, so idle frames are run before checking that none
        // did.
        for (int n = 0; n < 10; ++n) frame();
        EXPECT_EQ(card_element_state(modal()), CARD_ELEMENT_FREE) << press << ": a prompt opened";
        EXPECT_EQ(card_fakes::count("sound 126"), accepted) << press;
        EXPECT_EQ(card_element_state(screen().menu.elements[CARD_MENU_LIST]), CARD_ELEMENT_OPEN) << press;
        EXPECT_EQ(g_field_card_overlay_mode, 1) << press << ": the screen was left";
        EXPECT_TRUE(listed()) << press;
        // Each round begins the screen anew, so the card events of this one are closed first.
        shutdown_card_events(kit());
    }
}

TEST_F(CardaScreenFlowTest, LoadModeRefusesAnotherTagUnlessTheGameTakesAny) {
    struct Case {
        std::uint32_t running;
        std::uint8_t file;
        bool prompt;
        bool wrong_version_text;
    };
    // Equal tags are accepted, and a running tag of 255 takes any file. The wildcard works in one
    // direction only: a file tagged 255 is refused under tag 7, though without the wrong-version
    // text.
    const Case cases[] = {{7, 7, true, false}, {7, 9, false, true}, {255, 9, true, false}, {7, 255, false, false}};
    for (const Case& c : cases) {
        TestCardRoot root;
        root.put(0, "BASLUS-0472901-1", carda_save_with_tag(1, c.file));
        card_fakes::recorder() = card_fakes::Recorder{};
        g_save_compatibility_tag = c.running;
        begin(1);
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        // One idle frame draws the panel for the selected save, so the text can be checked before
        // anything is pressed.
        frame();
        EXPECT_EQ(card_fakes::calls_starting("text 4 0 0 0 C42").size() > 0, c.wrong_version_text) << int(c.file);
        frame(k_confirm);
        // The result is not checked, as a refused save is expected to use up all twelve frames
        // without a prompt.
        run_until(0, [&] { return modal_open(); }, 12);
        EXPECT_EQ(modal_open(), c.prompt) << c.running << " " << int(c.file);
        // Sound 120 is the refusal, so it plays exactly when no prompt opens.
        EXPECT_EQ(card_fakes::count("sound 120"), c.prompt ? 0 : 1);
        shutdown_card_events(kit());
    }
}

TEST_F(CardaScreenFlowTest, UpAndDownWrapAndTheShouldersMoveLikeThem) {
    TestCardRoot root;
    root.put(0, "BASLUS-0472901-1", carda_save_with_tag(1, 7));
    root.put(0, "BASLUS-0472902-2", carda_save_with_tag(2, 7));
    root.put(0, "OTHERGAME", 8192);
    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    ASSERT_EQ(kit().entry_state, 4);  // two saves, the new-save row, the other game's file
    // Each row is the cursor after that press, starting from the row before: up from 0 wraps to 3,
    // down returns to 0, and L1 and R1 repeat the pattern. Up and down together leave the row at 0
    // but still play the cursor sound.
    const std::pair<std::uint32_t, std::int32_t> presses[] = {
        {CARD_PAD_UP, 3}, {CARD_PAD_DOWN, 0}, {CARD_PAD_DOWN, 1}, {CARD_PAD_L1, 0},
        {CARD_PAD_L1, 3}, {CARD_PAD_R1, 0},   {CARD_PAD_UP | CARD_PAD_DOWN, 0}};
    kit().selected_row = 0;
    for (const auto& [pad, row] : presses) {
        // Each move starts a new header read, so the next press waits for it to finish.
        ASSERT_LT(run_until(0, [&] { return listed(); }), 40);
        const int sounds = card_fakes::count("sound 125");
        frame(pad);
        EXPECT_EQ(kit().selected_row, row) << pad;
        EXPECT_EQ(card_fakes::count("sound 125"), sounds + 1) << pad;
    }
    // Confirm on the other game's file is refused and opens nothing.
    ASSERT_LT(run_until(0, [&] { return listed(); }), 40);
    // Rows 0 and 1 are the saves, 2 is the new-save row and 3 the other game's file.
    kit().selected_row = 3;
    frame(k_confirm);
    EXPECT_FALSE(modal_open());
    // A window that is still opening is not open either; only the free state shows that none was
    // started.
    EXPECT_EQ(card_element_state(screen().menu.elements[CARD_MENU_MODAL]), CARD_ELEMENT_FREE);
}

TEST_F(CardaScreenFlowTest, ACardTakenOutUnderThePromptWritesNothingAndRescans) {
    TestCardRoot root;
    root.put(0, "BASLUS-0472901-1", carda_save_with_tag(1, 7));
    const Bytes old = root.get(0, "BASLUS-0472901-1");
    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    frame(k_confirm);
    ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);
    // Moving the slot's folder away stands for pulling the card out. Its files are kept, so moving
    // it back returns the same card.
    std::filesystem::rename(root.slot(0), root.slot(0).string() + "-out");
    const int sounds = card_fakes::count("sound 120");
    // The answer of the card-info request made before the card went comes first.
    EXPECT_LT(run_until(0, [&] { return !modal_open(); }, 4), 4);
    EXPECT_EQ(card_element_state(screen().menu.elements[CARD_MENU_MODAL]), CARD_ELEMENT_FREE);
    EXPECT_EQ(card_fakes::count("sound 120"), sounds + 1);
    // The slot is scanned again at once and finds no card.
    EXPECT_EQ(kit().entry_state, CARD_ENTRY_CARD_ERROR);
    // Confirming where the prompt was does nothing; the card comes back and is listed again.
    frame(k_confirm);
    std::filesystem::rename(root.slot(0).string() + "-out", root.slot(0));
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    EXPECT_EQ(saves_in(root, 0), std::vector<std::string>{"BASLUS-0472901-1"});
    // The same bytes under the same name show that the interrupted prompt wrote nothing.
    EXPECT_EQ(root.get(0, "BASLUS-0472901-1"), old);
}

TEST_F(CardaScreenFlowTest, AnOpenDialogIsNotOpenedAgainAndConfirmLeavesThree) {
    TestCardRoot root;
    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    carda_open_status_dialog(5);
    // The window is already taken by the first call, so the second does nothing, which the single
    // sound 120 shows.
    carda_open_status_dialog(5);
    EXPECT_EQ(card_fakes::count("sound 120"), 1);
    // Opening the dialog also drops the listing, so the card is read again behind it.
    EXPECT_EQ(kit().entry_state, CARD_ENTRY_UNREAD);
    ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);
    // Room for the two lines of text checked below, drawn at heights 0 and 16.
    EXPECT_EQ(card_element_height(screen().menu.elements[CARD_MENU_MODAL]), 36);
    frame();
    EXPECT_EQ(card_fakes::calls_starting("text 4 128 0 2 C50").size(), 1u);
    EXPECT_EQ(card_fakes::calls_starting("text 4 128 16 2 C43").size(), 1u);
    frame(k_confirm);
    EXPECT_EQ(g_field_card_overlay_mode, 3);
    EXPECT_EQ(card_element_state(screen().menu.elements[CARD_MENU_MODAL]), CARD_ELEMENT_FREE);
    carda_open_status_dialog(5);  // closed: it opens again
    EXPECT_EQ(card_fakes::count("sound 120"), 2);
}

TEST_F(CardaScreenFlowTest, ARefusedFormatLeavesTheUnformattedStateAndConfirmReopensThePrompt) {
    TestCardRoot root;
    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    carda_open_format_prompt();
    ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);
    frame(k_confirm);  // on "no"
    EXPECT_EQ(kit().entry_state, CARD_ENTRY_NO_CARD);
    // The refusal is remembered so that the list shows C90 and does not open the prompt again by
    // itself; the next confirm clears it.
    EXPECT_EQ(carda_screen().format_declined, 1);
    EXPECT_EQ(card_element_state(screen().menu.elements[CARD_MENU_MODAL]), CARD_ELEMENT_FREE);
    card_fakes::recorder().calls.clear();
    frame();
    EXPECT_EQ(card_fakes::calls_starting("text 4 150 0 2 C90").size(), 1u);
    frame(k_confirm);
    EXPECT_EQ(card_element_state(screen().menu.elements[CARD_MENU_MODAL]), CARD_ELEMENT_OPENING);
    EXPECT_EQ(screen().menu.elements[CARD_MENU_MODAL].draw, carda_draw_format_prompt);
    EXPECT_EQ(carda_screen().format_declined, 0);
    // The reopened prompt starts on "no" again, the same choice that the first confirm took.
    EXPECT_EQ(screen().menu.choice_toggle, 1);
}

// A card with 14 used blocks: the overwrite rewrites the save where it is, and when every write
// fails the old save stays whole and can still be loaded.
TEST_F(CardaScreenFlowTest, AFullCardOverwriteThatFailsForGoodKeepsTheOldSave) {
    TestCardRoot root;
    const Bytes old = carda_save_with_tag(4, 7);
    root.put(0, "BASLUS-0472901-1", old);
    // Twelve files of one block and the two blocks of the save make 14. A card has 15 for files,
    // so one is left, too little for a second copy of the save.
    for (int b = 0; b < 12; ++b) root.put(0, "FILL" + std::to_string(b), 8192);
    static const CardFileServices real = card_file_services();
    // Starts as a copy of the working table, so only writes fail while scanning and reading go on
    // as usual. The table is a local that is installed by address, so it has to be taken out again
    // before the test returns.
    CardFileServices failing = real;
    failing.write = [](int, const void*, std::int32_t) { return -1; };
    card_set_file_services(&failing);
    begin(0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    // Confirms that the fill worked: without this the screen could write a new file first and the
    // case would not be the one meant.
    ASSERT_EQ(screen().regs.has_free_space, 0);
    ASSERT_EQ(kit().selected_row, 0);
    answer_yes();
    ASSERT_LT(run_until(0, [&] { return modal_open() && modal().draw == carda_draw_status_dialog; }), 80);
    EXPECT_EQ(screen().menu.dialog_state, 0);
    frame();
    EXPECT_EQ(card_fakes::calls_starting("text 4 128 0 2 C30").size(), 1u);
    // The success sound must not have been played for a write that failed.
    EXPECT_EQ(card_fakes::count("sound 122"), 0);
    frame(k_confirm);
    EXPECT_EQ(g_field_card_overlay_mode, 3);
    // Puts working services back before the card is rescanned and the old save is loaded.
    card_set_file_services(nullptr);
    leave();
    EXPECT_EQ(root.get(0, "BASLUS-0472901-1"), old);

    // Clears out the game in memory, so the comparison after the load can only succeed with data
    // read from the old file.
    std::memset(g_saved_game.bytes, 0xEE, sizeof g_saved_game.bytes);
    begin(1);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    answer_yes();
    EXPECT_EQ(run_until(0, [] { return false; }, 60), -1);
    EXPECT_EQ(std::memcmp(g_saved_game.bytes, old.data() + 384, SAVED_GAME_SNAPSHOT_BYTES), 0);
}

// A card holding a file no card can hold cannot be read: in save and load mode the list says so
// (card text 8), never offers a new save, a prompt or a format, and writes nothing; the other card
// still works, and the card lists again once the file is gone.
TEST_F(CardaScreenFlowTest, ACardWithAStrayFileShowsTheCardErrorAndOffersNothing) {
    for (const std::int32_t mode : {0, 1}) {
        TestCardRoot root;
        const Bytes save = carda_save_with_tag(1, 7);
        root.put(0, "BASLUS-0472901-1", save);
        // Files on a card take whole blocks of 8192 bytes, and 1000 is not a multiple of that.
        root.put(0, "NOTES.TXT", 1000);
        card_fakes::recorder() = card_fakes::Recorder{};
        begin(mode);
        ASSERT_LT(run_until(0, [&] { return kit().entry_state == CARD_ENTRY_ACCESS_FAILED; }), 80) << mode;
        // Alternates press and release for 40 frames, so confirm arrives as twenty fresh presses
        // and each has a chance to open something.
        for (int n = 0; n < 40; ++n) frame(n % 2 == 0 ? k_confirm : 0);
        EXPECT_EQ(kit().entry_state, CARD_ENTRY_ACCESS_FAILED) << mode;
        EXPECT_GE(card_fakes::calls_starting("text 4 150 0 2 C8").size(), 20u) << mode;
        EXPECT_TRUE(card_fakes::calls_starting("text 4 1 ").empty()) << mode << ": a row was drawn";
        EXPECT_EQ(card_element_state(modal()), CARD_ELEMENT_FREE) << mode;
        EXPECT_EQ(card_fakes::count("sound 126"), 0) << mode;
        EXPECT_EQ(saves_in(root, 0), std::vector<std::string>{"BASLUS-0472901-1"});
        EXPECT_EQ(root.get(0, "BASLUS-0472901-1"), save);
        frame(CARD_PAD_RIGHT);
        ASSERT_LT(run_until(0, [&] { return kit().slot == 1 && kit().entry_state != CARD_ENTRY_UNREAD; }), 80);
        // An empty card still shows the new-save row in save mode, while load mode has nothing to
        // list.
        EXPECT_EQ(kit().entry_state, mode == 0 ? 1 : CARD_ENTRY_NOTHING_LISTED) << "the empty card 2";
        // Removed while the other card is shown; returning to the slot scans it again and finds
        // the file gone.
        std::filesystem::remove(root.slot(0) / "NOTES.TXT");
        frame(CARD_PAD_LEFT);
        ASSERT_LT(run_until(0, [&] { return kit().slot == 0 && listed(); }), 80) << mode;
        // Save mode lists the save and the new-save row, load mode the save alone.
        EXPECT_EQ(kit().entry_state, mode == 0 ? 2 : 1);
        shutdown_card_events(kit());
    }
}

// The service hook is a plain function pointer and cannot capture, so the render half it watches
// and the values it sees are kept in globals.
FieldRenderHalf* g_watched = nullptr;
std::vector<int> g_flags_seen;

TEST_F(CardaScreenTest, TheFrameChecksItsRenderHalfAndRestoresTheDisplayFlag) {
    TestCardRoot root;
    begin(0);
    // The check ends the process with code 3. EXPECT_EXIT runs it in a child, so the parent can go
    // on to the missing cursor.
    EXPECT_EXIT(carda_update_frame(nullptr), testing::ExitedWithCode(3), "CARDA frame or cursor missing");
    render_->primitive_cursor = nullptr;
    EXPECT_EXIT(carda_update_frame(render_.get()), testing::ExitedWithCode(3), "CARDA frame or cursor missing");
    CardScreenServices watching = card_screen_services();
    // The hook is called in the middle of a frame, the only time the borrowed field can be seen
    // holding something other than the caller's value.
    watching.text_reset_scratch = [] { g_flags_seen.push_back(g_watched->display_rect.y); };
    card_set_screen_services(&watching);
    g_watched = render_.get();
    // During the frame display_rect.y carries a flag taken from the clip position: 240 gives 1 and
    // 8 gives 0. The 77 must be back once the frame returns.
    for (const short clip_y : {240, 8}) {
        render_->draw_env.clip.y = clip_y;
        render_->display_rect.y = 77;
        frame();
        EXPECT_EQ(render_->display_rect.y, 77);
    }
    EXPECT_EQ(g_flags_seen, (std::vector<int>{1, 0}));
}

TEST_F(CardaScreenTest, AWrongOverlayStopsTheField) {
    // Any id but the screen's own 12 will do; init has to stop before it uses data from another
    // overlay.
    const std::uint32_t id = 13;
    std::memcpy(sov_native_fixed_address(0x80140000), &id, sizeof id);
    EXPECT_EXIT(carda_init(work_.data(), 0), testing::ExitedWithCode(3), "CARDA");
}

}  // namespace
