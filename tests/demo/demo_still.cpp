#include "demo/demo_still.h"

#include <map>

namespace demo_play {

namespace {

// What moves on the still screens while nothing is pressed, in the displayed picture (the drawing
// area starts 8 rows down): the title's blinking cursor, the name entry's mark after a letter was
// typed, the talk window's waiting prompt, the pause menu's bobbing hand (two on the comparison
// page) and the blinking separator of its play time.
const PictureArea k_title_cursor[] = {{118, 163, 20, 20}};
const PictureArea k_name_mark[] = {{228, 10, 32, 32}};
const PictureArea k_text_prompt[] = {{156, 214, 22, 8}};
const PictureArea k_menu_moving[] = {{4, 22, 28, 22}, {256, 186, 12, 12}};
const PictureArea k_equipment_hand[] = {{4, 35, 34, 26}};
const PictureArea k_weapon_hand[] = {{70, 44, 24, 20}};
const PictureArea k_compare_hands[] = {{72, 57, 28, 26}, {184, 76, 28, 26}};
const PictureArea k_armour_hand[] = {{72, 89, 28, 22}};
const PictureArea k_skills_hand[] = {{71, 62, 28, 22}};
const PictureArea k_item_window_hand[] = {{184, 113, 28, 22}};
const PictureArea k_item_status_hand[] = {{69, 45, 26, 32}};

template <std::size_t n>
constexpr StillScreen moving(const PictureArea (&areas)[n]) {
    return StillScreen{areas, static_cast<int>(n)};
}

const StillScreen k_plain{nullptr, 0};
const StillScreen k_title = moving(k_title_cursor);
const StillScreen k_name_entry = moving(k_name_mark);
const StillScreen k_text_window = moving(k_text_prompt);
const StillScreen k_menu = moving(k_menu_moving);
const StillScreen k_menu_equipment = moving(k_equipment_hand);
const StillScreen k_menu_weapon = moving(k_weapon_hand);
const StillScreen k_menu_compare = moving(k_compare_hands);
const StillScreen k_menu_armour = moving(k_armour_hand);
const StillScreen k_menu_skills = moving(k_skills_hand);
const StillScreen k_menu_item_window = moving(k_item_window_hand);
const StillScreen k_menu_item_status = moving(k_item_status_hand);

}  // namespace

const StillScreen* still_screen(const std::string& picture) {
    // The screens the scripted player looks at once they have settled (the battle's results, the
    // saved notice over a list being read again and the rooms and maps move on their own).
    static const std::map<std::string, const StillScreen*> screens = {
        {"title", &k_title},
        {"hero_select", &k_plain},
        {"weapon_select", &k_plain},
        {"name_entry", &k_name_entry},
        {"world_select", &k_plain},
        {"world_select_prompt", &k_plain},
        {"world_select_cells", &k_plain},
        {"text_window", &k_text_window},
        {"menu", &k_menu},
        {"menu_equipment", &k_menu_equipment},
        {"menu_weapon_details", &k_menu_weapon},
        {"menu_compare", &k_menu_compare},
        {"menu_armour_worn", &k_menu_armour},
        {"menu_skills", &k_menu_skills},
        {"menu_item_window", &k_menu_item_window},
        {"menu_item_status", &k_menu_item_status},
        {"golem", &k_plain},
        {"golem_placed", &k_plain},
        {"crafting_kinds", &k_plain},
        {"crafting_materials", &k_plain},
        {"crafting_colours", &k_plain},
        {"encyclopedia_list", &k_plain},
        {"encyclopedia_page", &k_plain},
        {"shop_buy", &k_plain},
        {"shop_sell", &k_plain},
        {"save_screen", &k_plain},
        {"save_card_error", &k_plain},
        {"save_details", &k_plain},
        {"continue_screen", &k_plain},
        {"continue_card_error", &k_plain},
        {"continue_no_card", &k_plain},
        {"drop_list", &k_plain},
    };
    const auto found = screens.find(picture);
    return found != screens.end() ? found->second : nullptr;
}

}  // namespace demo_play
