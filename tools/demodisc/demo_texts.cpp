#include "demodisc/demo_texts.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "demodisc/demo_strings.h"

namespace demo_disc {

// The field's interface words by the numbers the field, the shop and the card screens use.
std::vector<std::string> demo_interface_words(void) {
    return numbered(33, {{0, "G"},
                         // The battle results' headings and units.
                         {1, "Experience"},
                         {2, "Buy"},
                         {3, "Sell"},
                         {4, "Abilities learned"},
                         {5, "Techniques learned"},
                         {9, "Spoils"},
                         {10, "Items won"},
                         {13, "x"},
                         {6, "You can carry no more."},
                         {8, "Please check the disc."},
                         {11, "+"},
                         {12, "x"},
                         {14, "- - -"},
                         {15, " "},
                         {16, "-"},
                         {19, "Return to title"},
                         {20, "Keep playing"},
                         {21, "Power"},
                         {22, "Total"},
                         // The shop draws an instrument's power 50 pixels after this label begins.
                         {23, "Tone"},
                         {24, "Held"},
                         {25, ":"},
                         // The shop's buy and sell prompts ask it above Yes and No.
                         {26, "All right?"},
                         {27, "Yes"},
                         {28, "No"},
                         {29, "Nothing for sale."},
                         {31, "("},
                         {32, ")"}});
}

namespace {

// Names made from a few words: entry n is word n % words, numbered after the first round.
std::vector<std::string> names(std::size_t count, const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t round = n / words.size();
        out.push_back(words[n % words.size()] + (round == 0 ? "" : " " + std::to_string(round + 1)));
    }
    return out;
}

// The card screens' messages by the numbers the card kit and the screens use.
std::vector<std::string> card_messages(void) {
    return numbered(92, {{0, "Reading the card."},
                         {1, "Checking the card."},
                         {2, "The card is full."},
                         {3, "SOV DEMO"},
                         {4, "Other file"},
                         {5, "Save"},
                         {6, "CARD 1"},
                         {7, "CARD 2"},
                         {8, "Card not formatted."},
                         {9, "Card error."},
                         {10, "New save"},
                         {11, "Saving the game."},
                         {14, "Saving the game."},
                         {15, "Do not remove"},
                         {16, "Save here?"},
                         {17, "Overwrite this save?"},
                         {18, "Writing the save."},
                         {19, "Format the card?"},
                         {20, "Make a new save"},
                         {21, "on this card."},
                         {22, "Load"},
                         {23, "No."},
                         {24, "Load this save?"},
                         {25, "Loading the save."},
                         {26, "No memory card."},
                         {27, "New"},
                         {28, "Old"},
                         {29, "PocketStation"},
                         {30, "Saved."},
                         {31, "The save failed."},
                         {32, "Loaded."},
                         {33, "No room on the card."},
                         {34, "Save"},
                         {35, "Load"},
                         {39, "No items"},
                         {40, "This game"},
                         {42, "Another version."},
                         {44, "Formatting the card."},
                         {45, "The card is full."},
                         {52, "Exchange with it?"},
                         {55, "Call this partner?"},
                         {57, "Move this pet?"},
                         {61, "Pet data"},
                         {62, "Please wait."},
                         {67, "Formatting."},
                         {77, "The card is ready."},
                         {78, "Formatting failed."},
                         {81, "Sending the pet."},
                         {88, "Clear"},
                         {89, "the memory card."},
                         {90, "Please wait"},
                         {91, "a moment."}});
}

// The table as far as its last text runs (the image's table may have room for more), texts that
// repeat sharing one copy.
void write(TestUnitImage& image, const char* global, const std::vector<std::string>& texts,
           std::size_t base_of_last_two = 0) {
    TextTableForm form;
    form.padded = false;
    form.base_of_last_two = base_of_last_two;
    const std::vector<std::uint8_t> bytes = text_table_bytes(texts, form);
    if (bytes.size() > test_unit_row(*image.unit, global).size)
        throw std::length_error("the demo texts don't fit their table");
    std::memcpy(image.at(global), bytes.data(), bytes.size());
}

}  // namespace

void put_text_table(TestUnitImage& image, const char* global, const std::vector<std::string>& texts) {
    write(image, global, texts);
}

void put_demo_field_texts(TestUnitImage& field) {
    put_text_table(field, "g_field_ui_text_table", demo_interface_words());
    put_text_table(field, "g_field_command_names",
                   names(32, {"Attack", "Guard", "Item", "Swap", "Flee", "Talk", "Look", "Wait"}));
    put_text_table(field, "g_field_technique_names",
                   names(120, {"Slash", "Thrust", "Sweep", "Rush", "Spin", "Leap", "Shot", "Blast"}));
    // The item drop list names the carried items of ids 96-143 from here, as every screen names them.
    std::vector<std::string> items;
    for (int k = 0; k < 144; ++k) items.push_back(demo_item_kind_name(k));
    put_text_table(field, "g_field_item_names", items);
    put_text_table(field, "g_field_weekday_names", {"Sun", "Moon", "Fire", "Water", "Wood", "Gold"});
    // The 255 stackable kinds, named as every screen names them.
    std::vector<std::string> stackable;
    for (int k = 0; k < 255; ++k) stackable.push_back(demo_item_kind_name(k));
    put_text_table(field, "g_field_item_name_table", stackable);
}

void put_demo_card_texts(TestUnitImage& image, const char* global) {
    // The Japanese in-game save screen counts its texts 90 and 91 from byte 144 of the table.
    const bool late = SOV_JP && std::strcmp(global, "g_carda_text_checking_card") == 0;
    write(image, global, card_messages(), late ? 144 : 0);
}

void put_demo_continue_texts(TestUnitImage& image) {
    // The continue screen draws a row's kind at its list window's left edge, inside a clip that
    // starts two pixels in, and the number label at 112 before the save's number right-aligned at
    // 134 (148 on the Japanese disc): its own table starts the kinds with a blank and keeps the
    // label to two glyphs.
    std::vector<std::string> texts = card_messages();
    for (const int kind : {3, 4, 10, 29}) texts[static_cast<std::size_t>(kind)] = " " + texts[static_cast<std::size_t>(kind)];
    texts[23] = "No";
    write(image, "g_card_menu_text_table", texts);
}

}  // namespace demo_disc
