/*
 * Builds a disc folder on the host, points the CD layer at it and puts the game's globals, fakes
 * and overlay entries into a known start state before each test. The fixture owns the folder and
 * deletes it on teardown. A test changes files or the fakes' answers, then runs a state, which
 * steps the fiber until a nonzero status comes back.
 */
#include "game_test_disc.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "core/game_loop.h"
#include "core/unit.h"
#include "game_fakes.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/saved_game_fields.h"
#include "overlays/field/field_world.h"
#include "overlays/overlay_entries.h"
#include "overlays/overlay_loading.h"
#include "support/test_files.h"

namespace game_test {

namespace {

// Logs the call before answering, so a test can tell that the dispatch reached the registered
// entry.
int title_entry(void*) {
    fakes::world().events.push_back("title");
    return fakes::world().title_next;
}

int wsel_entry(RenderContext*) {
    fakes::world().events.push_back("wsel");
    return fakes::world().wsel_next;
}

// The fiber body. It returns a nonzero value because the stepping loop reads 0 as still running.
int one_state(void) {
    main_game_run_state();
    return k_state_done;
}

}  // namespace

// `size` must be at least 4, since the id overwrites the first word. The other bytes depend on the
// id: with id 16, byte 4 is 4 * 7 + 16 = 44.
std::vector<std::uint8_t> overlay_file(std::uint32_t id, std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + id);
    std::memcpy(image.data(), &id, sizeof id);
    return cd_test::compress(image);
}

void GameTest::SetUp() {
    root = new_temp_folder("sov-game");
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(sov_native_cd_set_disc_root(root.c_str()), 0);
    cdrom_reset();
    write("BIN/FIELD.BIN", overlay_file(4));
    write("BIN/WMAP.BIN", overlay_file(15));
    write("BIN/TITLE.BIN", overlay_file(16));
    write("BIN/GNAME.BIN", overlay_file(5));
    write("BIN/WSEL.BIN", overlay_file(13));
    write("BIN/CLOAD.BIN", overlay_file(18));
    write("BIN/MOVIE.BIN", overlay_file(0x4D4F5649));
    write("MAP/FDATA/FONT.PRS", overlay_file(0x464F4E54, 256));

    fakes::reset();
    sov_native_game_loop_reset();
    sov_overlay_reset_state();
    sov_unit_reset();
    sov_native_overlay_set_title_entry(title_entry);
    sov_native_overlay_set_wsel_entry(wsel_entry);
    sov_native_overlay_set_gname_entry(sov_native_run_gname);
    // Clears everything up to and including the four-byte `joined_pet` field.
    std::memset(g_saved_game.bytes, 0, saved_game::joined_pet + 4);
    g_pending_game_state = 0;
    g_previous_game_state = 255;
    g_current_land = 0;
}

void GameTest::TearDown() {
    sov_native_overlay_set_title_entry(nullptr);
    sov_native_overlay_set_wsel_entry(nullptr);
    sov_native_overlay_set_gname_entry(nullptr);
    sov_native_game_loop_reset();
    cdrom_reset();
    std::error_code ec;
    // The error code overload keeps a failed delete from throwing out of the teardown.
    std::filesystem::remove_all(root, ec);
}

void GameTest::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

void GameTest::remove(const std::string& relative) { std::filesystem::remove(root / relative); }

// The step limit turns a state that never ends into a test failure with status 0 instead of a
// hang.
int GameTest::run_state(std::uint32_t state) {
    g_game_state = state;
    sov_native_game_loop_reset();
    // The field waits once per frame, each wait one host step.
    for (int step = 0; step < 100000; ++step) {
        const int status = sov_native_game_loop_step(one_state);
        if (status != 0) return status;
    }
    ADD_FAILURE() << "state " << state << " never ended";
    return 0;
}

void GameTest::save_game(std::uint16_t id, const char* hero, std::uint32_t options) {
    saved_game::write<std::uint16_t>(saved_game::identity, id);
    char* name = saved_game::character_name(0);
    // Zero padding removes the tail of a longer earlier name. `hero` must fit in the field.
    std::memset(name, 0, saved_game::character_name_bytes);
    std::memcpy(name, hero, std::strlen(hero));
    saved_game::write<std::uint32_t>(saved_game::options, options);
}

}  // namespace game_test
