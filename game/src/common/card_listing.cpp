/*
 * Turns one slot's directory entries into the sorted, numbered and ranked list of a card screen,
 * and prepares the chosen row for reading. The results sit in CardKit arrays that share the row
 * index with the entries, so moving entries makes them stale until the names are parsed again.
 * card_rank_entries runs the passes in the order they need: parse, sort, parse, rank. It works on
 * the slot in kit.slot and the row count in entry_state, so both must be set before it is called.
 * Committing a row only fills in the path and status and selects the step program; it does no card
 * access itself.
 */
#include "common/card_listing.h"

#include <cstring>
#include <initializer_list>

#include "card/card_host.h"
#include "common/card_names.h"
#include "overlays/secondary_entries.h"

namespace {

constexpr std::int32_t k_serial_digits = 5;
constexpr std::int32_t k_number_digits = 2;
// Names the game writes carry one digit; the passes order saves numbered 0 to 7.
constexpr std::int32_t k_ordered_numbers = 8;
// Lies above any count card_rank_entries can give, which is at most 21 with 20 listed rows.
constexpr std::int32_t k_reset_rank_count = 40;
// A 2-block save needs 2 of the card's 15 blocks.
constexpr std::int32_t k_blocks_with_room = 13;
constexpr std::int32_t k_block_bytes = 8192;

using Name = char[CARD_LIST_ROWS + 1];

// Any value other than 1 counts as slot 0, which keeps the index inside the two-slot arrays.
std::int32_t current_slot(const CardKit& kit) { return kit.slot == 1 ? 1 : 0; }

// Statuses of 233 and up list no rows.
std::int32_t listed_rows(const CardKit& kit) {
    // Also bounds the row loops, since a status such as 233 used as a count would run past the
    // 20-row arrays.
    return kit.entry_state >= 0 && kit.entry_state <= CARD_LIST_ROWS ? kit.entry_state : 0;
}

// A directory name can fill its field without a terminator, so it gets one here before string
// functions walk it.
void terminated_name(const DIRENTRY& entry, Name& out) {
    std::memcpy(out, entry.name, sizeof entry.name);
    out[sizeof entry.name] = '\0';
}

// A kit without this prefix matches no entry instead of failing.
bool starts_with(const DIRENTRY& entry, const std::uint8_t* prefix, int compared) {
    return prefix != nullptr &&
           std::strncmp(entry.name, reinterpret_cast<const char*>(prefix), static_cast<std::size_t>(compared)) == 0;
}

bool is_save(const CardKit& kit, const DIRENTRY& e) {
    return starts_with(e, kit.names.save_prefix, CARD_PREFIX_COMPARED);
}
bool is_pocketstation(const CardKit& kit, const DIRENTRY& e) {
    return starts_with(e, kit.names.pocketstation_prefix, CARD_PREFIX_COMPARED);
}
bool is_new_save_row(const CardKit& kit, const DIRENTRY& e) {
    return starts_with(e, kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED);
}

// "bu00:" with the slot as third character, then at most `bytes` characters of `name`.
void card_path(char (&out)[CARD_PATH_BYTES], std::int32_t slot, const char* name, std::size_t bytes) {
    // The length is counted by hand because the name may lack a terminator. Callers pass fields of
    // about 20 bytes, so the prefix, name and terminator fit well within the 64-byte path.
    std::size_t n = 0;
    while (n < bytes && name[n] != '\0') ++n;
    std::memcpy(out, "bu00:", 5);
    out[2] = static_cast<char>('0' + slot);
    std::memcpy(out + 5, name, n);
    out[5 + n] = '\0';
}

}  // namespace

std::int32_t card_menu_begin_entry_scan(CardKit& kit, std::int32_t slot) {
    // The scan uses its argument and does not set kit.slot. The later passes read kit.slot, so the
    // caller has to keep the two equal.
    slot = slot == 1 ? 1 : 0;
    kit.selected_row = 0;
    kit.scroll_frames = 0;
    kit.scroll_target_y = 0;
    kit.scroll_y = 0;
    kit.entry_state = 0;
    char pattern[] = "bu00:*";
    pattern[2] = static_cast<char>('0' + slot);
    DIRENTRY& first = kit.entries[slot][0];
    // On an empty or unreadable listing entry_state stays 0 and the hook is not called.
    if (sov_native_niki_first(pattern, &first) == 0) return 0;
    if (kit.listed_file_hook) {
        Name name;
        terminated_name(first, name);
        kit.listed_file_hook(name);
    }
    kit.entry_state = 1;
    return 1;
}

// Returns the largest save number, or 0 without saves. After the 12 prefix characters, "0001A-3"
// gives serial 26 and number 3, as both are read as hexadecimal.
std::int32_t parse_entry_fields(CardKit& kit) {
    const std::int32_t slot = current_slot(kit);
    std::int32_t largest = 0;
    for (std::int32_t row = 0; row < listed_rows(kit); ++row) {
        const DIRENTRY& entry = kit.entries[slot][row];
        if (!is_save(kit, entry)) {
            // Serial -1 marks a row that ranking must skip.
            kit.entry_fields[slot][row] = -1;
            kit.entry_suffix_values[row] = 0;
            continue;
        }
        Name name;
        terminated_name(entry, name);
        const char* digits = name + CARD_PREFIX_COMPARED;
        const char* sign = skip_hex_digits(digits);
        kit.entry_fields[slot][row] = static_cast<std::int32_t>(parse_hex(digits, k_serial_digits));
        // A name that ends at its serial has no number.
        const auto number = static_cast<std::int32_t>(*sign == '\0' ? 0 : parse_hex(sign + 1, k_number_digits));
        kit.entry_suffix_values[row] = number;
        if (number > largest) largest = number;
    }
    return largest;
}

// Each pass takes matching rows in listing order, so equals keep their order. A PocketStation
// file, save 2, an unknown file and save 0 become save 0, save 2, the PocketStation file and the
// unknown file. The numbers must already be parsed, and only the entries move.
void card_sort_entries_by_type(CardKit& kit) {
    const std::int32_t slot = current_slot(kit);
    const std::int32_t rows = listed_rows(kit);
    DIRENTRY sorted[CARD_LIST_ROWS] = {};
    bool placed[CARD_LIST_ROWS] = {};
    std::int32_t count = 0;
    auto take = [&](auto&& wanted) {
        for (std::int32_t row = 0; row < rows; ++row) {
            // A placed row is skipped, so one that fits several passes is listed once and count
            // cannot exceed rows.
            if (placed[row] || !wanted(kit.entries[slot][row], row)) continue;
            placed[row] = true;
            sorted[count++] = kit.entries[slot][row];
        }
    };
    for (std::int32_t number = 0; number < k_ordered_numbers; ++number)
        take([&](const DIRENTRY& e, std::int32_t row) {
            return is_save(kit, e) && kit.entry_suffix_values[row] == number;
        });
    // Saves numbered 8 and up come after the others rather than dropping out of the list.
    take([&](const DIRENTRY& e, std::int32_t) { return is_save(kit, e); });
    take([&](const DIRENTRY& e, std::int32_t) { return is_pocketstation(kit, e); });
    take([&](const DIRENTRY& e, std::int32_t) { return is_new_save_row(kit, e); });
    // Takes whatever is left, so that count reaches rows. Otherwise the copy back would overwrite
    // real entries with zeroed ones.
    take([](const DIRENTRY&, std::int32_t) { return true; });
    std::memcpy(kit.entries[slot], sorted, sizeof(DIRENTRY) * static_cast<std::size_t>(rows));
}

void card_reset_entry_ranks(CardKit& kit) {
    kit.rank_count = k_reset_rank_count;
    for (std::int32_t row = 0; row < CARD_RANKED_ROWS; ++row) kit.entry_ranks[row] = -1;
}

std::int32_t card_rank_entries(CardKit& kit) {
    parse_entry_fields(kit);
    card_sort_entries_by_type(kit);
    // The sort moved the entries but not their serials and numbers, so they are parsed again to
    // line up with the new rows.
    const std::int32_t largest_number = parse_entry_fields(kit);
    for (std::int32_t row = 0; row < CARD_RANKED_ROWS; ++row) kit.entry_ranks[row] = -1;
    const std::int32_t rows = listed_rows(kit);
    // Gives what the general path would give without saves: no ranks, a count of 1 and 0 as the
    // next serial.
    if (rows == 0) {
        kit.rank_count = 1;
        kit.entry_value_limit = 0;
        return 0;
    }
    const std::int32_t* serials = kit.entry_fields[current_slot(kit)];
    // Rank = 1 + the saves with a smaller serial + the earlier saves with the same serial.
    std::int32_t next = 1;
    std::int32_t newest_row = 0;
    // Starting at -1 keeps rows that are not saves from becoming the newest; without saves the
    // answer stays row 0. Among equal serials the first row wins.
    std::int32_t largest_serial = -1;
    // Serials 7, -1, 3, 7 give ranks 2, -1, 1, 3, a rank_count of 4, a next serial of 8 and row 0
    // as the newest.
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::int32_t s = serials[row];
        if (s > largest_serial) {
            largest_serial = s;
            newest_row = row;
        }
        if (s == -1) continue;
        std::int32_t rank = 1;
        for (std::int32_t other = 0; other < rows; ++other)
            if (serials[other] != -1 && (serials[other] < s || (serials[other] == s && other < row))) ++rank;
        kit.entry_ranks[row] = rank;
        ++next;
    }
    kit.rank_count = next;
    kit.entry_value_limit = largest_serial + 1;
    // The new-save row shows the number its save would get, one above the largest in use. This has
    // to follow the second parse, which sets the number of a row that is not a save to 0.
    for (std::int32_t row = 0; row < rows; ++row) {
        if (!is_new_save_row(kit, kit.entries[current_slot(kit)][row])) continue;
        kit.entry_suffix_values[row] = largest_number + 1;
        break;
    }
    return newest_row;
}

std::int32_t card_has_known_entry_type(const CardKit& kit) {
    for (std::int32_t row = 0; row < listed_rows(kit); ++row) {
        const DIRENTRY& e = kit.entries[current_slot(kit)][row];
        if (is_save(kit, e) || is_pocketstation(kit, e)) return 1;
    }
    return 0;
}

std::int32_t card_entry_blocks_reach_limit(const CardKit& kit) {
    std::int32_t blocks = 0;
    for (std::int32_t row = 0; row < listed_rows(kit); ++row)
        blocks += static_cast<std::int32_t>(kit.entries[current_slot(kit)][row].size / k_block_bytes);
    // With 13 blocks used, 2 are free and the answer is 0; with 14 used, only 1 is free and the
    // answer is 1.
    return blocks > k_blocks_with_room ? 1 : 0;
}

void card_erase_placeholder_files(const CardKit& kit) {
    char path[CARD_PATH_BYTES];
    for (const std::uint8_t* dummy : {kit.names.save_dummy, kit.names.pocketstation_dummy}) {
        if (dummy == nullptr) continue;
        card_path(path, current_slot(kit), reinterpret_cast<const char*>(dummy), CARD_DUMMY_NAME_BYTES);
        // The result is not looked at, so a placeholder missing from the card does not stop the
        // other from being erased.
        sov_native_card_erase_libapi(path);
    }
}

void card_menu_commit_selected_entry(CardKit& kit) {
    const std::int32_t row = kit.selected_row;
    // A cursor outside the listed rows has nothing to commit either.
    if (kit.entry_state == 0 || row < 0 || row >= CARD_LIST_ROWS) {
        kit.selection_status = CARD_SELECTION_EMPTY;
        return;
    }
    const DIRENTRY& entry = kit.entries[current_slot(kit)][row];
    // The new-save row has no file to read, so it leaves before a path is built or a step program
    // is chosen.
    if (is_new_save_row(kit, entry)) {
        kit.selection_status = CARD_SELECTION_NEW_SAVE;
        return;
    }
    card_path(kit.selected_save_path, current_slot(kit), entry.name, sizeof entry.name);
    kit.selection_status = CARD_SELECTION_READING_HEADER;
    kit.step = kit.steps_read_selected_header;
    // Tells saves (1) from the other files (0), PocketStation files among them, which take the
    // same header-reading steps.
    kit.selected_entry_extended = is_save(kit, entry) ? 1 : 0;
    kit.io_busy = 1;
}
