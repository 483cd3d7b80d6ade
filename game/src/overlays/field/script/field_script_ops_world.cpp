// Fixed-family opcodes 0x20-0x3f (party, ring menu, text windows, actors, sounds and shops) and
// what the handlers share.
#include <cstdint>

#include "common/encoded_text.h"
#include "core/game_diagnostic.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/script/field_script_ops.h"
#include "overlays/field/script/field_text_calls.h"
#include "overlays/shop/shop_records.h"

namespace {

// Carries out script opcodes that work on the party, ring menu, text windows, actors, sounds and
// shops. A handler with typed operands reads the type byte, takes its operands through a moving
// cursor, stops if a fault was raised, and only then stores the cursor as the new pc and calls the
// field function. So a faulted instruction has no effect and leaves the pc in place. Handlers that
// must wait also leave the pc alone and yield. The shop handler passes through bounds-checked
// resource reading into one static entry array, which the next shop overwrites.
constexpr int k_shop_capacity = 32;
/// The list the shop screen keeps reading while it is open.
ShopEntry s_shop_entries[k_shop_capacity];

// Bits 8 and 9 of `talk_window`, so the result is 0 to 3: a value of 0x0200 gives window 2.
// Without a runtime context it is window 0.
std::int32_t talk_plane(void) { return g_field_runtime != nullptr ? (g_field_runtime->talk_window >> 8) & 3 : 0; }

/// Empties a party slot: no name, an empty kind.
void empty_party_slot(FieldCharacterRecord& member) {
    // Only the first name byte and the kind change; the rest of the record keeps its old contents.
    member.name[0] = 0;
    member.info.kind.type = FIELD_CHARACTER_EMPTY;
}

// Counts from 1 so that zero still takes one digit: 250 goes 250, 25, 2 and gives 3.
std::uint32_t decimal_digits(std::uint32_t value) {
    std::uint32_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

// Shared by the handlers.

FieldScriptOperands field_script_typed(void) { return {field_script_pc() + 2, field_script_u8(field_script_pc() + 1)}; }

// Each operand has a two-bit code in the type byte, picked by `type_shift`, while its value comes
// from the stream at the cursor. Every take moves the cursor, so calls must follow stream order
// whatever order the shifts come in. The value stays 0 if the reader stores nothing.
std::int32_t field_script_take(FieldScriptOperands* operands, int type_shift) {
    std::int32_t value = 0;
    operands->cursor = field_script_read_operand(operands->type >> type_shift, operands->cursor, &value);
    return value;
}

// As `field_script_take`, but through the reader that can put the script's owner in place of an
// actor operand.
std::int32_t field_script_take_or_owner(FieldScriptOperands* operands, int type_shift) {
    std::int32_t value = 0;
    operands->cursor = field_script_read_operand_or_owner(operands->type >> type_shift, operands->cursor, &value);
    return value;
}

// Takes a plain 16-bit value that has no code in the type byte.
std::uint16_t field_script_take_u16(FieldScriptOperands* operands) {
    std::uint16_t value = 0;
    operands->cursor = field_script_read_u16(operands->cursor, &value);
    return value;
}

// Moves the script past the instruction. Call it once the last operand is taken and
// `field_script_faulted` is false, since the cursor of a faulted read must not become the pc.
void field_script_finish(const FieldScriptOperands* operands) { field_script_frame()->pc = operands->cursor; }

// Actor number 255 stands for the script's own actor, so it can't be used to name another one.
std::int32_t field_script_or_owner(std::int32_t actor) { return actor == 255 ? field_script_owner() : actor; }

// The flag is bit 0 of the frame's flags; the other bits are kept.
void field_script_set_flag(bool value) {
    FieldScriptFrame* frame = field_script_frame();
    frame->flags = (frame->flags & ~1u) | (value ? 1u : 0u);
}

bool field_script_flag(void) { return (field_script_frame()->flags & 1u) != 0; }

// Logs the owner and opcode, then yields without moving the pc, so the script does not run on into
// the bytes after an opcode of unknown length.
void field_script_undefined(std::int32_t opcode) {
    record_game_diagnostic(FIELD_SCRIPT_DIAGNOSTIC, FIELD_SCRIPT_BAD_OPCODE, field_script_owner(), opcode);
    field_script_yield();
}

// Gives the bound for reads from a resource, which is where the portraits begin. A null pointer,
// an unloaded scene or a pointer outside the range from the record table up to that bound gives
// null, so callers need only this one test.
const std::uint8_t* field_script_resource_end(const void* resource) {
    const auto* at = static_cast<const std::uint8_t*>(resource);
    const auto* start = reinterpret_cast<const std::uint8_t*>(g_field_scene_record_table);
    const std::uint8_t* end = g_field_scene_portraits;
    if (at == nullptr || start == nullptr || end == nullptr || at < start || at >= end) return nullptr;
    return end;
}

// Builds the shop's lines from a packed list and opens the shop. Word `list_index + 1` of the list
// resource holds the byte offset of a list, which is a count word followed by one word per line.
// `price_scale` is in sixteenths when `item_values` is false and in eighths when it is true. An
// unreadable list or resource returns before any shop opens, but a list left with no lines still
// opens one.
void field_script_open_shop(std::int32_t list_index, std::int32_t price_scale, bool item_values) {
    const auto* lists = static_cast<const std::uint8_t*>(field_find_resource(10));
    auto* items = static_cast<std::uint8_t*>(field_find_resource(5));
    const std::uint8_t* lists_end = field_script_resource_end(lists);
    const std::uint8_t* items_end = field_script_resource_end(items);
    // The four bytes are the word ahead of the first template; without them neither the count nor
    // `items + 4` could be used.
    if (lists_end == nullptr || items_end == nullptr || items_end - items < 4) return;
    // The shop reads the templates as records of words: templates at an offset that is not a word's
    // (the console's loads would fault on them) count as none.
    const bool aligned = reinterpret_cast<std::uintptr_t>(items + 4) % alignof(FieldItemRecord) == 0;
    if (!aligned) {
        static bool noted = false;
        sov_native_note_once(noted, "field_script_open_shop: the scene's item templates start off a word boundary");
    }
    // With a count of zero every line that names a template is dropped below, while lines with
    // plain item ids still go on sale.
    const std::int32_t templates = aligned ? field_item_template_count(items) : 0;
    // Sums in 64 bits, so a large 32-bit offset read from the data can't wrap round and pass the
    // test.
    const auto room = [](const std::uint8_t* at, const std::uint8_t* end, std::uint64_t offset, std::uint64_t bytes) {
        return offset + bytes <= static_cast<std::uint64_t>(end - at);
    };
    // Index 0 reads byte 4 and index 2 reads byte 12. A negative index turns into a huge unsigned
    // one, so -1 gives 4 * 2^32 and fails the room test.
    const std::uint64_t slot = 4 * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(list_index)) + 1);
    if (!room(lists, lists_end, slot, 4)) return;
    const std::uint64_t list = field_u32_at(lists + slot);
    if (!room(lists, lists_end, list, 4)) return;
    auto count = static_cast<std::int32_t>(field_u32_at(lists + list));
    // Keeps the loop within `s_shop_entries`: a count of 40 becomes 32 and a negative one becomes
    // 0.
    count = count < 0 ? 0 : count > k_shop_capacity ? k_shop_capacity : count;
    auto* records = reinterpret_cast<FieldItemRecord*>(items + 4);
    std::int32_t lines = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // A list cut short by the end of the records keeps the lines gathered so far.
        if (!room(lists, lists_end, list + 4 + 4 * static_cast<std::uint64_t>(i), 4)) break;
        const std::uint32_t e = field_u32_at(lists + list + 4 + 4 * static_cast<std::uint64_t>(i));
        // A line word holds the item number in bits 0 to 7, the template mark in bit 8 and the
        // price from bit 9 up. For example 0xC905 is template 5 at price 100.
        const std::uint32_t n = e & 0xff;
        const bool from_record = (e & 0x100) != 0;
        // The shop reads, and a purchase copies, the template the line names: a line past the
        // scene's templates is left out.
        if (from_record && n >= static_cast<std::uint32_t>(templates)) {
            static bool noted = false;
            sov_native_note_once(noted, "field_script_open_shop: a line names an item template the scene lacks");
            continue;
        }
        // The shop draws the template's name as the text walk reads it: one that finds no end inside
        // the scene's records is left out too.
        if (from_record && field_text_bytes(records[n].name, items_end) == 0) {
            static bool noted = false;
            sov_native_note_once(noted, "field_script_open_shop: an item template's name runs past the scene's records");
            continue;
        }
        // `lines` moves only for accepted lines, so skipped ones leave no gaps in the array.
        ShopEntry& entry = s_shop_entries[lines++];
        // The top bit tells template numbers from plain item ids: template 5 becomes 0x8005, item
        // 5 stays 5.
        entry.id = static_cast<std::uint16_t>(from_record ? (n | 0x8000) : n);
        entry.count = 0;
        // Unsigned, so an oversized product wraps instead of being a signed overflow.
        const auto scale = static_cast<std::uint32_t>(price_scale);
        if (!item_values) {
            // A scale of 16 leaves the price as listed; price 100 with scale 8 gives 800 >> 4 =
            // 50.
            entry.price = static_cast<std::int32_t>(((e >> 9) * scale) >> 4);
        } else if (from_record) {
            FieldItemRecord& record = records[n];
            // The value is stored back in the scene's template as well as priced, and the shop is
            // handed these same templates.
            record.value = field_get_item_value(&record);
            entry.price = static_cast<std::int32_t>((static_cast<std::uint32_t>(record.value) * scale) >> 3);
        } else {
            // Here a scale of 8 is the listed price: 100 with scale 12 gives 1200 >> 3 = 150. The
            // cast comes before the shift, so a product with its top bit set stays negative.
            entry.price = static_cast<std::int32_t>((e >> 9) * scale) >> 3;
        }
    }
    field_open_shop_mode_1(lines, s_shop_entries, records, 2);
}

// Opcodes.

void field_script_op_20(void) { field_script_undefined(0x20); }
void field_script_op_21(void) { field_script_undefined(0x21); }
void field_script_op_22(void) { field_script_undefined(0x22); }
void field_script_op_23(void) { field_script_undefined(0x23); }

// Logged like an undefined opcode, but the script steps over its single byte and goes on.
void field_script_op_24(void) {
    record_game_diagnostic(FIELD_SCRIPT_DIAGNOSTIC, FIELD_SCRIPT_BAD_OPCODE, field_script_owner(), 0x24);
    field_script_advance(1);
}

void field_script_op_25(void) { field_script_undefined(0x25); }
void field_script_op_26(void) { field_script_undefined(0x26); }

// Takes a party member out. The operand is a plain byte with no type byte: 0 empties slot 1,
// anything else empties slot 2. The actor's resource slot is released even when there is no saved
// game to change.
void field_script_op_27(void) {
    const std::int32_t member = field_script_u8(field_script_pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(2);
    const std::int32_t owner = field_script_owner();
    if (SavedGameLayout* game = g_field_game_state) {
        if (member != 0) {
            empty_party_slot(game->characters[2]);
            field_set_script_var(owner, 0x2f00, 255);
        } else {
            FieldCharacterRecord& partner = game->characters[1];
            empty_party_slot(partner);
            // Each variant's variable lies 8 bits after the last, four to a word: variant 0 is bit
            // 7 of word 124, variant 3 is bit 31, and variant 4 moves on to bit 7 of word 125.
            field_set_script_var(owner, 0x0f87u + 8u * partner.info.actions.variant, 0);
            field_set_script_var(owner, 0x2f08, 255);
        }
    }
    field_release_actor_resource_slot(member);
}

// Opens the ring menu and moves on at once; opcode 0x29 does the waiting. Only three operands are
// taken, as the low two bits of the type byte go to the menu as a value of their own.
void field_script_op_28(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t menu = field_script_take(&o, 6);
    const std::int32_t excluded = field_script_take(&o, 4);
    std::int32_t cancel = field_script_take(&o, 2);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    // Scripts write "none" as 255, while the menu takes -1.
    if (cancel == 255) cancel = -1;
    field_open_ring_menu(o.type & 3, menu, static_cast<std::uint16_t>(excluded), cancel);
    field_queue_actor_event(FIELD_EVENT_RECORD_FIRST, 0, 15);
}

// Polls the ring menu. While the result is negative the pc stays here, so the opcode runs again on
// resuming and sends the entry under the cursor each time. Once there is a result it goes to the
// script's result variable and the script moves on.
void field_script_op_29(void) {
    const std::int32_t result = field_get_ring_result();
    if (result < 0) {
        field_queue_actor_event(FIELD_EVENT_RECORD_FIRST, 0, field_get_ring_cursor_entry());
        return field_script_yield();
    }
    field_set_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, result);
    field_queue_actor_event(FIELD_EVENT_RECORD_FIRST, 0, 16);
    field_script_advance(1);
}

// Takes four operands and drops them, purely to find where the next instruction starts.
void field_script_op_2a(void) {
    FieldScriptOperands o = field_script_typed();
    for (int shift = 6; shift >= 0; shift -= 2) field_script_take(&o, shift);
    if (!field_script_faulted()) field_script_finish(&o);
}

void field_script_op_2b(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t window = field_script_take(&o, 6);
    const auto value = static_cast<std::uint32_t>(field_script_take(&o, 4));
    auto digits = static_cast<std::uint32_t>(field_script_take(&o, 2));
    if (field_script_faulted()) return;
    field_script_finish(&o);
    // A digit count of 0 asks for as many as the number needs. The value is unsigned, so -1 would
    // take 10 digits.
    if (digits == 0) digits = decimal_digits(value);
    field_text_format_number(window, value, digits);
}

void field_script_op_2c(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t window = field_script_take(&o, 0);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    // Bit 7 means all four windows; otherwise the operand names the one to close.
    if ((window & 0x80) == 0) return field_text_close_window(window);
    for (int w = 0; w < 4; ++w) field_text_close_window(w);
}

void field_script_op_2d(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t actor = field_script_take_or_owner(&o, 6);
    const std::int32_t target = field_script_take_or_owner(&o, 4);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_face_actor(actor, target);
}

// An empty handler on the console that would repeat without end: handled as undefined.
void field_script_op_2e(void) { field_script_undefined(0x2e); }

void field_script_op_2f(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t actor = field_script_take_or_owner(&o, 6);
    const std::int32_t group = field_script_take(&o, 4);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_set_actor_group(actor, group);
}

void field_script_op_30(void) { field_script_undefined(0x30); }

void field_script_op_31(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t actor = field_script_take_or_owner(&o, 6);
    const std::int32_t x = field_script_take(&o, 4);
    const std::int32_t y = field_script_take(&o, 2);
    const std::int32_t z = field_script_take(&o, 0);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_set_actor_position(actor, x, y, z);
}

// `field_resolve_talk_window` may change plane, portrait and layout in place, so it has to run
// before the window opens. It gets a copy of the speaker, and the window is opened with the
// speaker the script gave.
void field_script_open_text_window(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t speaker = field_script_take_or_owner(&o, 6);
    std::int32_t plane = field_script_take(&o, 4);
    std::int32_t portrait = field_script_take(&o, 2);
    std::int32_t layout = field_script_take(&o, 0);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    auto actor = static_cast<std::uint32_t>(speaker);
    field_resolve_talk_window(&actor, &plane, &portrait, &layout);
    field_open_text_window(plane, layout, speaker, portrait);
}

void field_script_show_text(void) {
    FieldScriptOperands o = field_script_typed();
    std::int32_t window = field_script_take(&o, 6);
    const std::int32_t string = field_script_take(&o, 4);
    const std::int32_t options = field_script_take(&o, 2);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    // 255 picks the current talk window, so a script need not know which plane the talk was given.
    if (window == 255) window = talk_plane();
    field_set_text_window_string(window, string, options);
}

// The type codes run from the low bits up here, unlike most handlers; the values still come in
// stream order.
void field_script_op_34(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t sound = field_script_take(&o, 0);
    const std::int32_t pan = field_script_take(&o, 2);
    const std::int32_t third = field_script_take(&o, 4);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_play_set_sfx_group0(sound, pan, third);
}

// Codes also run from the low bits up; both actor and target may stand for the owner.
void field_script_op_35(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t actor = field_script_take_or_owner(&o, 0);
    const std::int32_t target = field_script_take_or_owner(&o, 2);
    const std::int32_t resource = field_script_take(&o, 4);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_spawn_targeted_animation_actor(actor, resource, 1, &target);
}

void field_script_op_36(void) { field_script_undefined(0x36); }

// Opens a shop at the prices written in the list, scaled in sixteenths.
void field_script_op_37(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t list = field_script_take(&o, 6);
    const std::int32_t scale = field_script_take(&o, 4);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_script_open_shop(list, scale, false);
}

// Does nothing but take up one byte, with no diagnostic.
void field_script_op_38(void) { field_script_advance(1); }
void field_script_op_39(void) { field_script_undefined(0x39); }
void field_script_op_3a(void) { field_script_undefined(0x3a); }
void field_script_op_3b(void) { field_script_undefined(0x3b); }
void field_script_op_3c(void) { field_script_undefined(0x3c); }
void field_script_op_3d(void) { field_script_undefined(0x3d); }
void field_script_op_3e(void) { field_script_undefined(0x3e); }
void field_script_op_3f(void) { field_script_undefined(0x3f); }
