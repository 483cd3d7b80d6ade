/*
 * Builds the fuzz inputs that the card screens share and writes each one as a named seed. An input
 * is a header made from a mode byte and the pad script, followed by at most one edit of the unit's
 * image. Edits name a global, which is looked up in the unit's rows when the seeds are written. A
 * screen hands its own edits to write_card_kit_seeds, which appends them to the kit's;
 * card_write_back_edits puts the shared save-step edits in front of a screen's own.
 */
#include "fuzz_seeds_card_kit.h"

#include <string>
#include <vector>

#include "core/unit.h"
#include "fuzz_image_seeds.h"
#include "game/card_program_fuzz.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

namespace fuzz_seeds {
namespace {

constexpr std::uint32_t k_scratchpad = 0x1F800000u;
// Waits, moves down, confirms, waits, moves up, confirms, cancels and confirms again.
constexpr std::uint8_t k_script[8] = {0, 4, 1, 0, 3, 1, 2, 1};

// The values 1 to 4 are always taken as targets and become addresses; others pass through
// unchanged. An edit therefore can't write a literal word of 1 to 4, while slot-big's 7 arrives as
// 7.
std::uint32_t resolve(const SovUnit& unit, std::uint32_t value) {
    switch (value) {
    case CARD_TARGET_IMAGE_END: return unit.vram + unit.image_size - 4;
    case CARD_TARGET_ODD: return test_unit_row(unit, "g_card_steps_idle").address + 1;
    case CARD_TARGET_RASTER: return test_unit_row(unit, "g_glyph_raster_buffer").address;
    case CARD_TARGET_SCRATCHPAD: return k_scratchpad;
    default: return value;
    }
}

void add(const SovUnit& unit, Bytes& edits, const CardEdit& e) {
    // Edits are placed by offset into the image, so the load address is taken off. With vram
    // 0x80100000, a global at 0x80101230 and offset 28, the edit lands at 0x124C.
    const std::uint32_t at = test_unit_row(unit, e.global).address - unit.vram + e.offset;
    // A zero fill selects the word form, so a run of zero bytes can't be asked for, and count is
    // ignored here.
    if (e.fill == 0) {
        fuzz::add_edit32(edits, at, resolve(unit, e.value));
    } else {
        const std::vector<std::uint8_t> bytes(e.count, e.fill);
        fuzz::add_edit(edits, at, bytes.data(), bytes.size());
    }
}

}  // namespace

std::vector<CardEdit> card_write_back_edits(std::initializer_list<CardEdit> own) {
    std::vector<CardEdit> edits = {
        {"read-steps-big", "g_card_steps_read_save", 0, 0, 0xFF, 8},
        {"texts-offset-big", "g_card_menu_text_table", 0, 0xFFFFFFF0u, 0, 0},
        {"texts-offset-odd", "g_card_menu_text_table", 8, 0x04CB04CBu, 0, 0},
        {"texts-unended", "g_card_menu_text_table", 0, 0, 0x41, 255},
        {"copy-steps-unended", "g_card_steps_read_saved_copy", 0, 0, 0x1B, 9},
        {"write-steps-big", "g_card_steps_write_save", 0, 0, 0xC0, 7},
    };
    edits.insert(edits.end(), own.begin(), own.end());
    return edits;
}

bool write_card_kit_seeds(const char* unit_name, std::uint8_t modes, const std::vector<CardEdit>& own) {
    const SovUnit* unit = sov_unit_find(unit_name);
    // An unknown unit fails before anything is written. Later failures only clear ok, so the
    // remaining seeds are still attempted.
    if (unit == nullptr) return false;
    bool ok = true;
    for (std::uint8_t mode = 0; mode < modes; ++mode)
        ok &= write("seed-" + std::to_string(mode), card_fuzz::seed_header(mode, k_script));
    const CardEdit kit[] = {
        {"step-at-image-end", "g_card_step", 0, CARD_TARGET_IMAGE_END, 0, 0},
        {"step-odd", "g_card_step", 0, CARD_TARGET_ODD, 0, 0},
        {"step-in-raster", "g_card_step", 0, CARD_TARGET_RASTER, 0, 0},
        {"step-in-scratchpad", "g_card_step", 0, CARD_TARGET_SCRATCHPAD, 0, 0},
        {"scan-steps-big", "g_card_steps_initial_scan", 0, 0, 0xFF, 8},
        {"rescan-steps-unended", "g_card_steps_rescan", 0, 0, 0x01, 8},
        {"idle-steps-unended", "g_card_steps_idle", 0, 0, 0x02, 4},
        {"header-steps-big", "g_card_steps_read_selected_header", 0, 0, 0x80, 4},
        {"entry-next-at-image-end", "g_card_entries", 28, CARD_TARGET_IMAGE_END, 0, 0},
        {"entry-next-odd", "g_card_entries", 28, CARD_TARGET_ODD, 0, 0},
        {"rank-count-big", "g_card_rank_count", 0, 0x7FFFFFFFu, 0, 0},
        {"value-limit-negative", "g_card_entry_value_limit", 0, 0xFFFFFFFFu, 0, 0},
        {"slot-big", "g_card_slot", 0, 7, 0, 0},
        {"entry-state-big", "g_card_entry_state", 0, 0x7FFFFFFFu, 0, 0},
        {"raster-cursor-at-image-end", "g_glyph_raster_cursor", 0, CARD_TARGET_IMAGE_END, 0, 0},
        {"raster-cursor-in-scratchpad", "g_glyph_raster_cursor", 0, CARD_TARGET_SCRATCHPAD, 0, 0},
        {"single-byte-chart-full", "g_glyph_single_byte_chart", 0, 0, 0xFF, 255},
        {"decimal-digits-full", "g_glyph_decimal_digits", 0, 0, 0xFF, 24},
        {"hex-digits-full", "g_glyph_hex_digits", 0, 0, 0xFF, 36},
        {"save-path-unended", "g_card_selected_save_path", 0, 0, 0x41, 64},
        {"location-offsets-big", "g_card_menu_location_names", 0, 0xFFF0FFFFu, 0, 0},
        {"location-names-unended", "g_card_menu_location_names", 0, 0, 0x41, 255},
    };
    // A file cut short after the step pointer: whole, and with the pointer pointing nowhere (the
    // decode refuses it and the field stops).
    const std::uint32_t step_end = test_unit_row(*unit, "g_card_step").address + 4 - unit->vram;
    // Finds the fewest ninths of the image, from 1 to 8, that still hold the whole step pointer.
    // For a 90,000-byte image and a step_end of 35,000 that is 4, and the cut byte becomes 0x80 |
    // 3 << 4 = 0xB0. The cap at 8 keeps the count within bits 4 to 6.
    std::uint8_t ninths = 1;
    while (ninths < 8 && unit->image_size / 9 * ninths < step_end) ++ninths;
    const auto cut = static_cast<std::uint8_t>(0x80 | (ninths - 1) << 4);
    ok &= write("short-image", card_fuzz::seed_header(cut, k_script));
    Bytes refused = card_fuzz::seed_header(cut, k_script);
    fuzz::add_edit32(refused, step_end - 4, 0x90000000u);
    ok &= write("short-image-refused", refused);
    std::vector<CardEdit> all(std::begin(kit), std::end(kit));
    all.insert(all.end(), own.begin(), own.end());
    // Every edit gets a fresh header, so edits of the same global never overlap. Modes rotate with
    // the position in the joined list, so inserting an entry shifts the mode of those after it.
    // modes must be at least 1, since it is the divisor.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Bytes edits = card_fuzz::seed_header(static_cast<std::uint8_t>(i % modes), k_script);
        add(*unit, edits, all[i]);
        ok &= write(all[i].seed, edits);
    }
    return ok;
}

}  // namespace fuzz_seeds
