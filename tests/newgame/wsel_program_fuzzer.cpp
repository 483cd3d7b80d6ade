// The home-land selection's image (WSEL) from byte edits to the demo disc's: streamed to the main
// overlay base as the game's state machine streams it and decoded, identified and run through the
// overlay dispatch inside the game loop, with the new-game fakes answering forty frames of
// scripted pads before asking to quit, so that its sprite records, hero poses, cell tables and
// pad repeat words are used as the screen uses them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "core/game_lifecycle.h"
#include "core/game_loop.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "demodisc/demo_field.h"
#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "newgame_support.h"
#include "overlays/overlay_entries.h"
#include "overlays/overlay_loading.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"
#include "title_test_support.h"

extern const SovUnit sov_unit_wsel;

namespace {

constexpr int k_frames = 40;
constexpr int k_frames_per_pad = 5;
constexpr std::uint32_t k_render = 0x80170000;
// The preview button: Square for the NTSC-U disc, Triangle for the Japanese disc.
constexpr std::uint32_t k_preview = SOV_JP ? 0x1000 : 0x8000;
constexpr std::uint32_t k_pads[8] = {0,
                                     title_test::pad_confirm,
                                     title_test::pad_back,
                                     title_test::pad_up,
                                     title_test::pad_down,
                                     title_test::pad_left,
                                     title_test::pad_right,
                                     k_preview};
const SovNativeCdResourcePath k_table[] = {{CD_RES_WSEL_BIN, "BIN/WSEL.BIN", 0}};

std::uint8_t s_script[8] = {};

int step(void) {
    sov_overlay_load(CD_RES_WSEL_BIN, sov_unit_wsel.vram);
    sov_overlay_wait();
    sov_overlay_run_wsel(sov_native_fixed_address(sov_unit_wsel.vram),
                         static_cast<RenderContext*>(sov_native_fixed_address(k_render)));
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    static const fuzz::StoredImage seed(demo_field::wsel_image());
    fuzz::Input in(data, size);
    const std::uint8_t options = in.byte();
    for (std::uint8_t& pad : s_script) pad = in.byte();
    disc.put(disc.path_of(CD_RES_WSEL_BIN), seed.edited(in.rest(), in.left()));
    cdrom_reset();
    title_test::world() = title_test::World{};
    newgame_test::field() = newgame_test::Field{};
    // Buttons are tapped (a press needs a release before it), directions held.
    title_test::world().pad = [](int update) -> std::uint16_t {
        const std::uint8_t pick = s_script[update / k_frames_per_pad % 8] % 8;
        return static_cast<std::uint16_t>(pick >= 3 && pick <= 6 ? k_pads[pick] : update % 2 != 0 ? k_pads[pick] : 0);
    };
    newgame_test::field().quit = [] { return title_test::world().frames.size() >= k_frames; };
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    g_saved_game.bytes[40] = options;  // the saved options (pad layout, a home land required)
    std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState));
    sov_native_overlay_set_wsel_entry(sov_native_run_wsel);
    fuzz::quietly([&] {
        sov_native_game_loop_reset();
        for (int n = 0; n < 4 * k_frames && sov_native_game_loop_step(step) == 0; ++n) {
        }
        sov_native_game_loop_reset();
    });
    sov_unit_unload_at(sov_unit_wsel.vram);
    return 0;
}
