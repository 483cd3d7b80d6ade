/*
 * Plays one fuzz input through a card screen from a clean start. run splits the input, puts the
 * edited image on an in-memory disc, rebuilds the card folders and the globals, and leaves the
 * arguments for body in s_run. body then streams the image, opens the screen and feeds it the pad
 * script inside the field's guarded run. The disc, folders, seed image and render buffer live on
 * between inputs, so run sets the changing state again before each one and undoes the fakes, the
 * loaded unit and the pad afterwards.
 */
#include "card_program_fuzz.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "card_screen_fixtures.h"
#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "common/card_menu.h"
#include "common/card_save_file.h"
#include "core/unit.h"
#include "demodisc/demo_save.h"
#include "field/field_host.h"
#include "libcd.h"
#include "main/main_globals.h"
#include "overlays/carda/carda_private.h"
#include "overlays/field/ui/field_menu_runs.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"
#include "support/test_files.h"

namespace card_fuzz {
namespace {

constexpr std::uint32_t k_secondary_area = 0x80140000;
constexpr int k_frames_per_pad = 5;
// The order is part of the input format: seed_header describes its script by these indices. Other
// bytes wrap modulo 8, so 9 means confirm again.
constexpr std::uint32_t k_pads[8] = {0, CARD_PAD_CONFIRM, CARD_PAD_CANCEL, CARD_PAD_UP, CARD_PAD_DOWN, CARD_PAD_LEFT,
                                     CARD_PAD_RIGHT, CARD_PAD_SELECT};
// In ascending order of resource, as the disc layer looks them up.
const SovNativeCdResourcePath k_table[] = {
    {CD_RES_CARDA_BIN, "BIN/CARDA.BIN", 0},     {CD_RES_CLOAD_BIN, "BIN/CLOAD.BIN", 0},
    {CD_RES_NIKI_BIN, "BIN/NIKI.BIN", 0},       {CD_RES_ADDHERO_BIN, "BIN/ADDHERO.BIN", 0},
    {CD_RES_POCKETSTATION_PET_TRANSFER, "ANA/ETC_ETC/ETC1506.DAT", 0},
    {CD_RES_CLOAD_ICON_SET, "ANA/ETC_ETC/ETC1508.DAT", 0},
};

// Copies n bytes with the zero padding included, so n must not exceed the size of the array behind
// t.
std::vector<std::uint8_t> text(const std::uint8_t* t, std::size_t n) { return {t, t + n}; }

// The field image's card names as the fixtures give them.
void put_field_names(void) {
    put_image_global("field", "g_sov_save_filename_prefix", text(k_test_save_prefix, 16));
    put_image_global("field", "g_sov_pocketstation_filename_prefix", text(k_test_pocket_prefix, 16));
    put_image_global("field", "g_new_save_entry_prefix", text(k_test_new_save, 12));
    put_image_global("field", "g_sov_save_dummy_filename", text(k_test_save_dummy, 20));
    put_image_global("field", "g_sov_pocketstation_dummy_filename", text(k_test_pocket_dummy, 20));
    put_image_global("field", "g_card_full_entry_name", {'F', 'U', 'L', 0});
    // Interface words "U0" to "U49" (the field's table is 408 bytes).
    std::vector<std::uint8_t> words(2 * 50);
    // Fifty 16-bit offsets come first, so "U0" starts at byte 100 and "U1" at 103. The whole table
    // takes 100 + 10 * 3 + 40 * 4 = 290 bytes.
    for (int n = 0; n < 50; ++n) {
        const auto offset = static_cast<std::uint16_t>(words.size());
        std::memcpy(words.data() + 2 * n, &offset, 2);
        const std::string word = "U" + std::to_string(n);
        words.insert(words.end(), word.begin(), word.end());
        words.push_back(0);
    }
    put_image_global("field", "g_field_ui_text_table", words);
}

// A save of this game in slot 0 (game 0x2222, save 5, one pending item), the other slot empty.
class Cards {
public:
    Cards() : root_(fresh_test_folder("sov-card-program-fuzz")) {}
    ~Cards() { std::filesystem::remove_all(root_); }
    // The folders are made anew for each input, because a screen may have written or deleted files
    // in the run before.
    void reset(void) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "slot0");
        std::filesystem::create_directories(root_ / "slot1");
        std::vector<std::uint8_t> save = make_valid_save(3);
        save[384 + 207] = 7;
        save[384 + 212] = 0x22, save[384 + 213] = 0x22, save[384 + 214] = 5;
        save[384 + 23] = 1;
        save[13024] = 'a';
        // make_valid_save summed the bytes before these edits, so the checksum has to be computed
        // again. The magic is untouched.
        const std::int32_t checksum = compute_save_checksum(save.data());
        std::memcpy(save.data() + offsetof(SaveFile, checksum), &checksum, 4);
        // Outside the SOV_JP build this gives "BASLUS-0472903-3": the prefix, a hex number, a sign
        // and a suffix.
        const std::string name = std::string(reinterpret_cast<const char*>(k_test_save_prefix)) + "03-3";
        test_write_file_bytes(root_ / "slot0" / name, save);
        sov_native_card_reset_state();
        sov_native_card_set_root(root_.c_str());
    }

private:
    static void test_write_file_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // If the file can't be opened, the run simply goes on with an empty card.
        if (f == nullptr) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::filesystem::path root_;
};

// The arguments of body, which is handed over as a plain function and takes none. The pointers are
// borrowed from run and its caller.
struct Run {
    const Screen* screen = nullptr;
    std::uint8_t mode = 0;
    std::uint8_t script[8] = {};
    FieldRenderHalf* render = nullptr;
};
Run s_run;

int body(void) {
    // Has to come before begin, which enters the unit that this call loads.
    field_stream_secondary_overlay(s_run.screen->resource);
    s_run.screen->begin(s_run.mode);
    FieldRenderHalf& render = *s_run.render;
    // Eight pads of five frames make at most 40 frames; frame 12, for example, reads script[2].
    for (int frame = 0; frame < 8 * k_frames_per_pad; ++frame) {
        g_pad_input = k_pads[s_run.script[frame / k_frames_per_pad] % 8];
        // Each frame reuses the arena from its start, so primitives don't pile up over the run.
        render.primitive_cursor = render.primitive_arena;
        if (s_run.screen->frame(render) != 0) break;
    }
    return 0;
}

}  // namespace

int run(const Screen& screen, const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    // The initializer of this static puts the fixed files on the disc once; the screen's own image
    // is replaced on each call further down.
    static const bool files = [] {
        disc.put(disc.path_of(CD_RES_CLOAD_ICON_SET), demo_disc::demo_cload_pictures());
        // The PocketStation's pet program, which the save screen's pet modes write: zeros.
        disc.put(disc.path_of(CD_RES_POCKETSTATION_PET_TRANSFER),
                 std::vector<std::uint8_t>(CARD_PET_RESOURCE_BYTES, 0));
        return true;
    }();
    (void)files;
    static Cards cards;
    // Built from the screen of the first call and then kept, so one process must pass the same
    // screen each time.
    static const fuzz::StoredImage seed(screen.seed());
    static std::unique_ptr<FieldRenderHalf> render = make_render();
    fuzz::Input in(data, size);
    s_run.screen = &screen;
    s_run.mode = in.byte();
    for (std::uint8_t& pad : s_run.script) pad = in.byte();
    s_run.render = render.get();
    // With the mode's top bit the file is cut short (to 1/9 to 8/9 of the image, by bits 4-6): its
    // missing tail decodes as zeros.
    std::size_t kept = seed.size();
    // Mode 0xB0 has the top bit set and 3 in bits 4-6, so 4/9 of the image is kept: 4000 bytes of
    // 9000. The screen still receives the whole mode byte.
    if ((s_run.mode & 0x80) != 0) kept = seed.size() * ((s_run.mode >> 4 & 7) + 1) / 9;
    disc.put(disc.path_of(screen.resource), seed.edited(in.rest(), in.left(), kept));
    cdrom_reset();
    cards.reset();
    card_fakes::install();
    put_field_names();
    g_save_compatibility_tag = 7;
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    // The running game's identity differs from that of the save on the card (0x2222), so the two
    // count as different games.
    g_saved_game.layout.identity = {0x1111, 1};
    g_saved_game_ctx = &g_saved_game.layout;
    fuzz::quietly([&] {
        int next_state = 0;
        sov_native_field_run_entry(body, &next_state);
    });
    // The cleanup stands here and not at the end of body, because a refused image or failed check
    // can stop the field before body returns.
    if (screen.end != nullptr) screen.end();
    card_fakes::uninstall();
    // Takes the image's unit out of the secondary area, so the next input starts without it.
    sov_unit_unload_at(k_secondary_area);
    g_pad_input = 0;
    return 0;
}

}  // namespace card_fuzz
