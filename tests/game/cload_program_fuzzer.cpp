// The continue screen's image (CLOAD) from byte edits to the demo disc's: streamed and decoded,
// checked, and run for forty frames of scripted pads on a card with one save and the demo disc's
// pictures, so that its card step lists and texts are used as the screen uses them.
#include "card_program_fuzz.h"
#include "demodisc/demo_save.h"
#include "main/render_buffers.h"
#include "overlays/cload/cload.h"
#include "overlays/overlay_loading.h"

namespace {

void begin(std::uint8_t) {
    sov_overlay_require(demo_disc::k_demo_cload_id, "CLOAD");
    cload_begin();
}

int frame(FieldRenderHalf& render) { return cload_frame(render); }

const card_fuzz::Screen k_screen = {16, "BIN/CLOAD.BIN", [] { return demo_disc::demo_cload_image().bytes; }, begin,
                                    frame, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return card_fuzz::run(k_screen, data, size);
}
