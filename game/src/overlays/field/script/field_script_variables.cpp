// Script variables (the saved script words and the runtime context's words) and bit fields.
#include <cstddef>
#include <cstring>

#include "overlays/field/field_bytes.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

// Reads and writes packed bit fields, either through a 16-bit variable reference or at an element
// of a given base. Variable access first finds the 32-bit word and field width, then shifts and
// masks within that word; writes merge so neighbouring fields survive. Masks for 32 bits or more
// are made apart, since shifting a 32-bit value by 32 is undefined.
std::uint32_t width_mask(std::uint32_t width) { return width >= 32 ? 0xffffffffu : (1u << width) - 1u; }

// Copies bytes, so the target need not be word-aligned.
void store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

/// The word a variable names: the saved script words or the runtime context's first 256 words.
std::uint8_t* variable_word(std::int32_t owner_id, std::uint32_t reference, std::uint32_t* width) {
    // Bits 12 to 14 give the class, 5 to 11 the word and 0 to 4 the shift: 0x2f08 is class 2, word
    // 120, shift 8.
    const std::uint32_t word_class = (reference >> 12) & 7;
    std::uint32_t index = (reference >> 5) & 0x7f;
    *width = g_field_script_var_widths[word_class];
    if (word_class < 3) {
        if (g_field_game_state == nullptr) return nullptr;
        return reinterpret_cast<std::uint8_t*>(&g_field_game_state->words[index]);
    }
    if (g_field_runtime == nullptr) return nullptr;
    // Bit 15 makes the index relative to the owner's local base. It counts only for runtime words;
    // saved words ignore it.
    if (reference & 0x8000) {
        const FieldActorRecord* owner = field_find_actor_record_or_default(owner_id);
        if (owner != nullptr) index += static_cast<std::uint32_t>(field_script_local_base(&owner->script));
    }
    return reinterpret_cast<std::uint8_t*>(g_field_runtime) + 4 * index;
}

}  // namespace

// Variables and bit fields.

std::int32_t field_get_script_var(std::int32_t owner_id, std::int32_t reference) {
    // Fields come back unsigned, and a missing saved game or runtime reads as 0.
    std::uint32_t width;
    const std::uint8_t* word = variable_word(owner_id, static_cast<std::uint32_t>(reference) & 0xffff, &width);
    if (word == nullptr) return 0;
    return static_cast<std::int32_t>((field_u32_at(word) >> (reference & 31)) & width_mask(width));
}

std::int32_t field_read_script_var(std::int32_t owner_id, std::uint16_t reference) {
    return field_get_script_var(owner_id, reference);
}

void field_set_script_var(std::int32_t owner_id, std::uint32_t reference, std::int32_t value) {
    std::uint32_t width;
    std::uint8_t* word = variable_word(owner_id, reference & 0xffff, &width);
    if (word == nullptr) return;
    // A reference above 16 bits narrows the field by one, leaving its top bit untouched: a width
    // of 8 writes 7 bits.
    if (reference > 0xffff && width > 0) width -= 1;
    const std::uint32_t shift = reference & 31;
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    if (width >= 32) return store32(word, v << shift);
    const std::uint32_t mask = width_mask(width) << shift;
    // With width 8 and shift 8, value 0x1ff stores only 0xff00.
    store32(word, (field_u32_at(word) & ~mask) | ((v << shift) & mask));
}

void field_write_script_var(std::int32_t owner_id, std::uint16_t reference, std::int32_t value) {
    field_set_script_var(owner_id, reference, value);
}

namespace {

std::uint32_t element_of(std::int32_t width, const void* base, std::int32_t index) {
    const auto* bytes = static_cast<const std::uint8_t*>(base);
    const std::ptrdiff_t i = index;
    if (width == 0) return bytes[i];
    if (width == 1) return field_u16_at(bytes + 2 * i);
    return field_u32_at(bytes + 4 * i);
}

}  // namespace

// Width codes 0, 1 and 2 mean byte, half and word. Code 3 reads nothing and answers 2, even for a
// null base.
std::int32_t field_read_bits(std::int32_t width, const void* base, std::int32_t index, std::int32_t shift,
                             std::int32_t bit_count) {
    if (width == 3) return 2;
    if (base == nullptr) return 0;
    const std::uint32_t mask = width_mask(static_cast<std::uint32_t>(bit_count));
    return static_cast<std::int32_t>((element_of(width, base, index) >> (shift & 31)) & mask);
}

// Byte 0xB4 with shift 4, count 3 and value 2 clears 0x70 and becomes 0xA4.
void field_write_bits(std::int32_t width, void* base, std::int32_t index, std::int32_t shift, std::int32_t bit_count,
                      std::int32_t value) {
    if (width == 3 || base == nullptr) return;
    const std::uint32_t v = static_cast<std::uint32_t>(value) << (shift & 31);
    const std::uint32_t mask = width_mask(static_cast<std::uint32_t>(bit_count)) << (shift & 31);
    const std::uint32_t merged = static_cast<std::uint32_t>(bit_count) >= 32 ? v
                                                                             : (element_of(width, base, index) & ~mask) | (v & mask);
    auto* bytes = static_cast<std::uint8_t*>(base);
    const std::ptrdiff_t i = index;
    // Bits shifted past the element are dropped and never reach the next one.
    if (width == 0) bytes[i] = static_cast<std::uint8_t>(merged);
    else if (width == 1) {
        const auto half = static_cast<std::uint16_t>(merged);
        std::memcpy(bytes + 2 * i, &half, 2);
    } else store32(bytes + 4 * i, merged);
}
