// The in-game save screen's image (CARDA) from byte edits to the demo disc's: streamed and decoded,
// checked, and run in the mode the first byte picks (save, load, the PocketStation pet out and
// in) for forty frames of scripted pads on a card with one save, so that its card step lists,
// texts and title templates are used as the screen uses them.
#include <vector>

#include "card_program_fuzz.h"
#include "demodisc/demo_save.h"
#include "main/render_buffers.h"
#include "common/card_events.h"
#include "overlays/carda/carda.h"
#include "overlays/carda/carda_private.h"

namespace {

std::vector<std::uint8_t> s_work(CARDA_WORK_BYTES);

const CardaFieldServices k_field = {[] {}, [](int, int, int, int) {}, [](std::int32_t) {}};

void begin(std::uint8_t mode) {
    carda_set_field_services(&k_field);
    g_field_card_overlay_mode = mode % 4 + 1;
    g_field_card_pet_slot = mode / 4 % 4;
    carda_init(s_work.data(), mode % 4);
}

int frame(FieldRenderHalf& render) { return carda_update_frame(&render); }

void end(void) {
    shutdown_card_events(carda_screen().card.screen.kit);
    carda_set_field_services(nullptr);
}

const card_fuzz::Screen k_screen = {12, "BIN/CARDA.BIN", [] { return demo_disc::demo_carda_image().bytes; }, begin,
                                    frame, end};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return card_fuzz::run(k_screen, data, size);
}
