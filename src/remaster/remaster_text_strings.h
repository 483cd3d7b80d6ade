#pragma once
// The edition's strings put into the disc's own text: scene files rewritten as they are read, the
// rebuilt text tables and the names the game composes for made items. Everything here falls back
// to the disc's bytes whenever the edition's cannot be used.
#include <cstddef>
#include <cstdint>

/// Length of the game-encoded string at `s` with its terminator (0x00 or 0x06), never past `limit`.
int remaster_text_ps1_length(const std::uint8_t* s, const std::uint8_t* limit);

/// Rewrites the strings section of scene file `disc_name` (`size` bytes in a buffer of `room`)
/// with the edition's strings; the file's new size, `size` when nothing is replaced.
int sov_remaster_text_scene(const char* disc_name, void* data, int size, std::size_t room);

/// One item whose disc name is fixed: the name hash of that name and its edition key.
struct SovRemasterItemTemplate {
    std::uint64_t hash;
    const char* key;
};

/// Uses other item templates (sorted by hash) in place of the built-in ones; none restores them.
void sov_remaster_use_item_templates(const SovRemasterItemTemplate* rows, std::size_t count);
/// 64-bit FNV-1a of a name's game-encoded bytes (no terminator).
std::uint64_t remaster_text_name_hash(const std::uint8_t* bytes, std::size_t length);

/// Frees the made-item names and the rebuilt tables (tests).
void sov_remaster_text_strings_reset(void);
/// Frees the rebuilt tables.
void remaster_text_tables_reset(void);

namespace remaster_text {

/// 1 when the option text of `n` bytes at `s` is a yes word, 2 for a no word, else 0.
int yes_or_no(const char* s, int n);
/// The yes/no order of a disc string's choice options: 12, 21, or 0 for anything else.
int disc_choice_order(const std::uint8_t* s, int length);
/// Swaps the two option texts of an edition string when that gives the disc's `order`; the
/// result in `out` (4096 bytes) or `candidate` unchanged.
const char* order_choices(const char* candidate, int order, char* out);
/// The number of choice codes (0x07) of a game-encoded string of `length` bytes.
int count_choices(const std::uint8_t* s, int length);

}  // namespace remaster_text
