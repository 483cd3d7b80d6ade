// The menu operations of the golem workshop: the three-slot roster and its display groups,
// creating and dismissing golems, the golem in the party, its logic class, colour and blocks.
#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/field_golems.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_modal.h"

using namespace field_menu;

namespace {

// The k_code_ values select no behaviour here. They travel with a lookup so that slot() can name
// the failing operation in its diagnostic.
constexpr std::int32_t k_code_create = 3;
constexpr std::int32_t k_code_load_class = 7;
constexpr std::int32_t k_code_dismiss = 9;
constexpr std::int32_t k_code_publish_name = 10;
constexpr std::int32_t k_code_refresh = 12;
constexpr std::int32_t k_code_publish_items = 15;
constexpr std::int32_t k_code_palette = 21;
constexpr std::int32_t k_code_swap = 25;
constexpr std::uint8_t k_empty = SAVED_GAME_NO_GOLEM;
constexpr std::int32_t k_max_created = 200;
constexpr int k_source_items = 4;
constexpr std::int32_t k_clear_blocks = 255;
constexpr std::int32_t k_first_colour_material = 96;
constexpr std::uint8_t k_palettes = 32;
// Bits 17-31 of a block's word survive when field_menu_add_logic_block reuses the record; bit 16
// and everything below it are rewritten.
constexpr std::uint32_t k_kept_block_bits = 0xFFFE0000u;
// Halves of the golem view of the locals.
constexpr int k_state = 4;
// First of three statuses that stand two halves apart: 6, 8 and 10 for roster slots 0, 1 and 2.
constexpr int k_slot_status = 6;
constexpr int k_result = 16;
constexpr int k_order_position = 28;
constexpr int k_detail = 30;

// One byte per roster slot: the index of the golem record shown there, or k_empty. Records stay in
// place; only these indices move.
std::uint8_t* order(void) { return game().golem_order; }

/// The roster slot being worked on (local word 0); -1 after the diagnostic when it is not 0-2.
std::int32_t slot(std::int32_t code) {
    const std::int32_t s = word(0);
    if (s >= 0 && s < SAVED_GAME_GOLEMS) return s;
    record_game_diagnostic(BAD_OP, code, s, 0);
    return -1;
}

/// The golem record shown in the worked-on slot; null when the slot is bad or empty.
GolemRecord* slot_record(std::int32_t code) {
    const std::int32_t s = slot(code);
    if (s < 0) return nullptr;
    const std::int32_t r = saved_game_golem_order(game(), s, code);
    return r == SAVED_GAME_NONE ? nullptr : &game().golem_records[r];
}

/// The joined golem's record index, 0-2, or -1.
std::int32_t joined(void) {
    // The field is signed, so the cast turns a negative value into 128-255, which fails the range
    // test and gives -1.
    const auto j = static_cast<std::uint8_t>(game().joined_golem);
    return j < SAVED_GAME_GOLEMS ? j : -1;
}

// The display groups' roster slots, two bits each.
struct Positions {
    // Indexed by display group; the value is the roster slot that group occupies.
    std::int32_t slot[3];

    static Positions read(void) {
        // Group 0 sits in the lowest bits: 0x24 reads as slots 0, 1, 2 and 0x06 as slots 2, 1, 0.
        const std::uint8_t d = game().golem_display_order;
        return {{d & 3, (d >> 2) & 3, (d >> 4) & 3}};
    }
    void write(void) const {
        std::uint8_t& d = game().golem_display_order;
        // The top two bits of the byte are not positions and are carried over.
        d = static_cast<std::uint8_t>((d & 0xC0) | (slot[0] & 3) | (slot[1] & 3) << 2 | (slot[2] & 3) << 4);
    }
    /// The display group in roster slot `s`, 0 when none is there.
    std::int32_t group_in(std::int32_t s) const {
        // The lowest group wins when two share a slot. A result of 0 can mean group 0 or no match.
        for (std::int32_t g = 0; g < 3; ++g)
            if (slot[g] == s) return g;
        return 0;
    }
};

// Frees a block from its golem without removing it from the array, so logic_block_count stays as
// it is.
void unown(LogicBlock& block) {
    block.logic_type = SAVED_GAME_NO_GOLEM;
    block.placed = 0;
}

}  // namespace

// Sets the state to 1 for an empty slot with no golem joined, 2 for an empty slot while one is
// joined, 3 for the joined golem's own slot, 4 for another golem. Emptiness is tested first
// because the empty marker can equal the joined value when nobody has joined.
void field_menu_classify_golem_slot(void) {
    const std::int32_t s = slot(0);
    if (s < 0) return;
    const bool none_joined = static_cast<std::uint8_t>(game().joined_golem) >= SAVED_GAME_NO_GOLEM;
    if (order()[s] == k_empty) set_half(k_state, none_joined ? 1 : 2);
    else set_half(k_state, order()[s] == static_cast<std::uint8_t>(game().joined_golem) ? 3 : 4);
}

void field_menu_load_golem_class(void) {
    const std::int32_t s = slot(k_code_load_class);
    if (s < 0) return;
    set_half(k_slot_status, order()[s]);
    if (const GolemRecord* golem = slot_record(k_code_load_class)) set_half(k_detail, golem->logic_layout.logic_class);
}

// Folds any out-of-range joined value into the single "no golem" value first, since the next test
// is for equality. The result is 0 when none has joined and 1 when one has; a pet in character
// slot 2 overrides both with 2.
void field_menu_check_golem_creation(void) {
    if (static_cast<std::uint8_t>(game().joined_golem) > SAVED_GAME_NO_GOLEM) game().joined_golem = SAVED_GAME_NO_GOLEM;
    std::int32_t result = game().joined_golem == SAVED_GAME_NO_GOLEM ? 0 : 1;
    if (game().characters[2].info.kind.type == FIELD_CHARACTER_PET) result = 2;
    set_half(k_result, result);
}

void field_menu_check_logic_blocks_full(void) {
    set_half(k_result, game().logic_block_count >= SAVED_GAME_LOGIC_BLOCKS ? 1 : 0);
}

void field_menu_clear_golem_result(void) {
    if (g_gosub_result_count == 0) set_half(k_result, 0);
}

void field_menu_publish_golem_name(void) {
    if (const GolemRecord* golem = slot_record(k_code_publish_name)) publish(0, golem->name);
}

// Names are published without gaps: parts in places 0 and 2 become entries 0 and 1, and the result
// is 2. A bad or empty slot leaves the result untouched.
void field_menu_publish_golem_items(void) {
    const GolemRecord* golem = slot_record(k_code_publish_items);
    if (golem == nullptr) return;
    std::int32_t n = 0;
    for (const FieldItemRecord& item : golem->source_items)
        if (item.name[0] != 0) publish(n++, item.name);
    set_half(k_result, n);
}

// The high nibble of golem_count is a separate saved value; the low nibble counts the golems. 0x52
// gives 5 here, with two golems.
void field_menu_load_golem_saved_group(void) { set_byte(18, game().golem_count >> 4); }

void field_menu_set_active_golem(void) { game().joined_golem = static_cast<std::int8_t>(half(k_slot_status)); }

// The rate is held both in the party character's instrument and in the golem's record, so both
// copies are cleared.
void field_menu_clear_golem_failure_rate(void) {
    game().characters[2].instruments[0].derived.golem_source.layout.failure_rate = 0;
    if (joined() >= 0) game().golem_records[joined()].failure_rate = 0;
}

void field_menu_edit_golem_logic(void) { field_run_golem(); }
void field_menu_edit_new_golem_logic(void) { field_run_golem(); }
void field_menu_commit_golem_group_edit(void) { field_golem_commit_group_edit(FIELD_GOLEM_COMMIT_TO_SLOT); }

// Builds a golem in an unused record and shows it in the worked-on slot. With order 2, empty,
// empty and slot 0 chosen, record 1 is taken and the order becomes 1, 2, empty.
void field_menu_create_golem(void) {
    const std::int32_t s = slot(k_code_create);
    if (s < 0) return;
    const auto held = [](std::uint8_t record) { return std::find(order(), order() + 3, record) != order() + 3; };
    std::int32_t record = -1;
    // Searches from record 2 down to 0. When all three are on the roster, the operation ends
    // before anything has changed.
    for (std::uint8_t r = 3; r-- > 0;)
        if (!held(r)) {
            record = r;
            break;
        }
    if (record < 0) return;
    field_golem_build_group_record(record);
    game().golems_created = static_cast<std::uint8_t>(std::min(game().golems_created + 1, k_max_created));
    // The golem already in this slot moves to the first empty one before its entry is overwritten.
    if (order()[s] != k_empty) {
        std::uint8_t* free_slot = std::find(order(), order() + 3, k_empty);
        if (free_slot != order() + 3) *free_slot = order()[s];
    }
    order()[s] = static_cast<std::uint8_t>(record);
    const int count = std::min((game().golem_count & 0x0F) + 1, SAVED_GAME_GOLEMS);
    game().golem_count = static_cast<std::uint8_t>((game().golem_count & 0xF0) | count);
    GolemRecord& golem = game().golem_records[record];
    const std::int32_t parts = std::min(result_count(), k_source_items);
    for (std::int32_t i = 0; i < parts; ++i) {
        FieldItemRecord* item = inventory(g_gosub_result_values[i], k_code_create);
        if (item == nullptr) continue;
        golem.source_items[i] = *item;
        // An empty name marks the inventory record as free. Compaction waits until after the loop
        // because moving records earlier would upset the positions the remaining results refer to.
        item->name[0] = 0;
    }
    field_compact_inventory();
    // Unused part places need an empty name, which is how publishing and dismissing recognise
    // them.
    for (std::int32_t i = parts; i < k_source_items; ++i) golem.source_items[i].name[0] = 0;
    field_upload_golem_palettes();
}

// Releases the golem's logic blocks, returns its parts to the inventory, then empties the record's
// name and the roster slot.
void field_menu_dismiss_golem(void) {
    const std::int32_t s = slot(k_code_dismiss);
    if (s < 0) return;
    const std::int32_t r = saved_game_golem_order(game(), s, k_code_dismiss);
    if (r == SAVED_GAME_NONE) return;
    for (LogicBlock& block : game().logic_blocks)
        if (block.logic_type == static_cast<std::uint32_t>(r)) unown(block);
    GolemRecord& golem = game().golem_records[r];
    for (const FieldItemRecord& part : golem.source_items) {
        if (part.name[0] == 0) continue;
        // With the inventory full the part is lost.
        if (FieldItemRecord* free = field_find_free_inventory_record()) *free = part;
    }
    golem.name[0] = 0;
    order()[s] = k_empty;
    // The test stops a borrow from the high nibble: 0x50 less one would be 0x4F.
    if ((game().golem_count & 0x0F) != 0) --game().golem_count;
}

// Repairs the display groups into three different slots, stores them, then reports each slot's
// status and the worked-on slot's group.
void field_menu_refresh_golem_order(void) {
    const std::int32_t s = slot(k_code_refresh);
    if (s < 0) return;
    for (int i = 0; i < 3; ++i) set_half(k_slot_status + 2 * i, k_empty);
    Positions p = Positions::read();
    // Two bits can hold 3, which is no roster slot, so it is lowered to 2.
    const std::int32_t a = std::min(p.slot[0], 2);
    const std::int32_t b = std::min(p.slot[1], 2);
    const std::int32_t c = std::min(p.slot[2], 2);
    std::int32_t second = b;
    // When the first two groups collide, the second takes the lowest slot used by neither other
    // group. Slots 0, 0, 1 become 0, 2, 1, and 0, 0, 0 become 0, 1, 2.
    if (b == a) {
        second = 0;
        while (second == a || (second == c && c != a)) ++second;
    }
    p.slot[0] = a;
    p.slot[1] = second;
    // The three slots add up to 3, so the remainder is the one left over.
    p.slot[2] = 3 - a - second;
    p.write();
    const std::int32_t j = joined();
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::uint8_t o = order()[i];
        // Status 0-2 is the record shown, 3 the joined golem, and 4-6 an empty slot, as 4 plus its
        // display group.
        std::int32_t status = 4 + p.group_in(i);
        if (j >= 0 && o == j) status = 3;
        else if (o != k_empty) status = o;
        set_half(k_slot_status + 2 * i, status);
    }
    set_half(k_order_position, p.group_in(s));
    set_half(k_detail, game().joined_golem);
}

// Exchanges the display groups of the worked-on slot and the joined golem's slot. With groups in
// slots 0, 1, 2, slot 0 chosen and the joined golem in slot 2, they become 2, 1, 0. The joined
// golem's own slot changes nothing and reports 3 twice.
void field_menu_swap_golem_order(void) {
    const std::int32_t s = slot(k_code_swap);
    if (s < 0) return;
    const auto j = static_cast<std::uint8_t>(game().joined_golem);
    if (order()[s] == j) {
        set_half(k_slot_status + 4, 3);
        set_half(k_order_position, 3);
        return;
    }
    std::int32_t e = 3;
    for (std::int32_t i = 0; i < 3; ++i)
        if (order()[i] == j) e = i;
    Positions p = Positions::read();
    // Both groups must be looked up before either entry is written, or the second lookup would see
    // the half-finished exchange.
    const std::int32_t g = p.group_in(s);
    const std::int32_t k = p.group_in(e);
    p.slot[k] = s;
    p.slot[g] = e;
    p.write();
    set_half(k_slot_status + 4, g);
    set_half(k_order_position, e);
}

// Stores the class in the party character and the joined golem's record, then releases placed
// blocks that do not fit it. The grid is rebuilt last, after those blocks are released.
void field_menu_set_golem_class(void) {
    const std::int32_t j = joined();
    if (j < 0) return;
    const std::int32_t logic_class = half(28);
    reinterpret_cast<std::uint8_t*>(&game().characters[2].info)[1] = static_cast<std::uint8_t>(logic_class);
    game().golem_records[j].logic_layout.logic_class = static_cast<std::uint8_t>(logic_class & 0xF);
    constexpr std::uint32_t k_classes = sizeof g_field_logic_block_classes / sizeof g_field_logic_block_classes[0];
    for (LogicBlock& block : game().logic_blocks) {
        if (block.placed == 0 || block.logic_type != static_cast<std::uint32_t>(j)) continue;
        // Class 0 fits every golem, and ids beyond the table count as class 0, so such blocks stay
        // placed.
        const std::int32_t block_class = block.id < k_classes ? g_field_logic_block_classes[block.id] : 0;
        if (block_class != 0 && block_class != logic_class) unown(block);
    }
    field_golem_rebuild_current_grid();
}

void field_menu_set_golem_palette(void) {
    const std::int32_t material = first_result();
    set_half(8, material);
    GolemRecord* golem = slot_record(k_code_palette);
    if (golem == nullptr) return;
    const std::int32_t entry = material - k_first_colour_material;
    const bool known = entry >= 0 && entry < static_cast<std::int32_t>(sizeof g_field_golem_palette_slots);
    // A material outside the table gets k_palettes, which fails the next range test and so selects
    // palette 0. Material 98 would read entry 2.
    const std::uint8_t palette = known ? g_field_golem_palette_slots[entry] : k_palettes;
    golem->palette = palette < k_palettes ? palette : 0;
    field_upload_golem_palettes();
}

// Appends an unowned block at the end of the list. The id 255 instead empties the list by zeroing
// the count, leaving the records as they are.
void field_menu_add_logic_block(void) {
    const std::int32_t id = half(28);
    std::uint8_t& count = game().logic_block_count;
    if (id == k_clear_blocks) {
        count = 0;
        return;
    }
    if (count >= SAVED_GAME_LOGIC_BLOCKS) return;
    std::uint32_t word;
    std::memcpy(&word, &game().logic_blocks[count], sizeof word);
    // The "no golem" owner goes in the low bits, the id in bits 2-7, half 26 in bits 8-11 and half
    // 24 in bits 12-15. Id 5 with halves 3 and 2 contributes 0x2314.
    word = (word & k_kept_block_bits) | SAVED_GAME_NO_GOLEM | static_cast<std::uint32_t>(id & 0x3F) << 2 |
           static_cast<std::uint32_t>(half(26) & 0xF) << 8 | static_cast<std::uint32_t>(half(24) & 0xF) << 12;
    std::memcpy(&game().logic_blocks[count], &word, sizeof word);
    ++count;
}
