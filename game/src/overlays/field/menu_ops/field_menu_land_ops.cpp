// The menu operations on lands: the default set of artifacts, the current land, a random element
// drawn by the current land's element levels and the weekday, and weighting by element affinity.
#include <algorithm>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/game_state.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/field/records/field_lands.h"

using namespace field_menu;

namespace {

constexpr std::int32_t k_code_draw = 86;
constexpr std::int32_t k_default_lands[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 15, 16,
                                           17, 18, 19, 21, 22, 24, 25, 26, 27, 30, 31, 32, 32, 23};
constexpr std::int32_t k_none = 255;
constexpr std::int32_t k_no_element = -1;
// The largest weight, 3 to the fourth power, reached when the step in weight() is capped at 3.
constexpr std::int32_t k_full_weight = 81;
// One full-weight band for each element, whatever the land's levels are.
constexpr std::int32_t k_mode_1_total = FIELD_SPIRIT_COUNT * k_full_weight;

/// The element favoured on the saved game's weekday; none for a weekday past the table.
std::int32_t favoured_element(void) {
    const std::uint32_t day = game().control.weekday;
    constexpr std::uint32_t k_days = sizeof g_field_weekday_favored_elements / sizeof g_field_weekday_favored_elements[0];
    return day < k_days ? g_field_weekday_favored_elements[day] : k_no_element;
}

// Both arms reduce to the same step: level - 3, or level - 2 for the favoured element. The weight
// is that step to the fourth power, so level 5 weighs 16, or 81 when favoured, and level 3 weighs
// 0 unless favoured.
std::int32_t weight(std::int32_t element, std::int32_t level, std::int32_t favoured) {
    const bool fav = element == favoured;
    const std::int32_t c = element == 4 || element == 5 ? (fav ? level : level - 1) - 2 : (fav ? level + 1 : level) - 3;
    if (c < 0) return 0;
    return c > 3 ? k_full_weight : c * c * c * c;
}

/// 3 when `element` is the low nibble, 1 when it is that nibble's paired element, else 2.
std::int32_t affinity(std::int32_t nibble, std::int32_t element) {
    if (nibble == element) return 3;
    constexpr std::int32_t k_pairs = sizeof g_field_element_pairs / sizeof g_field_element_pairs[0];
    // A nibble past the pair table has no paired element and gives 2.
    return nibble < k_pairs && g_field_element_pairs[nibble] == element ? 1 : 2;
}

// Two 2-bit fields sit side by side from `shift`: a match in the lower gives 10, in the upper 1,
// in neither 2. With `fields` 0x24 and shift 0 the lower holds 0 and the upper 1. A spirit above 3
// cannot match.
std::int32_t placement(std::int32_t fields, std::int32_t shift, std::int32_t spirit) {
    if (((fields >> shift) & 3) == spirit) return 10;
    return ((fields >> (shift + 2)) & 3) == spirit ? 1 : 2;
}

// For value 100, base 5, factor 30 and divisor 6: 100 / 6 is 16, plus 150 is 166, times 7 is 1162.
// The clamp keeps the result within a signed half.
std::int32_t weighted(std::int32_t value, std::int32_t base, std::int32_t factor, std::int32_t divisor) {
    const std::int32_t v = (static_cast<std::int16_t>(value) / divisor + base * factor) * (divisor + 1);
    return std::clamp(v, 0, 32767);
}

}  // namespace

void field_reset_default_lands(void) {
    field_reset_lands();
    for (const std::int32_t land : k_default_lands) field_award_land_artifact(land);
}

void field_reset_current_land(void) { g_current_land = 0; }

// Mode 0 draws in proportion to the weights; mode 1 draws over fixed bands of 81 and can miss. The
// result goes to byte 5 for mode 0 and byte 6 for mode 1, with 255 for no element. Another mode or
// a land past the table leaves both bytes alone.
void field_menu_draw_land_element(void) {
    const std::int32_t mode = byte(0);
    if (mode != 0 && mode != 1) return;
    if (g_current_land >= FIELD_LAND_RECORD_COUNT) {
        record_game_diagnostic(BAD_OP, k_code_draw, g_current_land, 0);
        return;
    }
    const FieldLandRecord& land = game().lands[g_current_land];
    const std::int32_t favoured = favoured_element();
    std::int32_t weights[FIELD_SPIRIT_COUNT];
    std::int32_t total = 0;
    for (std::int32_t k = 0; k < FIELD_SPIRIT_COUNT; ++k) total += weights[k] = weight(k, land.levels[k], favoured);
    if (mode == 1) total = k_mode_1_total;
    // Scales the random number to the total: 16384 with a total of 100 gives 50.
    const std::int32_t v = static_cast<std::int32_t>((static_cast<std::int64_t>(total) * sov_native_rand()) / 32768);
    std::int32_t element = k_none;
    std::int32_t start = 0;
    // In mode 0 the ranges touch, so weights 16, 0, 81 and v = 20 pick element 2, and a zero
    // weight is an empty range. If all are zero, the result stays 255.
    for (std::int32_t k = 0; k < FIELD_SPIRIT_COUNT && element == k_none; ++k) {
        // Mode 1 moves each range to the start of its own band. v = 100 falls in element 1's band,
        // 19 past its start, and hits only if that weight is at least 20.
        if (mode == 1) start = k_full_weight * k;
        if (v >= start && v < start + weights[k]) element = k;
        start += weights[k];
    }
    set_byte(mode == 0 ? 5 : 6, element);
}

void field_menu_apply_affinity(void) {
    const std::int32_t fields = byte(6);
    const std::int32_t spirit = byte(7);
    const std::int32_t b = byte(4);
    const std::int32_t divisor = byte(8) + 6;
    std::int32_t f1 = 2, f2 = 2;
    // A nonzero byte 10 skips the element comparison and keeps both factors at the neutral 2.
    if (byte(10) == 0) {
        const std::int32_t e = byte(3);
        const std::int32_t q = byte(5);
        f1 = affinity(q & 15, e);
        f2 = affinity(q >> 4, e);
    }
    // Half 16 uses the low nibbles of bytes 5 and 6, half 18 the high ones; base, spirit and
    // divisor are shared.
    set_half(16, weighted(half(16), b, f1 * placement(fields, 0, spirit), divisor));
    set_half(18, weighted(half(18), b, f2 * placement(fields, 4, spirit), divisor));
}
