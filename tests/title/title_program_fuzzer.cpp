// Runs the TITLE image, edited by the input (fuzz_images.h), as the game starts its title: the
// image streamed at its load address through the game's stream and identified as the title's
// runner identifies it, then the title menu's frames and, once it picks a new game, the new game
// template and the hero and weapon screen's frames, with a scripted pad for a few dozen frames
// each. The first input byte picks the pad script's phase; the edits follow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "demodisc/demo_party.h"
#include "demodisc/demo_wmap.h"
#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "overlays/overlay_entries.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/title/title_menu.h"
#include "overlays/title_frames.h"
#include "support/fuzz_program.h"
#include "title/title_disc.h"
#include "title_test_support.h"

extern const SovUnit sov_unit_title;

namespace {

constexpr int k_menu_frames = 40;
constexpr int k_hero_frames = 60;
constexpr std::uint16_t k_down = 0x4000, k_up = 0x1000, k_right = 0x2000, k_left = 0x8000, k_cross = 0x20,
                        k_circle = 0x40;

TitleMenuContext* s_context = new TitleMenuContext;
std::uint8_t s_phase = 0;

std::vector<std::uint8_t> seed_image(void) {
    std::vector<std::uint8_t> image = title_test::title_disc_image();
    demo_disc::put_demo_party(image);
    demo_wmap::place_lands(image);
    return image;
}

int run_title_screens(void) {
    SovNativeOverlayInfo info{};
    const void* image = sov_native_fixed_address(sov_unit_title.vram);
    if (sov_native_overlay_identify(CD_RES_TITLE_BIN, image, 4, &info) != 0 || info.kind != SOV_NATIVE_OVERLAY_TITLE)
        return 0;
    TitleMenuContext* context = s_context;
    init_title_display(context);
    title_open_frames(context, false);
    for (int frame = 0; frame < k_menu_frames; ++frame) {
        ScreenFrame& f = context->frames[frame & 1];
        sov_native_title_ClearOTagR(f.ordering_table, screen_ordering_table_entries);
        f.primitive_cursor = reinterpret_cast<std::uint8_t*>(f.primitives);
        update_and_draw_fade(&f);
        render_title_backdrop(&f);
        render_title_menu_items(&f);
        handle_title_menu_input();
        if (g_title_menu_exit_state != 0) break;
    }
    if (g_title_selected_item != 0) return 0;
    load_saved_game_template(0);
    g_title_menu_exit_state = 0;
    init_save_slot_menu();
    for (int frame = 0; frame < k_hero_frames && g_title_menu_exit_state == 0; ++frame) {
        ScreenFrame& f = context->frames[frame & 1];
        sov_native_title_ClearOTagR(f.ordering_table, screen_ordering_table_entries);
        f.primitive_cursor = reinterpret_cast<std::uint8_t*>(f.primitives);
        update_and_draw_fade(&f);
        render_save_slot_menu(&f);
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoredImage seed(seed_image());
    static fuzz::ProgramDisc disc(CD_RES_TITLE_BIN, "BIN/TITLE.BIN");
    fuzz::Input in(data, size);
    s_phase = in.byte();
    const std::vector<std::uint8_t> file = seed.edited(in.rest(), in.left());
    title_test::world() = title_test::World{};
    // Down and up in the menu, a new game at frame 24 (the phase moves it), then around the hero
    // and weapon pages and back.
    title_test::world().pad = [](int update) -> std::uint16_t {
        static const std::uint16_t k_script[] = {0, k_down, 0, k_up,   0, k_down,  0, k_up,   0, k_cross,  0, k_right,
                                                 0, k_down, 0, k_down, 0, k_cross, 0, k_left, 0, k_circle, 0, k_cross};
        const int at = update + (s_phase & 15) - 14;
        return at < 0 ? 0 : k_script[at % 24];
    };
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState));
    g_previous_game_state = 255;
    g_title_menu_exit_state = 0;
    fuzz::quietly([&] { disc.run(file, sov_unit_title.vram, run_title_screens); });
    return 0;
}
