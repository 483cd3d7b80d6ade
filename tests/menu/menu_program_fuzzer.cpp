// Runs the ring menu on its program image with an input's byte edits (support/fuzz_images.h) as a
// mod's edits are made: the edited image is the disc's MENU file, which the field streams into the
// secondary overlay area (the real disc layer decodes the unit) and the menu checks by its id word
// before it starts. The menu then runs for a few tens of frames with the screen harness's fakes
// (tests/menu/menu_harness.h), a party of three with held items and a pad script that the input's
// first byte picks, so that its menu tree, content pages, menu scripts and operations are used as
// the game uses them. A decode that refuses the image, a failed check and the end of the script
// stop the run through the game's guard.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "common/script_shared_globals.h"
#include "core/game_lifecycle.h"
#include "core/unit.h"
#include "demo_menu.h"
#include "field/field_host.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "overlays/field/ui/field_menu_runs.h"
#include "overlays/menu/menu.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"

namespace {

namespace pad = menu_test::pad;

constexpr std::int32_t k_image_resource = 6;
const SovNativeCdResourcePath k_table[] = {{k_image_resource, "BIN/MENU.BIN", 0}};
/// Frames of pad words before the run is stopped.
constexpr int k_frames = 40;

// What a script presses: the tree and content cursors' directions, confirming, cancelling and the
// menu's other buttons (Start, which closes it, not among them).
constexpr std::uint32_t k_presses[] = {pad::down, pad::down,   pad::confirm, pad::right,      pad::confirm, pad::up,
                                       pad::left, pad::cancel, pad::square,  pad::triangle,   pad::l1,      pad::r1,
                                       pad::l2,   pad::r2,     pad::select,  pad::confirm_alt};

struct Stopped {};

std::uint8_t s_mode = 0;

// Frame `frame`'s pad word of script `s_mode`: a press every other frame, from a walk the mode seeds.
std::uint32_t script_word(int frame) {
    if (frame >= k_frames) throw Stopped{};
    if (frame % 2 != 0) return 0;
    std::uint32_t x = (s_mode & 0x3Fu) * 2654435761u + static_cast<std::uint32_t>(frame / 2) * 40503u;
    x ^= x >> 13;
    x *= 0x5BD1E995u;
    x ^= x >> 15;
    return k_presses[x % (sizeof k_presses / sizeof k_presses[0])];
}

[[noreturn]] void stop(int) { throw Stopped{}; }

void fill_party(void) {
    menu_test::reset_saved_game();
    menu_test::join_second_member(1, false, "SECOND");
    menu_test::join_third_member((s_mode & 0x40u) != 0);
    menu_test::put_item(0, 0, "SWORD");
    menu_test::put_item(1, 1, "MAIL");
    menu_test::put_item(2, 2, "FLUTE");
    menu_test::put_item(3, 3, "HERB");
    menu_test::put_item(4, 0, "AXE");
}

}  // namespace

// The field's stop: the run ends here as the game's guard would end the field.
void sov_native_field_fail(const char*) { throw Stopped{}; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    static const fuzz::StoredImage seed(demo_menu::menu_image());
    static std::unique_ptr<RenderContext[]> buffers(new RenderContext[2]);
    fuzz::Input in(data, size);
    s_mode = in.byte();
    disc.put(k_table[0].relative_path, seed.edited(in.rest(), in.left()));
    cdrom_reset();
    menu_test::fuzz_world();
    menu_test::world().hooks.columns = (s_mode & 0x80u) != 0;
    menu_test::world().pad = script_word;
    menu_test::world().frame_limit = 4 * k_frames;
    fill_party();
    // Some runs start on one of the image's menu scripts, as the field asks for after a screen.
    g_active_script = (s_mode & 0x20u) != 0 ? 1 + (s_mode & 0x0Fu) : 0;
    g_script_repeat_count = 0;
    std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState));
    sov_native_game_set_guard(stop);
    fuzz::quietly([] {
        try {
            field_stream_secondary_overlay(k_image_resource);
            menu_run(buffers.get());
        } catch (const Stopped&) {
        }
    });
    sov_native_game_set_guard(nullptr);
    if (std::getenv("SOV_FUZZ_VERBOSE") != nullptr)
        std::fprintf(stderr, "menu: %d input frames, %d drawn, %zu events\n", menu_test::world().input_frames,
                     menu_test::count("draw"), menu_test::world().events.size());
    menu_test::end_fuzz_world();
    sov_unit_reset();
    cdrom_reset();
    return 0;
}
