// The second room's town corner: its four people and their scripts, the shop's lists and item
// templates, the crafting's item names and tables, and what the field image holds for them.
#include "demodisc/demo_town.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "demodisc/demo_golem.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_strings.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/field_item_creation.h"
#include "support/unit_image.h"
#include "title/title_image.h"

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;
using title_test::put16;
using title_test::put32;

using demo_field::script::k_byte_operand;
using demo_field::script::k_event_script;
using demo_field::script::k_misc_command;
using demo_field::script::k_no_script;
using demo_field::script::k_set_variable;
using demo_field::script::k_talk_event;
using demo_field::script::k_wait_frames;

// Event-script instructions of the people's talks.
constexpr std::uint8_t k_open_shop = 0x37, k_byte_operands_2 = 0x50;  // two byte operands (bits 4-7)
constexpr std::uint8_t k_wait_field_condition = 0x14, k_until_workshop_results = 2;
constexpr std::uint8_t k_misc_byte_operands = 0x00;
constexpr std::uint8_t k_misc_encyclopedia = 10, k_misc_menu_op = 11, k_misc_make_item = 13, k_misc_sell_shop = 62;
constexpr std::uint8_t k_return = 0x00;
// Pair instructions on variables: the first operand a reference (type 1), the second a byte (type 0)
// or a variable's value (type 3).
constexpr std::uint8_t k_copy_variable = 0x52;
constexpr std::uint8_t k_reference_and_byte = 0x01, k_reference_from_variable = 0x31;
// Whole words (class 7) of the runtime context: word 0 of the locals and the spare word 89.
constexpr std::uint16_t k_local_word_0 = 0x7000, k_spare_word = 0x7000 | 89 << 5;
constexpr std::uint8_t lo(std::uint16_t v) { return static_cast<std::uint8_t>(v); }
constexpr std::uint8_t hi(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
// The shop's price scale: a list entry's price is (its top bits x scale) / 16.
constexpr std::uint8_t k_whole_prices = 16;

// Scene resource kinds of the shop's lists.
constexpr std::uint16_t k_shop_lists = 10;

std::vector<std::uint8_t> misc(std::uint8_t command, std::uint8_t argument) {
    return {k_misc_command, k_misc_byte_operands, command, argument};
}
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The shopkeeper: the shop of list 0 to buy from; once it has closed (the script waits a frame,
// and scripts do not run while a shop is up), the shop to sell to.
Bytes shopkeeper_script(void) {
    return join({{k_open_shop, k_byte_operands_2, 0, k_whole_prices},
                 {k_wait_frames, k_byte_operand, 1},
                 misc(k_misc_sell_shop, k_demo_sell_title),
                 {k_return}});
}
Bytes bookshelf_script(void) { return join({misc(k_misc_encyclopedia, k_demo_encyclopedia_category), {k_return}}); }
// The workbench: the crafting screens (a kind, then a material), then a weapon made of the picks;
// then the colour materials' list, whose pick the bench keeps for nothing.
Bytes workbench_script(void) {
    return join({misc(k_misc_menu_op, k_demo_op_choose_equipment),
                 {k_wait_field_condition, k_until_workshop_results},
                 misc(k_misc_make_item, FIELD_ITEM_WEAPON),
                 misc(k_misc_menu_op, k_demo_op_choose_colour),
                 {k_wait_field_condition, k_until_workshop_results},
                 {k_return}});
}
// The golem statue: the workshop for the golem of slot 0. The slot is local word 0, which otherwise
// holds the next free owner-local word, so the script keeps that in a spare word meanwhile.
Bytes golem_statue_script(void) {
    return join({{k_copy_variable, k_reference_from_variable, lo(k_spare_word), hi(k_spare_word), lo(k_local_word_0), hi(k_local_word_0)},
                 {k_set_variable, k_reference_and_byte, lo(k_local_word_0), hi(k_local_word_0), 0},
                 misc(k_misc_menu_op, k_demo_op_edit_golem),
                 {k_copy_variable, k_reference_from_variable, lo(k_local_word_0), hi(k_local_word_0), lo(k_spare_word), hi(k_spare_word)},
                 {k_return}});
}

// Resource 10: a word table whose entry n + 1 is the offset of list n, each list a count and its
// entries (bits 0-7 the item, bit 8 a template record, the price from bit 9).
Bytes shop_lists(void) {
    Bytes out;
    put16(out, k_shop_lists);
    put16(out, 0);
    put32(out, 8);
    put32(out, 2);
    put32(out, static_cast<std::uint32_t>(k_demo_tonic_kind) | static_cast<std::uint32_t>(k_demo_tonic_price) << 9);
    put32(out, 0x100u | static_cast<std::uint32_t>(k_demo_cap_price) << 9);
    return out;
}

// Resource 5: a count of item templates, then the records.
Bytes item_templates(void) {
    Bytes out;
    put16(out, FIELD_RESOURCE_ITEM_TEMPLATES);
    put16(out, 1);
    const FieldItemRecord cap = demo_shop_cap();
    const auto* p = reinterpret_cast<const std::uint8_t*>(&cap);
    out.insert(out.end(), p, p + sizeof cap);
    return out;
}

// Resource 8: the names new equipment is named with, a u16 offset table from byte 4: entry 2 + 16
// category + type names the type, entry 38 + material the material (with the space that parts it
// from the type's name).
Bytes item_names(void) {
    constexpr int k_entries = 38 + 64;
    std::vector<std::string> names(k_entries);
    const std::vector<std::string> types = demo_equipment_type_names();
    for (int t = 0; t < 11; ++t) names[static_cast<std::size_t>(2 + t)] = types[static_cast<std::size_t>(t)];
    for (int t = 0; t < 12; ++t) names[static_cast<std::size_t>(2 + 16 + t)] = types[static_cast<std::size_t>(11 + t)];
    for (int m = 0; m < 64; ++m) names[static_cast<std::size_t>(38 + m)] = demo_item_kind_name(m) + " ";
    // Each name its own copy; the padded table keeps the resource a whole number of words.
    TextTableForm form;
    form.share_repeats = false;
    const Bytes table = text_table_bytes(names, form);
    Bytes out;
    put16(out, FIELD_RESOURCE_ITEM_NAMES);
    put16(out, 0);
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

// Resource 4: the equipment generation tables, all plain: every item script they name is the
// return at byte 2.
Bytes item_table(void) {
    Bytes out(FIELD_ITEM_TABLE_BYTES, 0);
    std::memcpy(out.data(), &FIELD_RESOURCE_ITEM_TABLE, 2);
    constexpr std::uint16_t k_return_script = 2;
    for (int t = 0; t < 16; ++t)
        for (const int table : {FIELD_ITEM_WEAPON_TYPES, FIELD_ITEM_ARMOR_TYPES})
            for (int s = 0; s < 2; ++s)
                std::memcpy(out.data() + table + FIELD_ITEM_TYPE_ENTRY * t + 2 * s, &k_return_script, 2);
    for (int m = 0; m < 64; ++m)
        std::memcpy(out.data() + FIELD_ITEM_MATERIALS + FIELD_ITEM_MATERIAL_ENTRY * m, &k_return_script, 2);
    for (int s = 0; s < FIELD_ITEM_SECONDARY_COUNT; ++s)
        std::memcpy(out.data() + FIELD_ITEM_SECONDARIES + 4 * s + 2, &k_return_script, 2);
    return out;
}

demo_field::RoomActor person(demo_field::Point at, std::uint16_t script, int width, int height, std::uint16_t colour) {
    demo_field::RoomActor a;
    a.at = at;
    a.enabled_events = k_talk_event;
    a.scripts.fill(k_no_script);
    a.scripts[0] = static_cast<std::uint16_t>(k_event_script | script);
    a.width = width;
    a.height = height;
    a.colour = colour;
    return a;
}

// Shape 0, the demo's logic block: two cells side by side, standing or lying by its rotation. Its
// start place is cell (1, 1) on a 4-cell grid.
void put_shapes(TestUnitImage& field) {
    GolemShape shape{};
    shape.count = 2;
    shape.grid_width = 2;
    shape.grid_height = 2;
    const std::int8_t second[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int r = 0; r < 4; ++r) {
        shape.rotations[r].origin = GolemShapePoint{0, 0, 0};
        shape.rotations[r].parts[0] = GolemShapePoint{0, 0, 0};
        shape.rotations[r].parts[1] = GolemShapePoint{second[r][0], second[r][1], 1};
    }
    for (const char* table : {"g_golem_shape_table", "g_field_golem_stamp_shapes"})
        std::memcpy(field.at(table), &shape, sizeof shape);
    // The block's icon palette (the low half of its word).
    field.put32("g_golem_logic_block_icons", 4 * k_demo_logic_block_id, k_demo_block_palette);
}

}  // namespace

demo_field::Box furniture_block(const demo_field::RoomActor& furniture) {
    const int half = furniture.width / 2;
    return {furniture.at.x - half, furniture.at.z + half, furniture.at.x + half - 1, furniture.at.z + 2 * furniture.height - 1};
}

FieldItemRecord demo_shop_cap(void) {
    FieldItemRecord cap{};
    std::memcpy(cap.name, "Cap", 4);
    cap.info.category = FIELD_ITEM_ARMOR;
    cap.info.item_type = 2;
    cap.info.material = 1;
    const std::uint16_t values[4] = {2, 1, 1, 1};
    std::memcpy(cap.derived.armor_values, values, sizeof values);
    std::memset(cap.special_ids, 255, sizeof cap.special_ids);
    cap.stat_nibbles.word = 0x44444444;
    return cap;
}

void put_demo_town_tables(TestUnitImage& field) {
    field.put32("g_field_menu_ops", 4 * k_demo_op_choose_equipment, test_unit_function(*field.unit, "field_menu_choose_equipment"));
    field.put32("g_field_menu_ops", 4 * k_demo_op_edit_golem, test_unit_function(*field.unit, "field_menu_edit_golem_logic"));
    field.put32("g_field_menu_ops", 4 * k_demo_op_choose_colour, test_unit_function(*field.unit, "field_menu_choose_color_material"));
    // The crafting: an equipment kind of group 0, then a primary material; apart, a colour material.
    const std::int32_t sequence[3] = {6, 0, 254};
    std::memcpy(field.at("g_field_gosub_equipment_sequence"), sequence, sizeof sequence);
    const std::int32_t colours[2] = {15, 254};
    std::memcpy(field.at("g_field_gosub_color_material_sequence"), colours, sizeof colours);
    put_shapes(field);
}

void add_demo_town(demo_field::Room& room) {
    const auto script = [&room](Bytes bytes) {
        room.event_scripts.push_back(std::move(bytes));
        return static_cast<std::uint16_t>(room.event_scripts.size() - 1);
    };
    // The room keeps its actors to five descriptions and three pictures, above the places the
    // encyclopedia's pictures take: the bookshelf is drawn from the shopkeeper's picture, and the
    // workbench and the statue stand in the room's picture with the save stone's body.
    int furniture = -1;
    for (std::size_t i = 0; i < room.actors.size() && furniture < 0; ++i)
        if (room.actors[i].in_background && room.actors[i].shares < 0) furniture = static_cast<int>(i);
    room.actors.push_back(person(k_demo_shopkeeper, script(shopkeeper_script()), k_demo_shopkeeper_width, 32, k_demo_shopkeeper_colour));
    demo_field::RoomActor shelf = person(k_demo_bookshelf, script(bookshelf_script()), k_demo_bookshelf_width, 32, k_demo_bookshelf_colour);
    shelf.on_sheet = true;
    shelf.shelves = true;
    room.actors.push_back(shelf);
    // Furniture that shares the stone's description has the stone's body, as wide as its picture.
    const int body = room.actors.at(static_cast<std::size_t>(furniture)).width;
    if (body != k_demo_furniture_width) throw std::logic_error("the furniture's body is the save stone's");
    for (demo_field::RoomActor a : {person(k_demo_workbench, script(workbench_script()), body, 16, 18 | 16 << 5 | 14 << 10),
                                    person(k_demo_golem_statue, script(golem_statue_script()), body, k_demo_golem_statue_height, k_demo_golem_statue_colour)}) {
        a.in_background = true;
        a.shares = furniture;
        room.actors.push_back(a);
        // Its picture lies in the room's and the leader's sprite is drawn over it: a block of the walk
        // mesh behind its body, as deep as its picture is high (two z units a row), keeps the leader
        // from standing in it from behind.
        room.obstacles.push_back(furniture_block(a));
    }
    room.resources.push_back(shop_lists());
    room.resources.push_back(item_templates());
    room.resources.push_back(item_names());
    room.resources.push_back(item_table());
}

}  // namespace demo_disc
