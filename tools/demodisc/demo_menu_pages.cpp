#include "demodisc/demo_menu_pages.h"

#include <map>

#include "demodisc/demo_strings.h"
#include "overlays/menu/menu_image_tables.h"
#include "overlays/menu/menu_records.h"

namespace demo_menu {

namespace {

// Item types.
constexpr int k_text = 1, k_icon = 2, k_record = 3, k_member = 4, k_slot = 5, k_clock = 6, k_action = 15;
constexpr int k_first = 7;  // the action index that marks the item the cursor goes to first
constexpr int k_right = 1;  // the action index that right-aligns a text or number
constexpr std::uint8_t k_tree = 255;

struct Item {
    int type, action_type, x, y, action_index = 0;
    std::uint8_t up = 0, right = 0, down = 0, left = 0;
};

// Text table 1 entries the pages' labels use.
enum Label : int {
    L_LEVEL = 30,
    L_HP,
    L_EXP,
    L_POWER,
    L_MONEY,
    L_TIME,
    L_SLASH,
    L_DEFENCE,
    L_STATS,  // 38-45
    L_WEAPON = 46,
    L_ARMOUR,
    L_SKILLS,
    L_ATTRIBUTES,
    L_EFFECTS,
    L_ELEMENTS,
    L_BUTTONS,
};

// The hero's status (group 0).
const std::vector<Item> k_status = {
    {k_member, 1, 72, 48},        {k_member, 2, 132, 40},      {k_text, L_LEVEL, 132, 58},   {k_member, 3, 236, 58, k_right},
    {k_text, L_HP, 132, 74},      {k_member, 4, 196, 74, k_right}, {k_text, L_SLASH, 200, 74}, {k_member, 5, 236, 74, k_right},
    {k_text, L_EXP, 132, 90},     {k_member, 6, 236, 90, k_right}, {k_text, L_STATS + 0, 72, 116}, {k_member, 7, 140, 116, k_right},
    {k_text, L_STATS + 1, 72, 132}, {k_member, 8, 140, 132, k_right}, {k_text, L_STATS + 2, 72, 148},
    {k_member, 9, 140, 148, k_right}, {k_text, L_STATS + 3, 72, 164}, {k_member, 10, 140, 164, k_right},
    {k_text, L_STATS + 4, 168, 116}, {k_member, 11, 236, 116, k_right}, {k_text, L_STATS + 5, 168, 132},
    {k_member, 12, 236, 132, k_right}, {k_text, L_STATS + 6, 168, 148}, {k_member, 13, 236, 148, k_right},
    {k_text, L_STATS + 7, 168, 164}, {k_member, 14, 236, 164, k_right}, {k_text, L_MONEY, 72, 186},
    {k_clock, 1, 180, 186, k_right}, {k_text, L_TIME, 200, 186},   {k_clock, 2, 290, 186, k_right},
};

// The hero's equipment (group 1): the weapon and the three armour slots (items 1-4, the weapon's
// first), their records' names, the weapon's power and the armour's totals with what a change in
// the compare window would make of them; on the right the elements the armour guards against (lit
// for the element bits of the worn armour) and the icon of each pad button's command.
std::vector<Item> equipment(void) {
    std::vector<Item> items = {
        {k_text, L_WEAPON, 72, 40},
        {k_slot, 7, 76, 56, k_first, 0, 0, 2, k_tree},
        {k_slot, 8, 76, 88, 0, 1, 0, 3, k_tree},
        {k_slot, 9, 76, 104, 0, 2, 0, 4, k_tree},
        {k_slot, 10, 76, 120, 0, 3, 0, 0, k_tree},
        {k_member, 15, 92, 56},
        {k_text, L_ARMOUR, 72, 72},
        {k_member, 20, 92, 88},
        {k_member, 21, 92, 104},
        {k_member, 22, 92, 120},
        {k_text, L_POWER, 72, 146},
        {k_member, 19, 176, 146, k_right},
        {k_member, 63, 192, 146},
        {k_member, 68, 232, 146, k_right},
        {k_text, L_DEFENCE, 72, 162},
        {k_member, 32, 176, 162, k_right},
        {k_member, 64, 192, 162},
        {k_member, 69, 232, 162, k_right},
        {k_text, L_STATS + 1, 72, 178},
        {k_member, 33, 176, 178, k_right},
        {k_member, 65, 192, 178},
        {k_member, 70, 232, 178, k_right},
        {k_text, L_ELEMENTS, 200, 40},
        {k_text, L_BUTTONS, 200, 96},
    };
    for (int e = 0; e < 8; ++e) {
        items.push_back({k_icon, 26 + e, 200 + 24 * (e % 4), 56 + 16 * (e / 4)});
        items.push_back({k_icon, 42 + e, 200 + 24 * (e % 4), 112 + 16 * (e / 4)});
    }
    return items;
}
const std::vector<Item> k_equipment = equipment();

// The hero's skills (group 2): the four skill slots (items 1-4) and what they hold.
const std::vector<Item> k_skills = {
    {k_text, L_SKILLS, 72, 40},
    {k_slot, 3, 76, 60, k_first, 0, 0, 2, k_tree},
    {k_slot, 4, 76, 78, 0, 1, 0, 3, k_tree},
    {k_slot, 5, 76, 96, 0, 2, 0, 4, k_tree},
    {k_slot, 6, 76, 114, 0, 3, 0, 0, k_tree},
    {k_member, 27, 92, 60},
    {k_member, 28, 92, 78},
    {k_member, 29, 92, 96},
    {k_member, 30, 92, 114},
    {k_member, 31, 92, 140},
};

// The weapon's details (group 3): its name, what it is, its power, attributes and the status
// effects it inflicts (eight icons, lit for its effect bits), and one place for the cursor.
std::vector<Item> weapon_details(void) {
    std::vector<Item> items = {
        {k_action, 0, 72, 44, k_first},
        {k_record, 1, 88, 44},
        {k_record, 2, 88, 60},
        {k_text, L_POWER, 88, 84},
        {k_record, 17, 200, 84, k_right},
        {k_text, L_ATTRIBUTES, 88, 104},
        {k_record, 14, 104, 120},
        {k_record, 15, 168, 120},
        {k_record, 16, 232, 120},
        {k_text, L_EFFECTS, 88, 146},
    };
    for (int e = 0; e < 8; ++e) items.push_back({k_icon, 34 + e, 88 + 24 * e, 168});
    return items;
}

// The item bag's page (group 4: a line behind the bag's list) and the diary's (group 5).
const std::vector<Item> k_items = {{k_text, 16, 72, 40}};
// The weapons' node (group 6): a line behind the bag's weapon list.
const std::vector<Item> k_weapons = {{k_text, 17, 72, 40}};
const std::vector<Item> k_diary = {{k_action, 0, 72, 60, k_first}, {k_text, 60, 88, 60}};

// Table 1 words of the controls page and the commands the buttons page lists.
constexpr int L_SOUND = 74, L_STEREO = 75, L_MONO = 76, L_VIBRATION = 77, L_ON = 78, L_OFF = 79, L_PLAYER_2 = 80,
              L_JOIN = 81, L_LEAVE = 82, L_COMMANDS = 91, L_COMMANDS_HEADING = 99;
// Table 0 help lines of the controls page's choices (in the order of their action codes 6-11) and
// of the buttons page's rows.
constexpr int k_controls_help = 30, k_buttons_help = 36;
// Action codes of the controls page's group: stereo, mono, vibration on and off, the second player
// joining and leaving. The first (stereo) takes action index 7, which also marks it first.
constexpr int k_controls_group = 7;
constexpr std::uint8_t k_controls_codes[8] = {0, 7, 8, 9, 10, 11, 0, 6};
constexpr int k_controls_action_index[6] = {k_first, 1, 2, 3, 4, 5};

// The controls page (node 30, group 7): sound, vibration and the second player, each two choices
// with the icon that lights for the one in force; the cursor goes to a choice's icon.
std::vector<Item> controls(void) {
    const int labels[3] = {L_SOUND, L_VIBRATION, L_PLAYER_2};
    const int words[6] = {L_STEREO, L_MONO, L_ON, L_OFF, L_JOIN, L_LEAVE};
    std::vector<Item> items;
    for (int row = 0; row < 3; ++row) {
        const int y = 44 + 40 * row;
        items.push_back({k_text, labels[row], 72, y});
        for (int c = 0; c < 2; ++c) {
            items.push_back({k_icon, 85 + 2 * row + c, 96 + 96 * c, y + 16});
            items.push_back({k_text, words[2 * row + c], 116 + 96 * c, y + 16});
        }
    }
    // The six choices, items 15-20: left and right within a row, up and down between the rows.
    const auto first = static_cast<std::uint8_t>(items.size());
    for (int choice = 0; choice < 6; ++choice) {
        const int row = choice / 2, c = choice % 2;
        Item it{k_action, k_controls_help + choice, 80 + 96 * c, 44 + 40 * row + 16, k_controls_action_index[choice]};
        const auto at = [first](int n) { return static_cast<std::uint8_t>(first + n); };
        it.up = row > 0 ? at(choice - 2) : 0;
        it.down = row < 2 ? at(choice + 2) : 0;
        it.right = c == 0 ? at(choice + 1) : 0;
        it.left = c == 1 ? at(choice - 1) : k_tree;
        items.push_back(it);
    }
    return items;
}

// The button order page (node 31, group 8): each command's name and the icon of the button it is
// on (items 0-15), a heading (item 16) and the eight rows the cursor picks, items 17-24, as the
// button swap reads them (item 17 + n stands for command n).
std::vector<Item> button_order(void) {
    std::vector<Item> items;
    for (int n = 0; n < 8; ++n) items.push_back({k_text, L_COMMANDS + n, 88, 58 + 16 * n});
    for (int n = 0; n < 8; ++n) items.push_back({k_icon, 42 + n, 200, 58 + 16 * n});
    items.push_back({k_text, L_COMMANDS_HEADING, 72, 40});
    constexpr std::uint8_t k_first_row = 17;
    for (int n = 0; n < 8; ++n) {
        Item it{k_action, k_buttons_help, 184, 58 + 16 * n, n == 0 ? k_first : 0};
        it.up = static_cast<std::uint8_t>(k_first_row + (n + 7) % 8);
        it.down = static_cast<std::uint8_t>(k_first_row + (n + 1) % 8);
        it.left = k_tree;
        items.push_back(it);
    }
    return items;
}

// Rows of the skill, equipment, compare and item windows, which centre them on x 48 of their
// inside, right of the hand cursor at x 4 (its picture and shadow end at 16): a row is at most 64
// pixels wide. The Japanese disc's font gives every character 12 pixels: its rows are at most 4
// characters. The item window's rows read the same on both discs.
constexpr const char* k_row_technique = SOV_JP ? "Tech" : "Skill";
constexpr const char* k_row_instrument = SOV_JP ? "Inst" : "Instr.";
constexpr const char* k_row_equip = SOV_JP ? "Wear" : "Equip";
constexpr const char* k_row_details = SOV_JP ? "Info" : "Details";
constexpr const char* k_row_best_of_all = SOV_JP ? "All" : "All best";
constexpr const char* k_row_remove = SOV_JP ? "Off" : "Remove";

struct Page {
    int content_index, group;
    std::vector<Item> items;
};
std::vector<Page> pages(void) {
    return {{k_status_page, 0, k_status},  {k_equipment_page, 1, k_equipment}, {k_skill_page, 2, k_skills},
            {k_weapon_details_page, 3, weapon_details()}, {18, 4, k_items}, {19, 6, k_weapons}, {29, 5, k_diary},
            {30, k_controls_group, controls()}, {31, 8, button_order()},
            // The lists' views of the equipment and skill pages.
            {36, 1, k_equipment}, {39, 1, k_equipment}, {41, 2, k_skills}};
}

constexpr std::uint32_t k_items_at = 512;  // past the fixture's pages

// Names made of a word and a number: "Cut 1", "Cut 2"...
std::vector<std::string> series(std::size_t count, const char* word) {
    std::vector<std::string> out;
    for (std::size_t n = 0; n < count; ++n) out.push_back(std::string(word) + " " + std::to_string(n + 1));
    return out;
}

}  // namespace

std::vector<std::vector<std::string>> menu_texts(void) {
    // Table 0: the node labels (the tree's help line) by label number; 109 the joiner of a
    // material and an equipment type.
    std::vector<std::string> labels = demo_disc::numbered(
        110, {{1, "Hero"},         {2, "Skills"},      {3, "Equipment"}, {4, "Partner"},  {5, "Skills"},
              {6, "Equipment"},    {7, "Friend"},      {8, "Skills"},    {9, "Equipment"}, {10, "Pet"},
              {11, "Status"},      {12, "Status"},     {13, "Golem"},    {14, "Logic"},   {16, "Items"},
              {17, "Weapons"},     {18, "Weapon"},     {19, "Details"},  {20, "Armour"},  {21, "Armour"},
              {22, "Instruments"}, {23, "Instrument"}, {24, "Artifacts"}, {25, "Controls"}, {26, "Buttons"},
              {27, "Return"},      {28, "Diary"},
              // The help lines of the controls page's choices and of the buttons page's rows.
              {k_controls_help, "Sound from both speakers"}, {k_controls_help + 1, "Sound from one speaker"},
              {k_controls_help + 2, "The pad shakes"}, {k_controls_help + 3, "The pad keeps still"},
              {k_controls_help + 4, "A second player joins"}, {k_controls_help + 5, "The second player leaves"},
              {k_buttons_help, "Pick two to swap buttons"}, {109, " "}});
    // Table 1: page titles (by label number), the pages' words, the windows' rows and messages.
    std::vector<std::string> messages = labels;
    messages.resize(103);
    const std::pair<std::size_t, const char*> words[] = {
        {L_LEVEL, "Level"},   {L_HP, "HP"},         {L_EXP, "Exp"},         {L_POWER, "Power"},
        {L_MONEY, "Money"},   {L_TIME, "Time"},     {L_SLASH, "/"},         {L_DEFENCE, "Guard"},
        {L_STATS + 0, "Str"}, {L_STATS + 1, "Vit"}, {L_STATS + 2, "Agi"},   {L_STATS + 3, "Dex"},
        {L_STATS + 4, "Mag"}, {L_STATS + 5, "Spi"}, {L_STATS + 6, "Luck"},  {L_STATS + 7, "Wit"},
        {L_WEAPON, "Weapon"}, {L_ARMOUR, "Armour"}, {L_SKILLS, "Skills"},   {L_ATTRIBUTES, "Attributes"},
        {L_EFFECTS, "Inflicts"}, {L_ELEMENTS, "Elements"}, {L_BUTTONS, "Buttons"}, {29, "Its techniques are forgotten."}, {58, "Hits"}, {59, "Guards"},
        {60, "Diary"},        {61, k_row_technique}, {62, k_row_instrument}, {63, k_row_equip},
        {64, k_row_details},  {65, "Best"},      {66, k_row_best_of_all},  {67, k_row_remove},
        {68, "View"},         {69, "Toss"},      {72, "Keep"},            {73, "Undo"},
        {L_SOUND, "Sound"},   {L_STEREO, "Stereo"}, {L_MONO, "Mono"},       {L_VIBRATION, "Vibration"},
        {L_ON, "On"},         {L_OFF, "Off"},       {L_PLAYER_2, "Player 2"}, {L_JOIN, "Join"},
        {L_LEAVE, "Leave"},   {L_COMMANDS, "Attack"}, {L_COMMANDS + 1, "Guard"}, {L_COMMANDS + 2, "Item"},
        {L_COMMANDS + 3, "Swap"}, {L_COMMANDS + 4, "Flee"}, {L_COMMANDS + 5, "Talk"}, {L_COMMANDS + 6, "Look"},
        {L_COMMANDS + 7, "Wait"}, {L_COMMANDS_HEADING, "Commands"},
        {86, "The bag is full."}, {90, " "},     {101, "Plug a pad in port 2"}, {102, "to play together."}};
    for (const auto& [n, text] : words) messages.at(n) = text;

    std::vector<std::string> kinds, kind_help;
    for (int k = 0; k < 256; ++k) {
        kinds.push_back(demo_disc::demo_item_kind_name(k));
        kind_help.push_back(demo_disc::demo_item_kind_description(k));
    }
    std::vector<std::vector<std::string>> t(34, std::vector<std::string>{""});
    t[0] = labels;
    t[1] = messages;
    t[3] = series(96, "Ability");
    t[6] = series(264, "A technique");
    t[7] = series(264, "Technique");
    t[10] = kind_help;
    t[11] = kinds;
    t[14] = series(96, "An ability");
    t[15] = series(112, "An instrument's song");
    t[16] = demo_disc::demo_spell_names();
    t[18] = series(16, "Stance");
    t[22] = series(256, "Special");
    // The weapon's attributes, in columns 64 pixels apart: words of at most 4 characters, which
    // leave a gap after them in the Japanese disc's wide font too.
    t[24] = {"", "Keen", "Hard", "Fast", "Hew", "Chop", "Rend"};
    t[25] = demo_disc::demo_equipment_type_names();
    return t;
}

void put_menu_pages(TestUnitImage& image) {
    // The equipment page's element icons (actions 26-33) and the icons of the eight button
    // positions, the ninth for a command no button has.
    const std::uint8_t elements[8] = {104, 105, 106, 107, 108, 109, 34, 35};
    const std::uint8_t buttons[9] = {15, 16, 17, 18, 19, 20, 21, 24, 33};
    for (std::uint32_t e = 0; e < 8; ++e) image.put8(sov_unit_menu_table_menu_element_icon_ids, 26 + e, elements[e]);
    for (std::uint32_t p = 0; p < 9; ++p) image.put8(sov_unit_menu_table_menu_button_icon_ids, p, buttons[p]);
    for (std::uint32_t i = 0; i < 8; ++i)
        image.put8("g_menu_content_action_codes", k_controls_group * 8 + i, k_controls_codes[i]);
    // Pages of one group show the same items: each group's are written once.
    std::map<int, std::uint32_t> written;
    std::uint32_t at = k_items_at;
    for (const Page& page : pages()) {
        const auto index = static_cast<std::uint32_t>(page.content_index);
        auto [group, fresh] = written.emplace(page.group, at);
        image.put32("g_menu_content_table", 4u * index, image.address("g_menu_default_content_items", group->second));
        image.put8(sov_unit_menu_table_menu_content_group_ids, index, static_cast<std::uint8_t>(page.group));
        // The equipment node shows the weapon list as index 36 and the armour list as 39 (their
        // labels are the lists' titles); the skill node shows the instrument list as 41.
        image.put8(sov_unit_menu_table_menu_list_page_label_ids, index, 17);
        image.put8(sov_unit_menu_table_menu_armor_page_label_ids, index, 20);
        image.put8(sov_unit_menu_table_menu_technique_page_label_ids, index, 22);
        if (!fresh) continue;
        image.put8("g_menu_content_item_counts", static_cast<std::uint32_t>(page.group),
                   static_cast<std::uint8_t>(page.items.size()));
        for (const Item& it : page.items) {
            const auto packed = static_cast<std::uint16_t>(it.x | it.action_index << 9 | it.type << 12);
            image.put16("g_menu_default_content_items", at, packed);
            image.put8("g_menu_default_content_items", at + 2, static_cast<std::uint8_t>(it.y));
            image.put8("g_menu_default_content_items", at + 3, static_cast<std::uint8_t>(it.action_type));
            const std::uint8_t params[4] = {it.up, it.right, it.down, it.left};
            for (std::uint32_t p = 0; p < 4; ++p) image.put8("g_menu_default_content_items", at + 4 + p, params[p]);
            at += 8;
        }
    }
}

}  // namespace demo_menu
