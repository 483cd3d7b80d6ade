// The item-exchange screen's image (NIKI) from byte edits to the one the unit-screen tests build:
// streamed and decoded, opened through the shared entry (its id check included) to collect items
// or, by the first byte, to deliver them back, and run for forty frames of scripted pads on a card
// with the partner's save.
#include <cstring>

#include "card_program_fuzz.h"
#include "card_transfer_image.h"
#include "common/script_shared_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/niki/card_transfer.h"
#include "overlays/niki/niki.h"
#include "overlays/secondary_entries.h"

namespace {

void begin(std::uint8_t mode) {
    if (mode & 1) {
        // A delivery to the partner (game 0x2222, save 5) of shared records 0 and 2.
        g_field_niki_state = 9;
        g_field_niki_partner_game_id = 0x2222;
        g_field_niki_partner_save_id = 5;
        std::memset(g_field_shared_items, 0, sizeof(FieldItemRecord) * 4);
        std::memset(&g_field_shared_items[0], 0x40, sizeof(FieldItemRecord));
        std::memset(&g_field_shared_items[2], 0x42, sizeof(FieldItemRecord));
    }
    niki_addhero_init(nullptr, mode & 1);
}

int frame(FieldRenderHalf& render) { return niki_update_frame(&render); }

const card_fuzz::Screen k_screen = {17, "BIN/NIKI.BIN", [] { return card_transfer_image("niki", 19); }, begin, frame,
                                    nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return card_fuzz::run(k_screen, data, size);
}
