// The partner-hero screen's seeds: the kit's, and its save steps, result, item and work pointers
// edited.
#include "fuzz_image_seeds.h"
#include "fuzz_seeds_card_kit.h"

namespace {

bool write_addhero_seeds(void) {
    return fuzz_seeds::write_card_kit_seeds(
        "addhero", 2,
        fuzz_seeds::card_write_back_edits({
            {"result-odd", "g_addhero_result", 0, fuzz_seeds::CARD_TARGET_ODD, 0, 0},
            {"result-at-image-end", "g_addhero_result", 0, fuzz_seeds::CARD_TARGET_IMAGE_END, 0, 0},
            {"items-in-raster", "g_addhero_items", 0, fuzz_seeds::CARD_TARGET_RASTER, 0, 0},
            {"work-in-scratchpad", "g_addhero_work_buffer", 0, fuzz_seeds::CARD_TARGET_SCRATCHPAD, 0, 0},
        }));
}

const fuzz_seeds::Register s_addhero("addhero_program", &write_addhero_seeds);

}  // namespace
