// Runs the GOVER image, edited by the input (fuzz_images.h), as the field opens the game-over
// screen: the image streamed at the secondary overlay area through the game's stream, then the
// screen's entry (which checks the image's id) on a fixture picture, song and effect bank, faded in
// and left with a held button. The first input byte picks the picture, song and bank numbers (one
// of each on the fixture disc); the edits follow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/ps1_memory.h"
#include "demodisc/demo_gover.h"
#include "newgame_support.h"
#include "overlays/secondary_entries.h"
#include "support/fuzz_program.h"
#include "title_test_support.h"

namespace {

constexpr std::uint32_t k_cross = 0x20;
std::uint8_t s_mode = 0;

int run_game_over(void) {
    sov_native_gover_entry(sov_native_ram + 0x580000, 3 + (s_mode & 1), 5 - (s_mode >> 1 & 1), 2 + (s_mode >> 2 & 1));
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoredImage seed(demo_disc::demo_gover_image());
    static fuzz::ProgramDisc disc(10, "BIN/GOVER.BIN");
    fuzz::Input in(data, size);
    s_mode = in.byte();
    const std::vector<std::uint8_t> file = seed.edited(in.rest(), in.left());
    title_test::world() = title_test::World{};
    newgame_test::field() = newgame_test::Field{};
    newgame_test::field().pad = [](int) { return k_cross; };
    title_test::world().files[4092 + 3] = newgame_test::test_tim(0x09);
    title_test::world().files[81 + 2] = newgame_test::effect_bank(64, 256);
    fuzz::quietly([&] { disc.run(file, fuzz::secondary_overlay_address, run_game_over); });
    return 0;
}
