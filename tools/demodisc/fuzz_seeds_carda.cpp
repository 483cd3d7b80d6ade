// The in-game save screen's seeds: the kit's, and its texts, item names, title templates, save
// icon offsets and own step lists and pointers edited.
#include "fuzz_image_seeds.h"
#include "fuzz_seeds_card_kit.h"

namespace {

bool write_carda_seeds(void) {
    using fuzz_seeds::CardEdit;
    // These entries follow the kit's 22, so with eight modes the first runs in mode 22 % 8 = 6 and
    // the thirteenth in mode 34 % 8 = 2; together they reach all eight. The list is passed without
    // card_write_back_edits, whose texts-offset-big, texts-unended and write-steps-big would
    // repeat seed names used here.
    return fuzz_seeds::write_card_kit_seeds(
        "carda", 8,
        {
            {"texts-offset-big", "g_carda_text_checking_card", 0, 0xFFFFFFF0u, 0, 0},
            {"texts-unended", "g_carda_text_checking_card", 0, 0, 0x41, 255},
            {"item-names-unended", "g_carda_item_names", 0, 0, 0x41, 255},
            {"title-template-unended", "g_carda_save_title_template", 0, 0, 0x41, 24},
            {"bad-title-template-unended", "g_carda_bad_title_template", 0, 0, 0x41, 28},
            {"icon-offsets-big", "g_carda_save_icon_offsets", 0, 0x7FFFFFF0u, 0, 0},
            {"received-count-big", "g_carda_received_item_count", 0, 0x7FFFFFFFu, 0, 0},
            {"write-steps-big", "g_carda_steps_write_save", 0, 0, 0xFF, 4},
            {"load-steps-unended", "g_carda_steps_load_selected_save", 0, 0, 0x1E, 4},
            {"check-steps-big", "g_carda_steps_card_check", 0, 0, 0x7F, 4},
            {"items-at-image-end", "g_carda_items", 0, fuzz_seeds::CARD_TARGET_IMAGE_END, 0, 0},
            {"save-blob-odd", "g_carda_save_blob", 0, fuzz_seeds::CARD_TARGET_ODD, 0, 0},
            {"save-blob-in-raster", "g_carda_save_blob", 0, fuzz_seeds::CARD_TARGET_RASTER, 0, 0},
        });
}

// The function is local to this file, so this object is the one route by which other code can
// reach it.
const fuzz_seeds::Register s_carda("carda_program", &write_carda_seeds);

}  // namespace
