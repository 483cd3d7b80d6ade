// The in-game save screen's directory: its scan (opcode 6), which adds the new-save or card-full
// row, its ranking and the commit of the selected row.
#include <cstring>

#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "main/controller/controller.h"
#include "overlays/carda/carda_steps.h"

namespace {

// Shared by the first listing, the following listings and the format, so each of them gives up
// after 20 tries in a row.
constexpr std::int32_t k_attempts = 20;
constexpr std::int32_t k_block_bytes = 8192;
constexpr std::int32_t k_room_blocks = 14;            // a 2-block save fits below this
constexpr std::int32_t k_pocketstation_room = 10;     // a 6-block PocketStation file fits below this
constexpr std::int32_t k_new_save_size = 0x4000;
constexpr std::int32_t k_new_pocketstation_size = 0xC000;
constexpr std::size_t k_new_save_name_bytes = 12;
constexpr std::int32_t k_reset_rank_count = 40;
constexpr std::int32_t k_reset_ranks = 17;
// Numbers 0 to 9 can be marked. The search for a free one reads indexes 1 to 8 and may end at 9.
constexpr std::int32_t k_marked_numbers = 10;
constexpr std::int32_t k_free_numbers = 8;

const CardFileServices& files() { return card_file_services(); }
// A slot value other than 1 counts as slot 0, so the result can index `entries` without a further
// check.
std::int32_t slot_of(const CardaCard& c) { return c.screen.kit.slot == 1 ? 1 : 0; }
// `entry_state` holds either a row count or a state code. A code outside 0 to 20 reads as no rows
// here, so the loops over the listing do nothing in such a state.
std::int32_t rows_of(const CardaCard& c) {
    const std::int32_t n = c.screen.kit.entry_state;
    return n >= 0 && n <= CARD_LIST_ROWS ? n : 0;
}
DIRENTRY* rows(CardaCard& c) { return c.screen.kit.entries[slot_of(c)]; }
const DIRENTRY* rows(const CardaCard& c) { return c.screen.kit.entries[slot_of(c)]; }

bool is_card_full_row(const CardaCard& c, const DIRENTRY& e) {
    return card_name_has_prefix(e.name, c.card_full_name, CARDA_FULL_NAME_COMPARED);
}
bool is_new_save_row(const CardaCard& c, const DIRENTRY& e) {
    return card_name_has_prefix(e.name, c.screen.kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED);
}
// The prefix alone decides: a save or a PocketStation file of this game is known, whatever follows
// in its name.
bool is_known(const CardaCard& c, const DIRENTRY& e) {
    const CardNameConstants& n = c.screen.kit.names;
    return card_name_has_prefix(e.name, n.save_prefix, CARD_PREFIX_COMPARED) ||
           card_name_has_prefix(e.name, n.pocketstation_prefix, CARD_PREFIX_COMPARED);
}

std::int32_t used_blocks(const CardaCard& c) {
    std::int32_t blocks = 0;
    // Sizes are divided down to whole blocks: 0x4000 bytes count as 2, 0xC000 as 6, and the
    // card-full row with its size of 0 adds nothing.
    for (std::int32_t i = 0; i < rows_of(c); ++i) blocks += rows(c)[i].size / k_block_bytes;
    return blocks;
}

void flag_listed(const DIRENTRY& e) {
    // A directory name may fill its whole field without a terminator. The zeroed buffer is longer
    // than the field, so the copy is terminated.
    char name[CARD_LIST_ROWS + 1] = {};
    std::memcpy(name, e.name, sizeof e.name);
    card_screen_services().flag_known_save(name);
}

// False after 20 failed tries covers both the end of the directory and a read that keeps failing;
// the caller treats the two alike and ends the list.
bool list_with_attempts(DIRENTRY* row) {
    for (std::int32_t i = 0; i < k_attempts; ++i)
        if (files().next(row) == 1) return true;
    return false;
}

// The first file, tried as often as the next ones; a card whose directory cannot be read at all
// says so on every attempt.
std::int32_t list_first_with_attempts(CardKit& kit, const char* pattern, DIRENTRY* row) {
    std::int32_t listed = CARD_LISTING_EMPTY;
    for (std::int32_t i = 0; i < k_attempts && listed != CARD_LISTING_FOUND; ++i)
        listed = card_list_first_entry(kit, pattern, row);
    // Without a hit this is the answer of the last try, so a card that fails on the last one is
    // reported as failed, not as empty.
    return listed;
}

// A row the scan adds behind the listed files (never past the slot's 20 rows).
void append_row(CardaCard& c, const std::uint8_t* name, std::size_t bytes, std::int32_t size) {
    // A reference, because the row count is also the index of the first unused row and has to grow
    // with the append.
    std::int32_t& n = c.screen.kit.entry_state;
    if (name == nullptr || n < 0 || n >= CARD_LIST_ROWS) return;
    DIRENTRY& row = rows(c)[n];
    // Cleared first so that nothing of an earlier scan stays in the entry and the copied name ends
    // in zeros.
    row = {};
    std::memcpy(row.name, name, strnlen(reinterpret_cast<const char*>(name), bytes));
    row.size = size;
    ++n;
}

void select_ranked_or_first(CardaCard& c, bool room) {
    CardKit& kit = c.screen.kit;
    // Ranked even if no known file turns up, because the ranking also places the added row and
    // gives the new save its number.
    const std::int32_t ranked = carda_rank_entries(c);
    const std::int32_t mode = c.screen.menu.mode;
    if (carda_has_known_entry_type(c)) {
        kit.selected_row = ranked;
        card_menu_scroll_to_selection(c.screen);
        return;
    }
    kit.entry_value_limit = 0;
    if (room) {
        kit.selected_row = 0;
        card_menu_scroll_to_selection(c.screen);
    } else {
        // The row count gives way to a state code. The scan looks for these codes afterwards and
        // then commits no row.
        kit.entry_state = mode >= 2 ? std::int32_t{CARDA_ENTRY_POCKETSTATION_FULL} : std::int32_t{CARD_ENTRY_CARD_FULL};
    }
}

}  // namespace

std::int32_t carda_rank_entries(CardaCard& c) {
    CardKit& kit = c.screen.kit;
    const std::int32_t newest = card_rank_entries(kit);
    const std::int32_t n = rows_of(c);
    DIRENTRY* list = rows(c);
    // The card-full row goes with the new-save row, before the other games' files.
    std::int32_t place = 0;
    while (place < n && (is_known(c, list[place]) || is_new_save_row(c, list[place]))) ++place;
    // With a save, two foreign files and the card-full row, `place` is 1 and the row is found at
    // 3. Rows 1 and 2 move to 2 and 3, and the card-full row lands at 1. Rows before `place` keep
    // their indexes.
    for (std::int32_t i = place; i < n; ++i) {
        if (!is_card_full_row(c, list[i])) continue;
        // Copied out before the move, which overwrites the row's old position.
        const DIRENTRY full = list[i];
        std::memmove(list + place + 1, list + place, sizeof(DIRENTRY) * static_cast<std::size_t>(i - place));
        list[place] = full;
        break;
    }
    // A new save takes the lowest number from 1 to 8 that no save uses, or 9.
    bool used[k_marked_numbers] = {};
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t number = kit.entry_suffix_values[i];
        // Rows whose field is -1 don't count, and the range test keeps odd suffix numbers from
        // indexing outside `used`.
        if (kit.entry_fields[slot_of(c)][i] != -1 && number >= 0 && number < k_marked_numbers) used[number] = true;
    }
    // With 1, 2 and 4 in use this stops at 3; with 1 to 8 in use it stops at 9.
    std::int32_t free_number = 1;
    while (free_number <= k_free_numbers && used[free_number]) ++free_number;
    // `carda_build_save_file` later takes the number of the selected row from here.
    for (std::int32_t i = 0; i < n; ++i)
        if (is_new_save_row(c, list[i])) kit.entry_suffix_values[i] = free_number;
    return newest;
}

// Of a card's 15 blocks, 13 in use leave room for a 2-block save, and 9 leave room for a 6-block
// file. At 14, or at 10 in mode 2, the answer turns to 1.
std::int32_t carda_card_lacks_free_blocks(const CardaCard& c) {
    return used_blocks(c) >= (c.screen.menu.mode == 2 ? k_pocketstation_room : k_room_blocks) ? 1 : 0;
}

void carda_commit_selected_entry(CardaCard& c) {
    CardKit& kit = c.screen.kit;
    const std::int32_t row = kit.selected_row;
    // The state and range tests come first, so the name is read from a row inside the directory.
    // The card-full row names no file and sets a status instead of being committed.
    if (kit.entry_state != 0 && row >= 0 && row < CARD_LIST_ROWS && is_card_full_row(c, rows(c)[row])) {
        kit.selection_status = CARD_SELECTION_CARD_FULL;
        return;
    }
    card_screen_bind(c.screen);
    card_menu_commit_selected_entry(kit);
}

std::int32_t carda_has_known_entry_type(const CardaCard& c) {
    const CardNameConstants& names = c.screen.kit.names;
    for (std::int32_t i = 0; i < rows_of(c); ++i) {
        const DIRENTRY& e = rows(c)[i];
        // In mode 2 a card with plain saves but no PocketStation file counts as having nothing
        // known.
        if (c.screen.menu.mode == 2 ? card_name_has_prefix(e.name, names.pocketstation_prefix, CARD_PREFIX_COMPARED)
                                    : is_known(c, e))
            return 1;
    }
    return 0;
}

void carda_erase_placeholder_files(CardaCard& c) {
    card_erase_placeholder_files(c.screen.kit);
    carda_discard_events(c);
}

void carda_format_card(CardaCard& c) {
    for (std::int32_t i = 0; i < k_attempts; ++i)
        if (carda_card_services().format(carda_channel(c)) != 0) break;
    CardKit& kit = c.screen.kit;
    c.screen.regs.has_free_space = 0;
    kit.selected_row = 0;
    DIRENTRY& first = rows(c)[0];
    // The formatted card's first row becomes the new-save row. Just its name is set here; its size
    // and the row count stay as they were.
    std::memset(first.name, 0, sizeof first.name);
    if (kit.names.new_save_prefix != nullptr)
        std::memcpy(first.name, kit.names.new_save_prefix,
                    strnlen(reinterpret_cast<const char*>(kit.names.new_save_prefix), k_new_save_name_bytes));
}

void carda_init_card_events(CardaCard& c) {
    reset_controller_vsync_state();
    card_menu_init_card_events(c.screen.kit);
    c.screen.menu.progress_start_tick = card_screen_services().frames();
    c.screen.kit.progress_bar_active = 0;
    c.screen.kit.entry_scan_active = 0;
}

void carda_reset_entry_ranks(CardaCard& c) {
    CardKit& kit = c.screen.kit;
    // The shared reset runs first, since the count and the first 17 ranks set below must replace
    // what it leaves.
    card_reset_entry_ranks(kit);
    kit.rank_count = k_reset_rank_count;
    for (std::int32_t i = 0; i < k_reset_ranks; ++i) kit.entry_ranks[i] = -1;
}

// The scan clears placeholders, lists the files, appends at most one row of its own, ranks the
// rows and commits the selection. `entry_state` grows as the row count on the way and may end as a
// state code.
std::int32_t carda_scan_directory(CardaCard& c) {
    CardKit& kit = c.screen.kit;
    const std::int32_t mode = c.screen.menu.mode;
    // Done before the listing so that placeholder files it erases don't show up as rows.
    carda_erase_placeholder_files(c);
    // Input and the PocketStation flow hold still while this is set.
    kit.entry_scan_active = 1;
    kit.scroll_frames = kit.scroll_target_y = kit.scroll_y = kit.selected_row = 0;
    files().wait(slot_of(c));
    kit.entry_state = 0;
    char pattern[] = "bu00:*";
    // The digit after "bu" picks the slot: slot 1 lists "bu10:*".
    pattern[2] = static_cast<char>('0' + slot_of(c));
    const std::int32_t listed = list_first_with_attempts(kit, pattern, &rows(c)[0]);
    // Neither a new save nor a format is offered for a card that cannot be read.
    if (listed == CARD_LISTING_FAILED) return card_listing_failed(c.screen);
    if (listed == CARD_LISTING_FOUND) {
        flag_listed(rows(c)[0]);
        kit.entry_state = 1;
    } else if (mode == 1 || mode == 3) {
        // Modes 1 and 3 add no row to an empty card, so the scan ends here. Modes 0 and 2 go on
        // with zero rows.
        kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
        kit.step = nullptr;
        kit.entry_scan_active = 0;
        return CARD_RESULT_FINISHED;
    }
    carda_advance(c);
    if (kit.entry_state > 0) {
        std::int32_t added = 0;
        for (; added < CARD_LIST_ROWS && kit.entry_state < CARD_LIST_ROWS; ++added) {
            files().wait(slot_of(c));
            if (!list_with_attempts(&rows(c)[kit.entry_state])) break;
            // Flagged before the count grows, while the count still points at the row just read.
            flag_listed(rows(c)[kit.entry_state]);
            ++kit.entry_state;
        }
        if (added == CARD_LIST_ROWS) return CARD_RESULT_CONTINUE;
    }
    card_screen_services().reset_input_repeat();
    if (mode == 1 && !carda_has_known_entry_type(c)) {
        kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
        kit.entry_scan_active = 0;
        return CARD_RESULT_CONTINUE;
    }
    c.screen.regs.has_free_space = 0;
    // Summed before a row is appended, because the new-save row has a size of its own and would
    // count as used blocks.
    const bool room = used_blocks(c) < (mode == 2 ? k_pocketstation_room : k_room_blocks);
    if (room) {
        c.screen.regs.has_free_space = 1;
        if (mode == 0) append_row(c, kit.names.new_save_prefix, k_new_save_name_bytes, k_new_save_size);
        if (mode >= 2) append_row(c, kit.names.new_save_prefix, k_new_save_name_bytes, k_new_pocketstation_size);
    } else if (mode == 0 || mode == 2) {
        append_row(c, c.card_full_name, CARDA_FULL_NAME_COMPARED, 0);
    }
    select_ranked_or_first(c, room);
    kit.entry_scan_active = 0;
    // Read again because the selection may have replaced the row count by a code.
    const std::int32_t state = kit.entry_state;
    if (state != CARDA_ENTRY_POCKETSTATION_FULL && state != CARD_ENTRY_NOTHING_LISTED && state != CARD_ENTRY_CARD_FULL)
        carda_commit_selected_entry(c);
    return CARD_RESULT_CONTINUE;
}
