// The menu operation table: slots of the image's table decode to the operations named by their
// console addresses, and the dispatcher runs them by number.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "core/game_diagnostic.h"
#include "core/unit.h"
#include "core/unit_runtime.h"
#include "field_menu_ops_fixture.h"
#include "main/main_globals.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "support/unit_image.h"

// The first unit is loaded as the resident image and the second over it through the checked
// loader, in that order, before the slot test reads the operation table.
extern const SovUnit sov_unit_slus;
extern const SovUnit sov_unit_field;

namespace {

// Ties a console address to the host function expected for it. The address is written into the
// test image, the function is compared with what the loaded table holds, and the name appears only
// in failure messages.
struct Op {
    std::uint32_t address;  // where the NTSC-U field image has it
    const char* name;
    void (*run)(void);
};

// Every operation, in the order of its console address.
const Op k_ops[] = {
    {0x800C5760u, "field_menu_classify_golem_slot", &field_menu_classify_golem_slot},
    {0x800C57D4u, "field_menu_clear_gosub_request", &field_menu_clear_gosub_request},
    {0x800C57E0u, "field_menu_choose_golem_parts", &field_menu_choose_golem_parts},
    {0x800C5804u, "field_menu_create_golem", &field_menu_create_golem},
    {0x800C5AA8u, "field_menu_choose_block_components", &field_menu_choose_block_components},
    {0x800C5ACCu, "field_menu_choose_logic_blocks", &field_menu_choose_logic_blocks},
    {0x800C5AF0u, "field_menu_edit_new_golem_logic", &field_menu_edit_new_golem_logic},
    {0x800C5B10u, "field_menu_load_golem_class", &field_menu_load_golem_class},
    {0x800C5B64u, "field_menu_check_golem_creation", &field_menu_check_golem_creation},
    {0x800C5BCCu, "field_menu_dismiss_golem", &field_menu_dismiss_golem},
    {0x800C5DA8u, "field_menu_publish_golem_name", &field_menu_publish_golem_name},
    {0x800C5E08u, "field_menu_clear_golem_result", &field_menu_clear_golem_result},
    {0x800C5E28u, "field_menu_refresh_golem_order", &field_menu_refresh_golem_order},
    {0x800C61D8u, "field_menu_check_logic_blocks_full", &field_menu_check_logic_blocks_full},
    {0x800C6208u, "field_menu_edit_golem_logic", &field_menu_edit_golem_logic},
    {0x800C6228u, "field_menu_publish_golem_items", &field_menu_publish_golem_items},
    {0x800C62E8u, "field_menu_count_missing_inventory_space", &field_menu_count_missing_inventory_space},
    {0x800C6344u, "field_menu_commit_golem_group_edit", &field_menu_commit_golem_group_edit},
    {0x800C6364u, "field_menu_reset_object", &field_menu_reset_object},
    {0x800C63A0u, "field_menu_lower_object", &field_menu_lower_object},
    {0x800C642Cu, "field_menu_ease_object", &field_menu_ease_object},
    {0x800C66DCu, "field_menu_set_golem_palette", &field_menu_set_golem_palette},
    {0x800C6834u, "field_menu_set_active_golem", &field_menu_set_active_golem},
    {0x800C6850u, "field_menu_read_ring_selection", &field_menu_read_ring_selection},
    {0x800C68A4u, "field_menu_choose_color_material", &field_menu_choose_color_material},
    {0x800C68C8u, "field_menu_swap_golem_order", &field_menu_swap_golem_order},
    {0x800C69F4u, "field_menu_publish_inventory_item", &field_menu_publish_inventory_item},
    {0x800C6A30u, "field_menu_count_inventory_kind", &field_menu_count_inventory_kind},
    {0x800C6A90u, "field_menu_fill_free_inventory", &field_menu_fill_free_inventory},
    {0x800C6AF0u, "field_menu_set_golem_class", &field_menu_set_golem_class},
    {0x800C6C80u, "field_menu_add_logic_block", &field_menu_add_logic_block},
    {0x800C6DA0u, "field_menu_select_distance_bucket", &field_menu_select_distance_bucket},
    {0x800C6DC8u, "field_menu_choose_equipment", &field_menu_choose_equipment},
    {0x800C6E08u, "field_menu_open_save_screen", &field_menu_open_save_screen},
    {0x800C6E28u, "field_menu_item_name_row", &field_menu_item_name_row},
    {0x800C6EBCu, "field_menu_remove_record_cards", &field_menu_remove_record_cards},
    {0x800C6F60u, "field_menu_load_record_cards", &field_menu_load_record_cards},
    {0x800C6F9Cu, "field_menu_lookup_object_value", &field_menu_lookup_object_value},
    {0x800C7014u, "field_menu_publish_object_text", &field_menu_publish_object_text},
    {0x800C7090u, "field_menu_describe_selected_pet", &field_menu_describe_selected_pet},
    {0x800C7168u, "field_menu_count_grazing_pets", &field_menu_count_grazing_pets},
    {0x800C71D4u, "field_menu_send_selected_pet_grazing", &field_menu_send_selected_pet_grazing},
    {0x800C7238u, "field_menu_choose_produce", &field_menu_choose_produce},
    {0x800C7278u, "field_menu_store_gosub_result", &field_menu_store_gosub_result},
    {0x800C72A4u, "field_menu_choose_pet", &field_menu_choose_pet},
    {0x800C72E4u, "field_menu_publish_selected_pet_name", &field_menu_publish_selected_pet_name},
    {0x800C7340u, "field_menu_publish_pet_pending_effects", &field_menu_publish_pet_pending_effects},
    {0x800C745Cu, "field_menu_clear_golem_failure_rate", &field_menu_clear_golem_failure_rate},
    {0x800C7494u, "field_menu_add_pet_pending_effect", &field_menu_add_pet_pending_effect},
    {0x800C752Cu, "field_menu_load_pet_species", &field_menu_load_pet_species},
    {0x800C7558u, "field_menu_recall_joined_pet", &field_menu_recall_joined_pet},
    {0x800C75C0u, "field_menu_recall_selected_pet", &field_menu_recall_selected_pet},
    {0x800C7628u, "field_menu_load_pet_value", &field_menu_load_pet_value},
    {0x800C766Cu, "field_menu_prepare_action_items", &field_menu_prepare_action_items},
    {0x800C7840u, "field_menu_add_action_item", &field_menu_add_action_item},
    {0x800C7A3Cu, "field_menu_fill_action_slots", &field_menu_fill_action_slots},
    {0x800C7C88u, "field_menu_clear_item_slots", &field_menu_clear_item_slots},
    {0x800C7CF8u, "field_menu_reset_group0_slots", &field_menu_reset_group0_slots},
    {0x800C7D5Cu, "field_menu_publish_chosen_action_item", &field_menu_publish_chosen_action_item},
    {0x800C7DB8u, "field_place_actor_beside_actor0", &field_place_actor_beside_actor0},
    {0x800C7F44u, "field_menu_release_action_slot", &field_menu_release_action_slot},
    {0x800C8014u, "field_menu_load_action_slot", &field_menu_load_action_slot},
    {0x800C80BCu, "field_menu_add_pending_record", &field_menu_add_pending_record},
    {0x800C8220u, "field_menu_choose_pending_equipment", &field_menu_choose_pending_equipment},
    {0x800C8260u, "field_place_actor_0c_beside_actor0", &field_place_actor_0c_beside_actor0},
    {0x800C83DCu, "field_menu_advance_action_counters", &field_menu_advance_action_counters},
    {0x800C87B4u, "field_reset_menu_action_slot", &field_reset_menu_action_slot},
    {0x800C8830u, "field_reset_default_lands", &field_reset_default_lands},
    {0x800C8938u, "field_menu_restore_field_mode", &field_menu_restore_field_mode},
    {0x800C8964u, "field_menu_list_grazing_pets", &field_menu_list_grazing_pets},
    {0x800C8A2Cu, "field_menu_describe_shared_item", &field_menu_describe_shared_item},
    {0x800C8E2Cu, "field_menu_compact_pending_items", &field_menu_compact_pending_items},
    {0x800C8F4Cu, "field_menu_take_pending_item", &field_menu_take_pending_item},
    {0x800C8FA8u, "field_menu_restore_pending_item", &field_menu_restore_pending_item},
    {0x800C905Cu, "field_menu_describe_pending_item", &field_menu_describe_pending_item},
    {0x800C92ACu, "field_reset_current_land", &field_reset_current_land},
    {0x800C92B8u, "field_menu_recall_cursor_pet", &field_menu_recall_cursor_pet},
    {0x800C9330u, "field_menu_hatch_pet", &field_menu_hatch_pet},
    {0x800C93B4u, "field_menu_open_addhero", &field_menu_open_addhero},
    {0x800C9404u, "field_menu_publish_guest_name", &field_menu_publish_guest_name},
    {0x800C9448u, "field_menu_count_free_pending_items", &field_menu_count_free_pending_items},
    {0x800C9488u, "field_menu_count_free_inventory", &field_menu_count_free_inventory},
    {0x800C94C8u, "field_menu_clear_shared_items", &field_menu_clear_shared_items},
    {0x800C94F4u, "field_menu_sync_shared_items", &field_menu_sync_shared_items},
    {0x800C963Cu, "field_menu_publish_guest_presence", &field_menu_publish_guest_presence},
    {0x800C9684u, "field_menu_set_aside_shared_item", &field_menu_set_aside_shared_item},
    {0x800C96C4u, "field_menu_draw_land_element", &field_menu_draw_land_element},
    {0x800C9894u, "field_menu_choose_instrument", &field_menu_choose_instrument},
    {0x800C98D4u, "field_menu_describe_selected_item", &field_menu_describe_selected_item},
    {0x800C9960u, "field_menu_apply_affinity", &field_menu_apply_affinity},
    {0x800C9BC4u, "field_menu_copy_resource_item", &field_menu_copy_resource_item},
    {0x800C9C3Cu, "field_menu_swap_joined_pet", &field_menu_swap_joined_pet},
    {0x800C9CE4u, "field_menu_publish_cursor_pet", &field_menu_publish_cursor_pet},
    {0x800C9D44u, "field_menu_count_pets", &field_menu_count_pets},
    {0x800C9D84u, "field_menu_open_carda", &field_menu_open_carda},
    {0x800C9DB4u, "field_menu_load_golem_saved_group", &field_menu_load_golem_saved_group},
    {0x800C9DCCu, "field_menu_publish_item_texts", &field_menu_publish_item_texts},
};

// Adds one step to the shared fixture: the unit loader is reset after each test, so an image
// loaded by one test is not carried into the next.
class FieldMenuOpTableTest : public FieldMenuOpsTest {
protected:
    // GoogleTest calls this even when an ASSERT has ended the test early, so the reset also
    // happens after a failed load. It comes before the base teardown, the reverse of the order of
    // setup.
    void TearDown() override {
        sov_unit_reset();
        FieldMenuOpsTest::TearDown();
    }
};

// Builds a field image whose table holds console addresses, loads it, and checks that each slot
// came out as the matching host function. It then runs one slot through the dispatcher, to show
// that the decoded table is the one the dispatcher uses.
TEST_F(FieldMenuOpTableTest, ImageSlotsDecodeToTheOperationsTheirAddressesName) {
    // The fixed indices below depend on this count: 95 is the first entry put in the table and 96
    // the one left out. An added or removed entry stops the test here, before those indices could
    // mean something else.
    ASSERT_EQ(std::size(k_ops), 97u);
    // Both images are locals of the test, so the bytes handed to the loaders stay in place through
    // the dispatch at the end.
    TestUnitImage resident(sov_unit_slus);
    // The image is changed before it is loaded, because the table is decoded from these bytes
    // during the load.
    TestUnitImage image(sov_unit_field);
    // The disc's table names 96 of the 97, in an order of its own: here backwards, the last left out.
    std::vector<const Op*> slots;
    // Slot s therefore gets k_ops[95 - s]: slot 0 holds entry 95 and slot 95 holds entry 0. The
    // index must be signed, since the loop ends when it drops below zero.
    for (int i = 95; i >= 0; --i) slots.push_back(&k_ops[i]);
    // A slot is one 32-bit console address, so slot s starts at byte 4 * s of the table. Slot 2,
    // for example, is written at offset 8.
    for (std::size_t s = 0; s < slots.size(); ++s)
        image.put32("g_field_menu_ops", static_cast<std::uint32_t>(4 * s), slots[s]->address);
    // The loader is cleared first, so that only the two units loaded next take part in the result.
    sov_unit_reset();
    // The resident unit goes in before the field unit. The same buffer is given for both data
    // arguments.
    sov_unit_load(&sov_unit_slus, resident.bytes.data(), resident.bytes.data());
    // Zero means the checked load succeeded. This has to be an ASSERT, because after a failed load
    // the comparisons and the dispatch below would work on a table that was not filled from this
    // image.
    ASSERT_EQ(sov_unit_load_checked(&sov_unit_field, image.bytes.data(), image.bytes.data()), 0);
    // The table now holds host function pointers, not console addresses, so the two sides are
    // compared as pointers.
    for (std::size_t s = 0; s < slots.size(); ++s) EXPECT_EQ(g_field_menu_ops[s], slots[s]->run) << slots[s]->name;
    // This operation is in no slot, yet its address must still resolve. That shows the lookup from
    // address to function covers operations the table does not mention.
    const Op& left_out = k_ops[96];
    EXPECT_EQ(sov_unit_host_code(left_out.address, "menu operation"), left_out.run);

    // Slot 2 holds the pet count: the dispatcher runs it on the script locals.
    g_field_runtime = &g_field_runtime_context;
    // The runtime pointer and this binding are set after the load and before the dispatch, because
    // the operation works on the saved game and half() reads the locals through g_field_runtime.
    field_bind_saved_game_context();
    // Slot 2 holds entry 95 - 2 = 93, the operation at 0x800C9D44. The ASSERT keeps the dispatcher
    // from running some other operation if the slot is wrong.
    ASSERT_EQ(g_field_menu_ops[2], &field_menu_count_pets);
    // A pet counts when the first byte of its name is not zero. Indices 1 and 4 leave gaps, so a
    // count that stopped at the first nameless record would not reach 2.
    game().pets[1].name[0] = 'P';
    game().pets[4].name[0] = 'Q';
    field_run_menu_op(2);
    // The operation leaves its count in the signed halfword at byte 22 of the script locals, where
    // many of the operations put their result.
    EXPECT_EQ(half(22), 2);
}

// Checks both ends of the valid range 0 to 95: a number outside it must change neither the locals
// nor the saved game, while the last valid number still runs.
TEST_F(FieldMenuOpTableTest, NumbersOutsideTheTableOnlyRecordADiagnostic) {
    // Every slot gets an operation with a visible effect, so a number wrongly mapped onto any slot
    // would show up in half(22).
    for (int i = 0; i < 96; ++i) g_field_menu_ops[i] = &field_menu_count_pets;
    game().pets[0].name[0] = 'P';
    // The copy is taken after the pet is named, so the comparison in the loop sees only what the
    // dispatcher changes.
    std::vector<std::uint8_t> saved(g_saved_game.bytes, g_saved_game.bytes + sizeof g_saved_game);
    // 96 is the first number past the table, -1 the nearest one below it, and 1000 lies far
    // outside.
    for (const std::int32_t op : {96, -1, 1000}) {
        // The count would be 1 with one named pet, so a 7 that survives proves that no operation
        // ran. It is written anew for each number.
        set_half(22, 7);
        field_run_menu_op(op);
        // The record holds the code 0x8002, then the rejected number as given, sign included, then
        // two zeros.
        EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8002, op, 0, 0})) << op;
        EXPECT_EQ(half(22), 7) << op;
        EXPECT_EQ(std::memcmp(saved.data(), g_saved_game.bytes, saved.size()), 0) << op;
    }
    // The counterpart to the loop: 95 is the last slot, and running it replaces the 7 with a count
    // of 1.
    field_run_menu_op(95);
    EXPECT_EQ(half(22), 1);
}

}  // namespace
