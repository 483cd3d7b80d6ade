// Which entries an encyclopedia category lists, in which order, and which the player knows; some
// categories first copy land, ability and technique progress into the encyclopedia bits.
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/zukan/zukan_globals.h"

namespace {

// Every encyclopedia bit is read through bit and written through set_bit, and both check the
// number against this size. zukan_build_category_entries gathers a category's candidates, sorts
// them by the display order, copies progress into the bits, and only then blanks the entries that
// known rejects.
constexpr std::int32_t k_bit_count = 1024;

// Bits outside the 1,024 read clear and are never written.
bool bit(std::int32_t n) {
    // Entry numbers become bit numbers by adding or subtracting an offset, so the result can be
    // negative: entry 100 in category 7 asks for bit -150 and reads as not known.
    if (n < 0 || n >= k_bit_count) return false;
    // Bit 290, for example, is bit 2 of word 9.
    return (g_saved_game_ctx->encyclopedia_bits[n / 32] >> (n % 32) & 1u) != 0;
}

// Bits are only ever set in this file, so progress copied once stays recorded.
void set_bit(std::int32_t n) {
    if (n < 0 || n >= k_bit_count) return;
    g_saved_game_ctx->encyclopedia_bits[n / 32] |= 1u << (n % 32);
}

// There is no range check here: callers pass fixed numbers, at most 79 for abilities and 32 * 10 +
// 23 = 343 for techniques.
bool word_bit(const std::uint32_t* words, std::int32_t n) { return (words[n / 32] >> (n % 32) & 1u) != 0; }

std::uint8_t land_flags(std::int32_t land) {
    std::uint8_t flags;
    std::memcpy(&flags, &g_saved_game_ctx->lands[land], 1);
    return flags;
}

// Called with category 1 or 2 only. The bit numbers mirror the offsets in known: land 5 sets bit
// 517 for category 1, read back for entry 6, and bits 581 and 645 for category 2, both read back
// for entry 70.
void record_land_progress(std::int32_t category) {
    for (std::int32_t land = 0; land <= 32; ++land) {
        const std::uint8_t flags = land_flags(land);
        if (category == 1 && (flags & 2)) set_bit(512 + land);
        if (category == 2 && (flags & 1)) set_bit(576 + land);
        if (category == 2 && (flags & 2)) set_bit(640 + land);
    }
    // Land 33 has no entry of its own: its flag 4 sets the bit that land 24's flag 2 sets, 512 +
    // 24 or 640 + 24.
    if (land_flags(33) & 4) set_bit(category == 1 ? 536 : 664);
}

// Abilities fill bits 968 to 993 without gaps, and techniques fill 704 to 967, which is the layout
// known expects for category 11.
void record_skill_progress(void) {
    const SavedGameLayout& saved = *g_saved_game_ctx;
    if (word_bit(saved.ability_bits, 8)) set_bit(968);
    if (word_bit(saved.ability_bits, 10)) set_bit(969);
    for (std::int32_t b = 47; b <= 69; ++b)
        if (word_bit(saved.ability_bits, b)) set_bit(970 + b - 47);
    if (word_bit(saved.ability_bits, 79)) set_bit(993);
    // Each technique word gives its low 24 bits, packed together. Word 1, bit 3 becomes 704 + 24 +
    // 3 = 731, which known reads for entry 777.
    for (std::int32_t w = 0; w <= 10; ++w)
        for (std::int32_t b = 0; b <= 23; ++b)
            if (word_bit(saved.technique_bits, 32 * w + b)) set_bit(704 + 24 * w + b);
}

// Turns an entry number into its progress bit. A category without a case here counts as fully
// known; category 8 never gets this far, since its groups are checked separately.
bool known(std::int32_t category, std::int32_t k) {
    switch (category) {
        case 1:
            return bit(k + 511);
        case 2:
            return bit(k + 511) || bit(k + 575);
        case 6:
            // Entry 309 has no bit and is always known. The entries around it use different
            // offsets: 308 reads bit 78, and 310 reads bit 300.
            return k == 309 || (k > 309 && bit(k - 10)) || (k < 309 && bit(k - 230));
        case 7:
            return bit(k - 250);
        case 9:
            return bit(k - 440);
        case 11:
            // Entries 454 to 479 map to the ability bits 968 to 993; technique entries start at
            // 750, which maps to bit 704.
            return (k >= 454 && k <= 749) ? bit(k + 514) : bit(k - 46);
        default:
            return true;
    }
}

std::int32_t entry_value(std::int32_t index) {
    return index >= 0 && index < zukan_entry_value_count ? g_zukan_entry_values[index] : 0;
}

}  // namespace

// Both arrays need room for zukan_list_capacity entries, because entry_indices also holds the
// unsorted candidates. An unknown entry keeps its place as a pair of zeros, so the returned count
// includes it.
std::int32_t zukan_build_category_entries(std::int32_t category, std::int32_t* entry_values,
                                          std::int32_t* entry_indices) {
    if (category < 0 || category > 11) return 0;
    std::int32_t ranges[zukan_category_range_count];
    std::int32_t groups[zukan_group_range_count];
    std::memcpy(ranges, g_zukan_category_ranges, sizeof ranges);
    std::memcpy(groups, g_zukan_group_ranges, sizeof groups);
    const std::int32_t first = ranges[category];
    // Categories 7 and 8 have fixed ends; the others stop where the next category starts, so
    // category 11 reads element 12 of the table.
    std::int32_t end = category == 7 ? 454 : category == 8 ? 576 : ranges[category + 1];

    // The candidates, at most one list's worth.
    std::int32_t n = 0;
    bool cut = false;
    const auto add = [&](std::int32_t index) {
        if (n < zukan_list_capacity)
            entry_indices[n++] = index;
        else
            cut = true;
    };
    // An image's range may be as wide as the numbers go: the walk ends with the list full.
    for (std::int32_t k = first; k < end; ++k) {
        if (n == zukan_list_capacity) {
            cut = true;
            break;
        }
        add(k);
    }
    if (category == 11)
        for (std::int32_t k = 454; k <= 479; ++k) add(k);
    if (cut) std::fprintf(stderr, "[sov-native] zukan: category %d lists its first %d entries\n", category, n);

    std::int32_t count = 0;
    // Slots before count are placed, and those from count to n are waiting. With candidates 10,
    // 11, 12 and display order 12, 10, the swaps give 12, 10, 11 and a count of 2, so a candidate
    // missing from the display order is dropped.
    for (std::int32_t o = 0; o < zukan_display_order_count && g_zukan_display_order[o] != zukan_display_order_end;
         ++o) {
        const std::int32_t p = g_zukan_display_order[o];
        for (std::int32_t j = count; j < n; ++j) {
            if (entry_indices[j] != p) continue;
            std::swap(entry_indices[count], entry_indices[j]);
            entry_values[count++] = entry_value(p);
        }
    }

    // This has to run before the loops below, which read the bits it sets.
    if (category == 1 || category == 2) record_land_progress(category);
    if (category == 11) record_skill_progress();

    const auto clear = [&](std::int32_t i) { entry_values[i] = entry_indices[i] = 0; };
    // Category 8 is unlocked by group: bits 290 to 295 each cover one range counted from entry
    // 480. With bounds 0 and 10, a clear bit 290 blanks entries 480 to 489.
    if (category == 8) {
        for (std::int32_t j = 0; j < 6; ++j) {
            if (bit(290 + j)) continue;
            // An image's group bounds may lie anywhere in the numbers: the sums can't wrap.
            const std::int64_t low = std::int64_t{480} + groups[j], high = std::int64_t{480} + groups[j + 1];
            for (std::int32_t i = 0; i < count; ++i)
                if (entry_indices[i] >= low && entry_indices[i] < high) clear(i);
        }
        return count;
    }
    // In category 2, entry 70 with bit 645 set takes its value from table index 581 but keeps 70
    // as its index.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!known(category, entry_indices[i])) clear(i);
        // Category 2 shows a land's second page once the land's second bit is set.
        if (category == 2 && bit(entry_indices[i] + 575)) entry_values[i] = entry_value(entry_indices[i] + 511);
    }
    return count;
}
