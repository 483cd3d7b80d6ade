// The continue screen's seeds: the kit's, and its save read steps and picture resource, save and
// selected file pointers edited.
#include "fuzz_image_seeds.h"
#include "fuzz_seeds_card_kit.h"

namespace {

bool write_cload_seeds(void) {
    return fuzz_seeds::write_card_kit_seeds(
        "cload", 1,
        {
            {"read-steps-big", "g_card_steps_read_save", 0, 0, 0xFF, 8},
            {"texts-offset-big", "g_card_menu_text_table", 0, 0xFFFFFFF0u, 0, 0},
            {"texts-offset-odd", "g_card_menu_text_table", 8, 0x04CB04CBu, 0, 0},
            {"texts-unended", "g_card_menu_text_table", 0, 0, 0x41, 255},
            {"read-steps-unended", "g_card_steps_read_save", 0, 0, 0x13, 8},
            {"icons-at-image-end", "g_cload_icon_resource", 0, fuzz_seeds::CARD_TARGET_IMAGE_END, 0, 0},
            {"icons-odd", "g_cload_icon_resource", 0, fuzz_seeds::CARD_TARGET_ODD, 0, 0},
            {"icons-in-scratchpad", "g_cload_icon_resource", 0, fuzz_seeds::CARD_TARGET_SCRATCHPAD, 0, 0},
            {"result-big", "g_cload_result", 0, 0x7FFFFFFFu, 0, 0},
        });
}

const fuzz_seeds::Register s_cload("cload_program", &write_cload_seeds);

}  // namespace
