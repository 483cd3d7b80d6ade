// The crafting screens' image (GOSUB) from byte edits to the demo disc's: streamed into the
// secondary overlay area as the field streams it and decoded, then opened through its entry (its
// id check and its image tables included) on the screen sequence the first byte picks, with
// materials and equipment held, and run for forty frames of scripted pads inside the field's
// guarded run, so that its text archive, colour table and lists are used as the screens use them.
#include <cstdint>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_test_compressor.h"
#include "demodisc/demo_gosub.h"
#include "field/field_host.h"
#include "gosub/gosub_fixture.h"
#include "libcd.h"
#include "menu/menu_image.h"
#include "overlays/field/ui/field_menu_runs.h"
#include "overlays/gosub/gosub.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"

namespace {

constexpr int k_frames_per_pad = 5;
namespace pad = menu_test::pad;
constexpr std::uint32_t k_pads[8] = {0, pad::confirm, pad::cancel, pad::up, pad::down, pad::left, pad::right, pad::triangle};
const SovNativeCdResourcePath k_table[] = {{CD_RES_GOSUB_BIN, "BIN/GOSUB.BIN", 0}};
// Screen sequences the field opens (254 ends them).
const std::vector<std::int32_t> k_sequences[] = {{0, 254}, {10, 254}, {11, 254}, {15, 254},
                                                 {5, 254}, {9, 254},  {0, 13, 254}, {10, 255, 254}};

class Harness : public gosub_test::GosubTest {
public:
    void TestBody() override {}
    void start(void) {
        SetUp();
        hold(10, 2);
        hold(3, 5);
        hold(64, 7);
        hold(97, 1);
        hold(100, 2);
        put_equipment(0, 0, "Blade");
        put_equipment(1, 1, "Hatchet");
    }
    void stop(void) { TearDown(); }
    using GosubTest::frame;
};

struct Run {
    Harness* harness = nullptr;
    const std::vector<std::int32_t>* sequence = nullptr;
    std::uint8_t script[8] = {};
};
Run s_run;

int body(void) {
    field_stream_secondary_overlay(CD_RES_GOSUB_BIN);
    gosub_open_screen_sequence(field_secondary_area(FIELD_GOSUB_WORK), s_run.sequence->data());
    for (int frame = 0; frame < 8 * k_frames_per_pad; ++frame)
        if (s_run.harness->frame(k_pads[s_run.script[frame / k_frames_per_pad] % 8]) != 0) break;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    static const fuzz::StoredImage seed(demo_disc::demo_gosub_image());
    static Harness harness;
    fuzz::Input in(data, size);
    s_run.harness = &harness;
    s_run.sequence = &k_sequences[in.byte() % 8];
    for (std::uint8_t& pad : s_run.script) pad = in.byte();
    disc.put(disc.path_of(CD_RES_GOSUB_BIN), seed.edited(in.rest(), in.left()));
    cdrom_reset();
    fuzz::quietly([&] {
        harness.start();
        int next_state = 0;
        sov_native_field_run_entry(body, &next_state);
        harness.stop();
    });
    return 0;
}
