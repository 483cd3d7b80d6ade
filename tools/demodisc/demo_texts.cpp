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
                         // The detail line's labels start at x 16; the Japanese disc puts the values
                         // after the power and instrument labels nearer (at 96 and 48) for its
                         // wide glyphs.
                         {21, SOV_JP ? "Atk" : "Power"},
                         {22, "Total"},
                         {23, SOV_JP ? "Lv" : "Tone"},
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

// The card screens' messages, each at the number the save, continue, item-exchange and partner
// screens give its role (they share the numbering; the pet transfer's texts are the save screen's).
std::vector<std::string> card_messages(void) {
    using namespace demo_card_text;
    return numbered(92, {{0, k_checking},
                         {1, "Too few free blocks."},
                         {2, k_no_card},
                         {3, k_save_label},
                         {4, "Other file"},
                         {5, k_save_title},
                         {6, k_card_1},
                         {7, k_card_2},
                         {8, k_card_error},
                         {9, "No data."},
                         {10, k_new_save_label},
                         {11, k_new_save_prompt},
                         {12, k_overwrite_prompt},
                         {14, k_saving},
                         {15, k_caution},
                         {16, k_saved},
                         // The Japanese format prompt's first line.
                         {17, "Note:"},
                         {18, "is not formatted."},
                         {19, "Format the card?"},
                         {20, k_new_save_details},
                         {21, k_new_save_details_2},
                         {22, k_load_title},
                         {23, k_number},
                         {24, k_load_prompt},
                         {25, k_loading},
                         {26, "No saves here."},
                         {27, k_newest},
                         {28, k_oldest},
                         {29, "PocketStation"},
                         {30, k_save_failed},
                         {31, "The load failed."},
                         {32, "No memory card."},
                         {33, "Not a PocketStation."},
                         {34, "Choose a save"},
                         {35, "Choose a save"},
                         {39, "No items."},
                         {40, "This game"},
                         {42, "Another version."},
                         {43, k_failure_2},
                         {44, "Formatting the card."},
                         {45, "A save needs 2 blocks."},
                         {46, "Bad save data."},
                         {48, "A pet needs"},
                         {49, "6 free blocks."},
                         {50, "Formatting failed."},
                         {51, "Card full"},
                         {52, "No partner save."},
                         {53, "Save found."},
                         {54, "Call the partner?"},
                         {55, "Stop looking?"},
                         {56, "Send the items?"},
                         {57, "Stop looking?"},
                         {58, "Reading the pet"},
                         {59, "No PocketStation."},
                         {60, "Pet error."},
                         {61, "Do not remove"},
                         {62, "This PocketStation"},
                         {63, "No PocketStation."},
                         {65, "The pet is"},
                         {66, "back home."},
                         {67, "Items"},
                         {69, "Take the pet"},
                         {71, "Swap the pets?"},
                         {73, "Reading the pet"},
                         {74, "Send the pet"},
                         {75, "to it?"},
                         {76, "in exchange?"},
                         {77, "Choose a slot."},
                         {78, "PocketStation"},
                         {79, "Pet error."},
                         {80, "Pet error."},
                         {81, "Sending the pet."},
                         {83, "from it."},
                         {85, "back from the"},
                         {86, "PocketStation?"},
                         {87, "Pet at home."},
                         {88, k_cleared},
                         {89, k_caution_2},
                         {90, "The card is not formatted."},
                         // The Japanese format prompt's question.
                         {91, "Format the card?"}});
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
    // starts two pixels in: its own table starts the kinds with a blank.
    using namespace demo_card_text;
    std::vector<std::string> texts = card_messages();
    for (const int kind : {3, 4, 10, 29})
        texts[static_cast<std::size_t>(kind)] = k_continue_kind_lead + texts[static_cast<std::size_t>(kind)];
    write(image, "g_card_menu_text_table", texts);
}

}  // namespace demo_disc
