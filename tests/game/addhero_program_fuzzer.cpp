// The partner-hero screen's image (ADDHERO) from byte edits to the one the unit-screen tests
// build: streamed and decoded, opened through the shared entry (its id check included) to add a
// partner or, by the first byte, to return the guest partner, and run for forty frames of scripted
// pads on a card with the partner's save.
#include <cstring>

#include "card_program_fuzz.h"
#include "card_transfer_image.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/addhero/addhero.h"
#include "overlays/secondary_entries.h"

namespace {

void begin(std::uint8_t mode) {
    if (mode & 1) {
        // A running guest partner from game 0x2222, save 5.
        g_saved_game.layout.guest_origin = {0x2222, 5};
        g_saved_game.layout.guest_loaded = 1;
        auto* partner = reinterpret_cast<std::uint8_t*>(&g_saved_game.layout.characters[1]);
        std::memset(partner, 0x5C, 592);
        partner[24] = 0x03;
    }
    niki_addhero_init(nullptr, mode & 1);
}

int frame(FieldRenderHalf& render) { return addhero_state_step(&render); }

const card_fuzz::Screen k_screen = {18, "BIN/ADDHERO.BIN", [] { return card_transfer_image("addhero", 20); }, begin,
                                    frame, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return card_fuzz::run(k_screen, data, size);
}
