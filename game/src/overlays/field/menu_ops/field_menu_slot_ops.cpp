// The menu operations on the saved game's four slot groups: choosing stock items 88 to 95 for a
// group, planting slots from them, emptying and reading single slots and ripening every slot.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/records/field_menu_slots.h"

using namespace field_menu;

namespace {

constexpr std::int32_t k_code_prepare = 53;
constexpr std::int32_t k_code_add = 54;
constexpr std::int32_t k_code_fill = 55;
constexpr std::int32_t k_code_clear = 56;
constexpr std::int32_t k_code_release = 60;
constexpr std::int32_t k_code_load = 61;
constexpr std::int32_t k_code_reset = 66;
constexpr int k_groups = 4;
constexpr int k_slots = 8;
constexpr int k_group_items = 4;
// Marks both an unused slot and an unused entry of the item list, so it must never be a real item
// index here.
constexpr std::uint32_t k_empty = 255;
constexpr std::int32_t k_first_stock = 88;
constexpr int k_stock_items = 8;
// One past the last stock item, 88 + 7 = 95, so it cannot be mistaken for one of them.
constexpr std::int32_t k_no_stock_name = 96;
constexpr std::int32_t k_all_stock = 0x1FFF;
constexpr std::uint8_t k_max_count = 99;
// Bounds the random search for an unused slot, which could otherwise run on when few or none are
// left.
constexpr int k_max_draws = 1000;
/// Field objects 4 to 11 stand for slots 0 to 7.
constexpr std::int32_t k_first_slot_object = 4;
constexpr std::uint8_t k_ripe = 240;
constexpr std::uint8_t k_ripening_step = 9;

/// The group of local byte 31; null after the diagnostic when it is not 0-3.
FieldMenuSlotGroup* group(std::int32_t code) {
    const std::int32_t g = byte(31);
    if (g < k_groups) return &game().menu_slots[g];
    record_game_diagnostic(BAD_OP, code, g, 0);
    return nullptr;
}

/// The slot of local byte 13 in the group of local byte 31; null after the diagnostic.
FieldMenuSlot* slot(std::int32_t code) {
    FieldMenuSlotGroup* g = group(code);
    if (g == nullptr) return nullptr;
    // Turns the field object into a slot: object 6 is slot 2. Object 3 gives -1, which goes into
    // the diagnostic.
    const std::int32_t k = byte(13) - k_first_slot_object;
    if (k >= 0 && k < k_slots) return &g->slots[k];
    record_game_diagnostic(BAD_OP, code, byte(31), k);
    return nullptr;
}

bool used(const FieldMenuSlot& s) { return s.entry.index != k_empty; }

std::int32_t used_slots(const FieldMenuSlotGroup& g) {
    return static_cast<std::int32_t>(std::count_if(std::begin(g.slots), std::end(g.slots), used));
}

/// Entries of the group's item list in use, at most the list's four.
std::uint32_t item_slots(const FieldMenuSlotGroup& g) { return std::min<std::uint32_t>(g.flags.item_slot_count, k_group_items); }

// Count and entries are cleared together so that they agree. `item_slot_count`, the length of the
// list, is left alone.
void clear_items(FieldMenuSlotGroup& g) {
    g.flags.item_count = 0;
    std::memset(g.items, k_empty, sizeof g.items);
}

/// Local half 8: 0x1FFF without the bits of the zero counts in local bytes 0 to 7; the number of
/// non-zero counts.
std::int32_t publish_stock_mask(void) {
    // Bits 0-7 follow the stock and bits 8-12 stay set. With just items 0 and 3 in stock the mask
    // is 0x1FFF without 0xF6, or 0x1F09, and 2 is returned.
    std::int32_t mask = k_all_stock;
    std::int32_t stocked = 0;
    for (int k = 0; k < k_stock_items; ++k) {
        if (byte(k) == 0) mask &= ~(1 << k);
        else ++stocked;
    }
    set_half(8, mask);
    return stocked;
}

void empty_slot(FieldMenuSlot& s) {
    s.handle = 0;
    // This index is what `used` tests; clearing the handle and counters alone would leave the slot
    // taken.
    s.entry.index = k_empty;
    std::memset(s.counters, 0, sizeof s.counters);
}

}  // namespace

// Starts a new choice: copies the eight stock counts to local bytes 0 to 7, publishes the first
// stocked item's name and empties the group's list.
void field_menu_prepare_action_items(void) {
    FieldMenuSlotGroup* g = group(k_code_prepare);
    if (g == nullptr) return;
    std::int32_t first_stocked = k_no_stock_name;
    for (int k = 0; k < k_stock_items; ++k) {
        const std::uint8_t count = game().item_counts[k_first_stock + k];
        set_byte(k, count);
        if (count != 0 && first_stocked == k_no_stock_name) first_stocked = k_first_stock + k;
    }
    // Must follow the loop above, since the mask is built from the local bytes and not from the
    // saved counts.
    set_byte(10, publish_stock_mask() + 1);
    // 255 tells that the group has no unused slot left; otherwise the byte gives the length of its
    // item list.
    set_byte(15, used_slots(*g) < static_cast<std::int32_t>(g->flags.capacity) ? static_cast<std::int32_t>(g->flags.item_slot_count) : 255);
    publish(4, item_name(first_stocked));
    clear_items(*g);
}

void field_menu_add_action_item(void) {
    FieldMenuSlotGroup* g = group(k_code_add);
    if (g == nullptr) return;
    const std::int32_t t = half(20);
    if (t < 0 || t >= k_stock_items) {
        record_game_diagnostic(BAD_OP, k_code_add, t, 0);
        return;
    }
    // The search below takes the first empty entry. With three listed and one filled, r is 1, so
    // byte 11 and the item count become 2. When none is empty r ends at the list's length.
    const std::uint32_t listed = g->flags.item_slot_count;
    std::uint32_t r = 0;
    while (r < listed && (r >= k_group_items || g->items[r] != k_empty)) ++r;
    set_byte(11, static_cast<std::int32_t>(r + 1));
    g->flags.item_count = r + 1;
    const std::int32_t room = static_cast<std::int32_t>(g->flags.capacity) - used_slots(*g);
    // A fill plants the item count + 2, which is r + 3. Byte 12 is 1 when fewer slots are free:
    // with r = 1, four are needed and three free ones set it.
    set_byte(12, room < static_cast<std::int32_t>(r) + 3 ? 1 : 0);
    // Lowers just the local copy, so that the mask below reflects the choice. The saved count goes
    // down later, in `field_menu_fill_action_slots`.
    set_byte(t, byte(t) - 1);
    // A list longer than the group's four entries keeps the item nowhere.
    if (r < k_group_items) g->items[r] = static_cast<std::uint8_t>(k_first_stock + t);
    publish(0, item_name(k_first_stock + t));
    set_byte(10, publish_stock_mask());
}

void field_menu_publish_chosen_action_item(void) { publish(4, item_name(k_first_stock + half(20))); }

void field_menu_fill_action_slots(void) {
    const std::int32_t g = byte(31);
    FieldMenuSlotGroup* group_record = group(k_code_fill);
    if (group_record == nullptr) return;
    FieldMenuSlotGroup& grp = *group_record;
    const std::int32_t free = static_cast<std::int32_t>(grp.flags.capacity) - used_slots(grp);
    // Two more than the items listed, but no more than the free slots: two items and five free
    // slots plant four, and with three free slots three.
    const std::int32_t plants = std::min(free, static_cast<std::int32_t>(grp.flags.item_count) + 2);
    for (std::int32_t n = 0; n < plants; ++n) {
        std::int32_t k = -1;
        for (int draw = 0; draw < k_max_draws && k < 0; ++draw) {
            // Dividing by 4096 maps 0-32767 to slots 0-7, for example 20480 to 5. The random value
            // must stay in that range, as the result is used as an index unchecked.
            const std::int32_t drawn = sov_native_rand() / 4096;
            if (!used(grp.slots[drawn])) k = drawn;
        }
        // Reached with k still -1 when the draws hit no unused slot; the lowest unused one is
        // taken instead. If there is none, k stays -1 and nothing is planted.
        for (std::int32_t s = 0; s < k_slots && k < 0; ++s)
            if (!used(grp.slots[s])) k = s;
        if (k >= 0) field_roll_menu_slot_effect(g, k);
    }
    for (std::uint32_t i = 0; i < item_slots(grp); ++i) {
        // An empty entry holds 255, which must not be used as an item index below.
        if (grp.items[i] == k_empty) continue;
        std::uint8_t& count = game().item_counts[grp.items[i]];
        // Stops at 0, because the unsigned byte would wrap to 255.
        if (count > 0) --count;
    }
    // Emptied once the items are paid for, so a second fill does not take them from the stock
    // again.
    clear_items(grp);
}

void field_menu_clear_item_slots(void) {
    if (FieldMenuSlotGroup* g = group(k_code_clear)) clear_items(*g);
}

// Works on group 0 whatever local byte 31 says. Unlike `empty_slot` it leaves the counters alone,
// and the item entries stay although their count is 0.
void field_menu_reset_group0_slots(void) {
    FieldMenuSlotGroup& g = game().menu_slots[0];
    for (FieldMenuSlot& s : g.slots) {
        s.handle = 0;
        s.entry.index = k_empty;
    }
    g.flags.item_count = 0;
}

void field_menu_release_action_slot(void) {
    FieldMenuSlot* s = slot(k_code_release);
    if (s == nullptr) return;
    // The item goes back to the stock before the slot is emptied, since emptying overwrites the
    // index that names it.
    std::uint8_t& count = game().item_counts[s->entry.index];
    // The sum is made in a wider type and capped at 99, so it cannot wrap: 98 becomes 99 and 99
    // stays 99.
    count = static_cast<std::uint8_t>(std::min<std::int32_t>(count + 1, k_max_count));
    empty_slot(*s);
}

void field_reset_menu_action_slot(void) {
    FieldMenuSlot* s = slot(k_code_reset);
    if (s == nullptr) return;
    empty_slot(*s);
    // Empties the slot without returning its item, and rewrites the whole entry instead of the
    // index alone. The index 0xFF still reads as unused.
    s->entry = FieldMenuSlotEntry{0xFF, 3, 0x3FFFFF};
}

void field_menu_load_action_slot(void) {
    const FieldMenuSlot* s = slot(k_code_load);
    if (s == nullptr) return;
    // An unused slot is loaded too; local byte 28 then reads 255.
    set_byte(29, s->handle);
    set_byte(28, static_cast<std::int32_t>(s->entry.index));
    publish(0, item_name(static_cast<std::int32_t>(s->entry.index)));
}

void field_menu_advance_action_counters(void) {
    for (FieldMenuSlotGroup& g : game().menu_slots)
        for (FieldMenuSlot& s : g.slots) {
            // The first counter decides for the whole slot: from 240 on, none of its counters
            // moves any more.
            if (!used(s) || s.counters[0] >= k_ripe) continue;
            // The first pass after planting sets just this counter, to 1. Later passes add 9 to
            // every counter of the slot, so the first one reaches 1 + 27 * 9 = 244 after 27 more
            // and stops below the byte's limit.
            if (s.counters[0] == 0) {
                s.counters[0] = 1;
                continue;
            }
            for (std::uint8_t& c : s.counters) c = static_cast<std::uint8_t>(c + k_ripening_step);
        }
}
