// The item-exchange screen's seeds: the kit's, and its save steps, item and work pointers edited.
#include "fuzz_image_seeds.h"
#include "fuzz_seeds_card_kit.h"

namespace {

bool write_niki_seeds(void) {
    return fuzz_seeds::write_card_kit_seeds(
        "niki", 2,
        fuzz_seeds::card_write_back_edits({
            {"items-at-image-end", "g_niki_items", 0, fuzz_seeds::CARD_TARGET_IMAGE_END, 0, 0},
            {"items-odd", "g_niki_items", 0, fuzz_seeds::CARD_TARGET_ODD, 0, 0},
            {"work-in-raster", "g_niki_work_buffer", 0, fuzz_seeds::CARD_TARGET_RASTER, 0, 0},
            {"work-in-scratchpad", "g_niki_work_buffer", 0, fuzz_seeds::CARD_TARGET_SCRATCHPAD, 0, 0},
        }));
}

const fuzz_seeds::Register s_niki("niki_program", &write_niki_seeds);

}  // namespace
