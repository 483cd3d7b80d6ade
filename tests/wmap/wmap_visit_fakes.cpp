// Fakes of the pad layer, the disc's error status, the sound driver and the graphics calls the
// visit makes, and of the later map parts through which the tests drive and watch a visit.
#include <cstring>
#include <string>

#include "cd/cd_disc.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "overlays/wmap_host.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"
#include "wmap_visit_fakes.h"

using wmap_test::note;
using wmap_test::visit;

namespace wmap_test {
Visit& visit() {
    static Visit v;
    return v;
}
}  // namespace wmap_test

const ControllerSample* sov_input_sample(int) { return &visit().pad; }
void update_controllers(void) {}
void set_controller_vsync_interval(int) {}
int cdrom_get_error_status(void) { return visit().cd_error; }

std::int32_t sov_sound_play_song(const void*) {
    note("play song");
    return 1;
}
void sov_sound_set_tempo(std::int32_t) {}
std::int32_t sov_sound_upload_bank(const void*, std::int32_t) { return 0; }
void sov_sound_stop_all_songs(void) {}
void sov_sound_release_all_effects(void) {}

int sov_graphics_copy(RECT* area, int x, int y) {
    note("copy " + std::to_string(area->x) + "," + std::to_string(area->y) + " to " + std::to_string(x) + "," +
         std::to_string(y));
    return 0;
}
int sov_graphics_download(RECT* area, void* pixels) {
    std::memset(pixels, 0, std::size_t(area->w) * std::size_t(area->h) * 2);
    return 0;
}
void sov_graphics_show(int on) { note("show " + std::to_string(on)); }
int sov_graphics_reset(int) {
    note("reset");
    return 0;
}
void sov_graphics_draw_packet(void* packet) { note("picture " + std::to_string(static_cast<P_TAG*>(packet)->r0)); }

// The map's per-frame work begins with the menu: the tests see the frame's button words there.
void wmap_update_menu(void) {
    visit().held = g_wmap_buttons_held;
    visit().repeat = g_wmap_buttons_repeat;
    if (visit().on_frame) visit().on_frame(g_wmap_frame_count);
}
// The hero stands on (2, 5), as the party's set-up leaves it.
void wmap_init_party_travel(void) {
    WmapTraveler& hero = g_wmap_travelers[0];
    hero.cell_x = hero.destination_x = 2;
    hero.cell_y = hero.destination_y = 5;
    hero.target_x = 160 * 2 - 160;
    hero.target_y = 160 * 5 - 160;
    hero.moving = 0;
}
void wmap_commit_land_entry(std::int32_t x, std::int32_t y) {
    note("commit " + std::to_string(x) + "," + std::to_string(y));
}
std::int32_t wmap_special_effect_34_run(std::int32_t reset) {
    note("effect 34 " + std::to_string(reset));
    return 1;
}
namespace wmap_test {
void record_drawn_frame(void) {
    DrawnFrame frame{g_wmap_frame_count, visit().held, visit().repeat, {}};
    for (const P_TAG* tag : entry_packets(*g_wmap_current_frame, 1)) frame.entry_1_codes.push_back(tag->code);
    visit().drawn.push_back(frame);
    visit().held = visit().repeat = 0;
}
}  // namespace wmap_test
