#pragma once
// The demo disc's text tables: the field image's interface words and names, and the card screens'
// messages, each a table of 16-bit offsets from its start followed by the texts. The texts are the
// demo disc's own, in plain ASCII, which both discs' fonts draw.
#include <cstdint>
#include <string>
#include <vector>

#include "support/unit_image.h"

namespace demo_disc {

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
