#pragma once
// Texts several screens of the demo disc share: a text table in the form the screens read (u16
// offsets from the table's start, then the texts, each ended by a 0), the archives that gather
// tables and pictures behind u32 offsets, and the names of the item
// kinds and equipment types, so that the shop, the crafting screens, the menu and the field name
// an item alike. Texts are plain ASCII, which both discs' fonts draw.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace demo_disc {

/// How a text table is laid out: by default texts that repeat share one copy and the table's
/// length is padded to a multiple of 4.
struct TextTableForm {
    bool share_repeats = true;
    bool padded = true;
    /// The last two texts' offsets are counted from this byte of the table instead of its start.
    std::size_t base_of_last_two = 0;
};
/// `texts` as a table: text n at the u16 offset in word n, counted from the table's start.
std::vector<std::uint8_t> text_table_bytes(const std::vector<std::string>& texts, const TextTableForm& form = {});

/// A table of `count` texts: the numbers `texts` names, the others empty.
std::vector<std::string> numbered(std::size_t count, std::initializer_list<std::pair<std::size_t, const char*>> texts);

/// An archive of the screens' form: the word `count` (most archives count their sections), a u32
/// offset per section counted from the archive's start, then the sections one after another from
/// byte `first_at` (0: straight after the offsets).
std::vector<std::uint8_t> archive_bytes(std::uint32_t count, const std::vector<std::vector<std::uint8_t>>& sections,
                                        std::size_t first_at = 0);

/// The name and description of stackable item kind `kind` (0-255; kinds 0-63 are also the
/// materials equipment is made of).
std::string demo_item_kind_name(int kind);
std::string demo_item_kind_description(int kind);
/// Equipment type names as the screens index them: weapon type t at t, armour type t at 11 + t,
/// instrument and other type t at 23 + t.
std::vector<std::string> demo_equipment_type_names(void);
/// An instrument's spell name, by spirit x 14 + spell.
std::vector<std::string> demo_spell_names(void);

}  // namespace demo_disc
