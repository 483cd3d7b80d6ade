// The continue screen on a temporary card folder and a fixture picture resource: the cursor starts
// on the newest save, a confirmed load makes the save the running game, and saves that fail their
// check or belong to another edition never reach it.
#include "overlays/cload/cload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "card_screen_fixtures.h"
#include "cd/cd_disc_root.h"
#include "common/card_events.h"
#include "common/card_menu.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "main/main_globals.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// The saved game begins 384 bytes into a save file, the offset the load test compares from, so the
// tag is its byte 207 and byte 591 of the file.
constexpr std::size_t k_tag_at = 384 + 207;

Bytes text_bytes(const std::uint8_t* text, std::size_t size) { return Bytes(text, text + size); }

// Appends the low byte first whatever the host's byte order: 0x10 becomes 10 00 00 00.
void append32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Overwrites four bytes in place, in the host's byte order. `at + 4` must not exceed the size of
// `b`, because nothing here grows it.
void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// An 8-bit TIM: a 256-colour palette and a 4 x 2 image.
Bytes tim(std::uint8_t fill) {
    Bytes t;
    // A TIM starts with its magic word 0x10. The flag word 9 means 8-bit pixels with a palette.
    append32(t, 0x10);
    append32(t, 0x9);
    // A block's length counts its own 12-byte header: 12 + 512 is the header and 256 palette
    // colours of two bytes each.
    append32(t, 12 + 512);
    append32(t, 0);
    append32(t, 256 | (1u << 16));
    t.insert(t.end(), 512, fill);
    append32(t, 12 + 16);
    append32(t, 0);
    // The width is in 16-bit units, so 4 units by 2 rows take the 16 bytes that follow. The whole
    // TIM is 8 + 524 + 28 = 560 bytes.
    append32(t, 4 | (2u << 16));
    t.insert(t.end(), 16, fill);
    return t;
}

// Resource 1508: header, an icon table with two icons, three pictures.
Bytes picture_resource() {
    // The header is five words: a count, the icon table's offset and three picture offsets. They
    // stay zero until the positions are known.
    Bytes r(20, 0);
    const std::size_t table = r.size();
    append32(r, 2);
    // Icon offsets count from the table's start, behind its three words: 12 and 1196. The header's
    // offsets count from the start of the resource.
    append32(r, 12);
    append32(r, 12 + 1184);
    r.insert(r.end(), 2 * 1184, 0x5A);
    put32(r, 0, 2);
    put32(r, 4, static_cast<std::uint32_t>(table));
    for (int i = 0; i < 3; ++i) {
        // The current size is where the next picture will start, so it is stored before the
        // picture is appended. The offsets come out as 2400, 2960 and 3520, and the resource ends
        // at 4080.
        put32(r, 8 + 4 * i, static_cast<std::uint32_t>(r.size()));
        const Bytes t = tim(static_cast<std::uint8_t>(i));
        r.insert(r.end(), t.begin(), t.end());
    }
    return r;
}

// A save of this game with compatibility tag `tag` and a valid checksum.
Bytes save_with_tag(std::uint8_t seed, std::uint8_t tag) {
    Bytes file = make_valid_save(seed);
    file[k_tag_at] = tag;
    // The checksum is computed after the tag is set, since it has to match the changed file.
    const std::int32_t checksum = compute_save_checksum(file.data());
    std::memcpy(file.data() + offsetof(SaveFile, checksum), &checksum, 4);
    return file;
}

class CloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        card_fakes::install();
        disc_ = fresh_test_folder("sov-cload-disc");
        ASSERT_EQ(sov_native_cd_set_disc_root(disc_.c_str()), 0);
        write_resource(picture_resource());
        put_image_global("field", "g_sov_save_filename_prefix", text_bytes(k_test_save_prefix, 16));
        put_image_global("field", "g_sov_pocketstation_filename_prefix", text_bytes(k_test_pocket_prefix, 16));
        put_image_global("field", "g_new_save_entry_prefix", text_bytes(k_test_new_save, 12));
        put_image_global("field", "g_sov_save_dummy_filename", text_bytes(k_test_save_dummy, 20));
        put_image_global("field", "g_sov_pocketstation_dummy_filename", text_bytes(k_test_pocket_dummy, 20));
        put_image_global("cload", "g_card_steps_initial_scan", {1, 2, 6, 0});
        put_image_global("cload", "g_card_steps_rescan", {1, 2, 6, 0});
        put_image_global("cload", "g_card_steps_idle", {7});
        put_image_global("cload", "g_card_steps_card_info", {1, 2, 0});
        put_image_global("cload", "g_card_steps_read_selected_header", {17, 18, 0});
        put_image_global("cload", "g_card_steps_read_save", {30, 19, 20, 0});
        g_save_compatibility_tag = 7;
        // 0xEE marks the running game as untouched. The tests look for this value to tell whether
        // a load wrote here, and how far.
        std::memset(g_saved_game.bytes, 0xEE, sizeof g_saved_game.bytes);
        render_ = make_render();
    }
    void TearDown() override {
        card_fakes::uninstall();
        std::filesystem::remove_all(disc_);
    }
    // Replaces the resource in the temporary disc folder. The stream is a temporary that closes at
    // the end of its statement, so the file is complete before a test loads it.
    void write_resource(const Bytes& bytes) {
        const auto path = disc_ / "ANA" / "ETC_ETC" / "ETC1508.DAT";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    void begin() {
        cload_begin();
        // The screen gets a pointer into `texts_`, so that vector must not be resized or destroyed
        // while frames run. Set after cload_begin, these are the texts in place for the first
        // frame.
        cload_screen().card_texts = {texts_.data(), texts_.size()};
    }
    // Runs frames with `pad` held until `done` or the screen ends; the number of frames run.
    template <typename Done>
    int run_until(std::uint32_t pad, Done done, int limit = 60) {
        // `done` is asked before each frame, so a condition that already holds returns 0 without
        // running one. The result is -1 if the screen ends, and `limit` if the frames run out;
        // `done` is not asked again after the last frame.
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return frame;
            g_pad_input = pad;
            if (cload_frame(*render_) != 0) return -1;
            // Rewinds the primitive arena so that each frame draws from its start and a long run
            // does not fill it.
            render_->primitive_cursor = render_->primitive_arena;
        }
        return limit;
    }
    // Runs exactly one frame with `pad`, as the condition never holds and the limit is 1. The
    // button counts as held until a later frame passes another pad word.
    void press(std::uint32_t pad) { run_until(pad, [] { return false; }, 1); }
    // Three things must hold together: the entry state is in the range of a list, the selected
    // row's header has been read, and the list element is fully open. Moving the cursor calls for
    // a new wait.
    bool listed() {
        const CardScreen& s = cload_screen();
        return s.kit.entry_state <= CARD_ENTRY_LIST_LIMIT && s.kit.selection_status == CARD_SELECTION_HEADER_READ &&
               card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN;
    }
    bool prompt_open() {
        return card_element_state(cload_screen().menu.elements[CARD_MENU_MODAL]) == CARD_ELEMENT_OPEN;
    }

    std::filesystem::path disc_;
    std::unique_ptr<FieldRenderHalf> render_;
    Bytes texts_ = make_text_table('C');
};

TEST_F(CloadTest, LoadsTheChosenSaveIntoTheRunningGame) {
    TestCardRoot root;
    // The running game's tag is 7. The newer save carries 255, which is also accepted, so the tag
    // check at the end can tell a loaded value from the old one.
    const Bytes older = save_with_tag(1, 7), newer = save_with_tag(2, 255);
    root.put(0, "BASLUS-0472901-1", older);
    root.put(0, "BASLUS-0472902-2", newer);
    root.put(0, "OTHERGAME", 8192);
    begin();
    // The sizes are those of the fixture's image and palette, but the positions are the screen's
    // own: the TIM itself gives 0, 0 for both.
    EXPECT_EQ(card_fakes::calls_starting("upload 512 0 4 2").size(), 1u);
    EXPECT_EQ(card_fakes::calls_starting("upload 0 502 256 1").size(), 1u);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
    EXPECT_EQ(cload_screen().kit.selected_row, 1);  // the newest save
    press(CARD_PAD_CONFIRM);
    ASSERT_LT(run_until(0, [&] { return prompt_open(); }), 60);
    EXPECT_EQ(card_fakes::count("sound 126"), 1);
    press(CARD_PAD_LEFT);  // from the refusal to the load
    // Sets the frame counter just before the load, so the playtime origin checked below can only
    // have come from it.
    card_fakes::recorder().frames = 4321;
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(g_cload_result, 0);
    EXPECT_EQ(card_fakes::count("sound 123"), 1);
    // The saved game and the checksum and magic words behind it.
    EXPECT_EQ(std::memcmp(g_saved_game.bytes, newer.data() + 384, SAVED_GAME_SNAPSHOT_BYTES), 0);
    // The first byte behind the snapshot keeps its mark: the load copies SAVED_GAME_SNAPSHOT_BYTES
    // and no more.
    EXPECT_EQ(g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES], 0xEE);
    EXPECT_EQ(g_save_compatibility_tag, 255u);
    EXPECT_EQ(g_playtime_vsync_origin, 4321u);
}

TEST_F(CloadTest, OnlyACheckedSaveOfThisEditionIsLoaded) {
    struct Case {
        std::uint8_t tag;
        bool break_checksum;
        bool prompt;
        bool loaded;
    };
    // With 7 as the running tag, 9 is refused at the list, while 255 and 7 load. The last case has
    // a good tag and a bad checksum: its prompt opens, and the load fails only after the answer.
    for (const Case c : {Case{9, false, false, false}, Case{255, false, true, true}, Case{7, false, true, true},
                         Case{7, true, true, false}}) {
        TestCardRoot root;
        Bytes file = save_with_tag(3, c.tag);
        // Flipped after the checksum was stored, so the file no longer matches it.
        if (c.break_checksum) file[1000] ^= 1;
        root.put(0, "BASLUS-0472901-1", file);
        std::memset(g_saved_game.bytes, 0xEE, sizeof g_saved_game.bytes);
        g_save_compatibility_tag = 7;
        // Starts each case with an empty recorder; the sound counts below are per case.
        card_fakes::install();
        begin();
        ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
        // One more frame with the list shown, in which the text for a foreign tag is drawn for the
        // first time.
        press(0);
        if (c.tag == 9) {
            EXPECT_EQ(card_fakes::calls_starting("text 1 0 0 0 C42").size(), 1u);
        }
        press(CARD_PAD_CONFIRM);
        // The result is not asserted, because a refused save uses up all 12 frames without a
        // prompt.
        run_until(0, [&] { return prompt_open(); }, 12);
        EXPECT_EQ(prompt_open(), c.prompt) << int(c.tag);
        if (!c.prompt) {
            EXPECT_EQ(card_fakes::count("sound 120"), 1);
            shutdown_card_events(cload_screen().kit);
            continue;
        }
        press(CARD_PAD_RIGHT);
        // Ends in one of two ways: -1 when the save is loaded and the screen closes, or dialog
        // state 4 when the checksum fails.
        const int ended = run_until(CARD_PAD_CONFIRM, [&] { return cload_screen().menu.dialog_state == 4; }, 30);
        EXPECT_EQ(ended == -1, c.loaded) << int(c.tag);
        EXPECT_EQ(g_saved_game.bytes[0] != 0xEE, c.loaded);
        if (c.break_checksum) {
            EXPECT_EQ(card_fakes::count("sound 120"), 1);
        }
        shutdown_card_events(cload_screen().kit);
    }
}

TEST_F(CloadTest, CancelLeavesWithOneAndADirectionWinsOverConfirm) {
    TestCardRoot root;
    root.put(0, "BASLUS-0472901-1", save_with_tag(1, 7));
    root.put(0, "BASLUS-0472902-2", save_with_tag(2, 7));
    begin();
    ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
    // The cursor starts on the newest save, row 1 of two, so down wraps to row 0. Confirm in the
    // same pad word is ignored.
    press(CARD_PAD_DOWN | CARD_PAD_CONFIRM);
    EXPECT_EQ(cload_screen().kit.selected_row, 0);
    EXPECT_FALSE(prompt_open());
    EXPECT_EQ(card_fakes::count("sound 126"), 0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
    EXPECT_EQ(run_until(CARD_PAD_CANCEL, [] { return false; }), -1);
    EXPECT_EQ(g_cload_result, 1);
    EXPECT_EQ(g_saved_game.bytes[0], 0xEE);
}

TEST_F(CloadTest, AnEmptySlotShowsItsTextAndTheOtherSlotIsScannedOnASwitch) {
    TestCardRoot root;
    root.put(1, "BASLUS-0472901-1", save_with_tag(1, 7));
    begin();
    run_until(0, [&] { return cload_screen().kit.entry_state == CARD_ENTRY_NOTHING_LISTED; });
    // Drops what earlier frames drew, so that the count below belongs to a single frame.
    card_fakes::recorder().calls.clear();
    press(0);
    EXPECT_EQ(card_fakes::calls_starting("text 1 132 0 2 C26").size(), 1u);
    press(CARD_PAD_CONFIRM);
    EXPECT_FALSE(prompt_open());
    press(CARD_PAD_RIGHT);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
    EXPECT_EQ(cload_screen().kit.slot, 1);
    EXPECT_EQ(cload_screen().kit.entry_state, 1);
}

// Card 2 holds a save and a file no card can hold: the slot cannot be read, and the continue screen
// says so (card text 8) rather than showing an empty card; confirm does nothing and card 1 still
// lists its save.
TEST_F(CloadTest, ACardWithAStrayFileShowsTheCardErrorAndCardOneStillLists) {
    TestCardRoot root;
    root.put(0, "BASLUS-0472901-1", save_with_tag(1, 7));
    root.put(1, "BASLUS-0472902-2", save_with_tag(2, 7));
    // A memory card stores files in whole blocks of 8192 bytes, so 1000 bytes cannot be a card
    // file.
    root.put(1, "NOTES.TXT", 1000);
    begin();
    ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
    press(CARD_PAD_RIGHT);
    ASSERT_LT(run_until(0, [&] { return cload_screen().kit.entry_state == CARD_ENTRY_ACCESS_FAILED; }), 60);
    card_fakes::recorder().calls.clear();
    // Confirm alternates with an empty pad, giving ten separate presses. The error text must be
    // drawn in each of the 20 frames.
    for (int n = 0; n < 20; ++n) press(n % 2 == 0 ? CARD_PAD_CONFIRM : 0);
    EXPECT_EQ(cload_screen().kit.entry_state, CARD_ENTRY_ACCESS_FAILED);
    EXPECT_EQ(card_fakes::calls_starting("text 1 132 0 2 C8").size(), 20u);
    EXPECT_TRUE(card_fakes::calls_starting("text 1 132 0 2 C26").empty());
    EXPECT_FALSE(prompt_open());
    EXPECT_EQ(card_fakes::count("sound 126"), 0);
    press(CARD_PAD_LEFT);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 60);
    EXPECT_EQ(cload_screen().kit.slot, 0);
    EXPECT_EQ(cload_screen().kit.entry_state, 1);
}

TEST_F(CloadTest, MalformedPictureResourceIsRefusedWithOneLine) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // Each case overwrites one word of a good resource: offset 4 is the icon table's, 8 and 12 are
    // the first two pictures', and the last, 2408, is the first picture's palette block length. As
    // signed numbers, 0xFFFFFFFC is -4 and 0xFFFFFFF0 is -16.
    const Case cases[] = {
        {"icon table past the end", 4, 0x7FFFFFF0},
        {"negative icon table", 4, 0xFFFFFFFC},
        {"picture past the end", 8, 0x00100000},
        {"negative picture", 12, 0xFFFFFFF0},
        {"palette block longer than the file", 20 + 12 + 2 * 1184 + 8, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        Bytes r = picture_resource();
        put32(r, c.at, c.value);
        write_resource(r);
        card_fakes::install();
        testing::internal::CaptureStderr();
        EXPECT_EQ(cload_load_icon_resources(), 0) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("[sov-native] ", 0), 0u) << c.what;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what;
        // Nothing may reach video memory from a refused resource, even when only the second
        // picture's offset is bad.
        EXPECT_TRUE(card_fakes::calls_starting("upload").empty()) << c.what;
        EXPECT_EQ(cload_screen().icon_offsets, nullptr);
    }
    // A good resource loads after the refusals, so a failed attempt leaves nothing behind that
    // blocks the next.
    write_resource(picture_resource());
    EXPECT_EQ(cload_load_icon_resources(), 1);
}

}  // namespace
