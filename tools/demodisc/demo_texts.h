#pragma once
// The demo disc's text tables: the field image's interface words and names, and the card screens'
// messages, each a table of 16-bit offsets from its start followed by the texts. The texts are the
// demo disc's own, in plain ASCII, which both discs' fonts draw.
#include <cstdint>
#include <string>
#include <vector>

#include "support/unit_image.h"

namespace demo_disc {

/// The card screens' texts of the roles the play-through meets, as the demo disc writes them.
namespace demo_card_text {
inline constexpr const char* k_checking = "Checking the card.";
inline constexpr const char* k_caution = "Do not remove";
inline constexpr const char* k_caution_2 = "the memory card.";
/// A save's row kind; short enough for the continue screen's rows in the Japanese disc's wide font.
inline constexpr const char* k_save_label = "Save";
inline constexpr const char* k_save_title = "Save";
inline constexpr const char* k_load_title = "Load";
inline constexpr const char* k_card_1 = "CARD 1";
inline constexpr const char* k_card_2 = "CARD 2";
inline constexpr const char* k_card_error = "Card error.";
inline constexpr const char* k_no_card = "No memory card.";
inline constexpr const char* k_new_save_label = "New save";
inline constexpr const char* k_new_save_details = "Make a new save";
inline constexpr const char* k_new_save_details_2 = "on this card.";
inline constexpr const char* k_new_save_prompt = "Save the game here?";
inline constexpr const char* k_overwrite_prompt = "Overwrite this save?";
inline constexpr const char* k_saving = "Saving the game.";
inline constexpr const char* k_saved = "Saved.";
inline constexpr const char* k_save_failed = "The save failed.";
inline constexpr const char* k_failure_2 = "Please try again.";
/// The save number's label: two glyphs, which leave room for the number the continue screen
/// right-aligns after it.
inline constexpr const char* k_number = "No";
/// The continue screen starts a row's kind with a blank.
inline constexpr const char* k_continue_kind_lead = " ";
inline constexpr const char* k_newest = "New";
inline constexpr const char* k_oldest = "Old";
/// The mark of a save made after the game was cleared: one glyph, which ends inside the rows.
inline constexpr const char* k_cleared = "+";
inline constexpr const char* k_load_prompt = "Load this save?";
inline constexpr const char* k_loading = "Loading the save.";
}  // namespace demo_card_text

/// Writes `texts` as a table of `global`: text n at the offset in 16-bit word n, texts that repeat
/// sharing one copy. Throws std::length_error when they don't fit the table.
void put_text_table(TestUnitImage& image, const char* global, const std::vector<std::string>& texts);

/// The field image's interface words (`g_field_ui_text_table`) by number.
std::vector<std::string> demo_interface_words(void);
/// The field image's interface words, command, technique and item names, weekday names and the
/// stackable items' names.
void put_demo_field_texts(TestUnitImage& field);
/// A card screen's message table (`global`: the image's name of it).
void put_demo_card_texts(TestUnitImage& image, const char* global);
/// The continue screen's message table, laid out for its list (see the definition).
void put_demo_continue_texts(TestUnitImage& image);

}  // namespace demo_disc
