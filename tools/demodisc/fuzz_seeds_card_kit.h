#pragma once
// The card screens' seeds (CARDA, CLOAD, NIKI and ADDHERO share the card kit and its tables): a
// run in each of the screen's modes with no edits, then edits that re-point the kit's step, entry
// and cursor pointers, unend or overflow its step lists and blow up its counts; each screen adds
// edits of its own tables.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace fuzz_seeds {

/// One seed of a screen's own: `name` gets a word `value` written at `offset`, or (`fill` != 0)
/// `count` bytes of `fill` from `offset`.
struct CardEdit {
    const char* seed;
    const char* global;
    std::uint32_t offset;
    std::uint32_t value;
    std::uint8_t fill;
    std::uint8_t count;
};

/// A value for CardEdit::value: an address in the screen's image (its end, a global, a window).
enum CardTarget : std::uint32_t {
    CARD_TARGET_IMAGE_END = 1,  ///< the image's last word
    CARD_TARGET_ODD,            ///< one byte into the image's idle step list
    CARD_TARGET_RASTER,         ///< the glyph raster buffer (another global)
    CARD_TARGET_SCRATCHPAD,     ///< the fixed scratchpad window
};

/// Writes the kit's seeds and `own` for unit `unit`, whose screen has `modes` modes.
bool write_card_kit_seeds(const char* unit, std::uint8_t modes, const std::vector<CardEdit>& own);
/// The edits of the save steps that the write-back screens (NIKI, ADDHERO) run, then `own`.
std::vector<CardEdit> card_write_back_edits(std::initializer_list<CardEdit> own);

}  // namespace fuzz_seeds
