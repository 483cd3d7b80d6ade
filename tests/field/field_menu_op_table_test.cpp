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

extern const SovUnit sov_unit_slus;
extern const SovUnit sov_unit_field;

namespace {

struct Op {
    const char* name;
    void (*run)(void);
};

// Every operation, in the order of its console address.
const Op k_ops[] = {
    {"field_menu_classify_golem_slot", &field_menu_classify_golem_slot},
    {"field_menu_clear_gosub_request", &field_menu_clear_gosub_request},
    {"field_menu_choose_golem_parts", &field_menu_choose_golem_parts},
    {"field_menu_create_golem", &field_menu_create_golem},
    {"field_menu_choose_block_components", &field_menu_choose_block_components},
    {"field_menu_choose_logic_blocks", &field_menu_choose_logic_blocks},
    {"field_menu_edit_new_golem_logic", &field_menu_edit_new_golem_logic},
    {"field_menu_load_golem_class", &field_menu_load_golem_class},
    {"field_menu_check_golem_creation", &field_menu_check_golem_creation},
    {"field_menu_dismiss_golem", &field_menu_dismiss_golem},
    {"field_menu_publish_golem_name", &field_menu_publish_golem_name},
    {"field_menu_clear_golem_result", &field_menu_clear_golem_result},
    {"field_menu_refresh_golem_order", &field_menu_refresh_golem_order},
    {"field_menu_check_logic_blocks_full", &field_menu_check_logic_blocks_full},
    {"field_menu_edit_golem_logic", &field_menu_edit_golem_logic},
    {"field_menu_publish_golem_items", &field_menu_publish_golem_items},
    {"field_menu_count_missing_inventory_space", &field_menu_count_missing_inventory_space},
    {"field_menu_commit_golem_group_edit", &field_menu_commit_golem_group_edit},
    {"field_menu_reset_object", &field_menu_reset_object},
    {"field_menu_lower_object", &field_menu_lower_object},
    {"field_menu_ease_object", &field_menu_ease_object},
    {"field_menu_set_golem_palette", &field_menu_set_golem_palette},
    {"field_menu_set_active_golem", &field_menu_set_active_golem},
    {"field_menu_read_ring_selection", &field_menu_read_ring_selection},
    {"field_menu_choose_color_material", &field_menu_choose_color_material},
    {"field_menu_swap_golem_order", &field_menu_swap_golem_order},
    {"field_menu_publish_inventory_item", &field_menu_publish_inventory_item},
    {"field_menu_count_inventory_kind", &field_menu_count_inventory_kind},
    {"field_menu_fill_free_inventory", &field_menu_fill_free_inventory},
    {"field_menu_set_golem_class", &field_menu_set_golem_class},
    {"field_menu_add_logic_block", &field_menu_add_logic_block},
    {"field_menu_select_distance_bucket", &field_menu_select_distance_bucket},
    {"field_menu_choose_equipment", &field_menu_choose_equipment},
    {"field_menu_open_save_screen", &field_menu_open_save_screen},
    {"field_menu_item_name_row", &field_menu_item_name_row},
    {"field_menu_remove_record_cards", &field_menu_remove_record_cards},
    {"field_menu_load_record_cards", &field_menu_load_record_cards},
    {"field_menu_lookup_object_value", &field_menu_lookup_object_value},
    {"field_menu_publish_object_text", &field_menu_publish_object_text},
    {"field_menu_describe_selected_pet", &field_menu_describe_selected_pet},
    {"field_menu_count_grazing_pets", &field_menu_count_grazing_pets},
    {"field_menu_send_selected_pet_grazing", &field_menu_send_selected_pet_grazing},
    {"field_menu_choose_produce", &field_menu_choose_produce},
    {"field_menu_store_gosub_result", &field_menu_store_gosub_result},
    {"field_menu_choose_pet", &field_menu_choose_pet},
    {"field_menu_publish_selected_pet_name", &field_menu_publish_selected_pet_name},
    {"field_menu_publish_pet_pending_effects", &field_menu_publish_pet_pending_effects},
    {"field_menu_clear_golem_failure_rate", &field_menu_clear_golem_failure_rate},
    {"field_menu_add_pet_pending_effect", &field_menu_add_pet_pending_effect},
    {"field_menu_load_pet_species", &field_menu_load_pet_species},
    {"field_menu_recall_joined_pet", &field_menu_recall_joined_pet},
    {"field_menu_recall_selected_pet", &field_menu_recall_selected_pet},
    {"field_menu_load_pet_value", &field_menu_load_pet_value},
    {"field_menu_prepare_action_items", &field_menu_prepare_action_items},
    {"field_menu_add_action_item", &field_menu_add_action_item},
    {"field_menu_fill_action_slots", &field_menu_fill_action_slots},
    {"field_menu_clear_item_slots", &field_menu_clear_item_slots},
    {"field_menu_reset_group0_slots", &field_menu_reset_group0_slots},
    {"field_menu_publish_chosen_action_item", &field_menu_publish_chosen_action_item},
    {"field_place_actor_beside_actor0", &field_place_actor_beside_actor0},
    {"field_menu_release_action_slot", &field_menu_release_action_slot},
    {"field_menu_load_action_slot", &field_menu_load_action_slot},
    {"field_menu_add_pending_record", &field_menu_add_pending_record},
    {"field_menu_choose_pending_equipment", &field_menu_choose_pending_equipment},
    {"field_place_actor_0c_beside_actor0", &field_place_actor_0c_beside_actor0},
    {"field_menu_advance_action_counters", &field_menu_advance_action_counters},
    {"field_reset_menu_action_slot", &field_reset_menu_action_slot},
    {"field_reset_default_lands", &field_reset_default_lands},
    {"field_menu_restore_field_mode", &field_menu_restore_field_mode},
    {"field_menu_list_grazing_pets", &field_menu_list_grazing_pets},
    {"field_menu_describe_shared_item", &field_menu_describe_shared_item},
    {"field_menu_compact_pending_items", &field_menu_compact_pending_items},
    {"field_menu_take_pending_item", &field_menu_take_pending_item},
    {"field_menu_restore_pending_item", &field_menu_restore_pending_item},
    {"field_menu_describe_pending_item", &field_menu_describe_pending_item},
    {"field_reset_current_land", &field_reset_current_land},
    {"field_menu_recall_cursor_pet", &field_menu_recall_cursor_pet},
    {"field_menu_hatch_pet", &field_menu_hatch_pet},
    {"field_menu_open_addhero", &field_menu_open_addhero},
    {"field_menu_publish_guest_name", &field_menu_publish_guest_name},
    {"field_menu_count_free_pending_items", &field_menu_count_free_pending_items},
    {"field_menu_count_free_inventory", &field_menu_count_free_inventory},
    {"field_menu_clear_shared_items", &field_menu_clear_shared_items},
    {"field_menu_sync_shared_items", &field_menu_sync_shared_items},
    {"field_menu_publish_guest_presence", &field_menu_publish_guest_presence},
    {"field_menu_set_aside_shared_item", &field_menu_set_aside_shared_item},
    {"field_menu_draw_land_element", &field_menu_draw_land_element},
    {"field_menu_choose_instrument", &field_menu_choose_instrument},
    {"field_menu_describe_selected_item", &field_menu_describe_selected_item},
    {"field_menu_apply_affinity", &field_menu_apply_affinity},
    {"field_menu_copy_resource_item", &field_menu_copy_resource_item},
    {"field_menu_swap_joined_pet", &field_menu_swap_joined_pet},
    {"field_menu_publish_cursor_pet", &field_menu_publish_cursor_pet},
    {"field_menu_count_pets", &field_menu_count_pets},
    {"field_menu_open_carda", &field_menu_open_carda},
    {"field_menu_load_golem_saved_group", &field_menu_load_golem_saved_group},
    {"field_menu_publish_item_texts", &field_menu_publish_item_texts},
};

class FieldMenuOpTableTest : public FieldMenuOpsTest {
protected:
    void TearDown() override {
        sov_unit_reset();
        FieldMenuOpsTest::TearDown();
    }
};

TEST_F(FieldMenuOpTableTest, ImageSlotsDecodeToTheOperationsTheirAddressesName) {
    ASSERT_EQ(std::size(k_ops), 97u);
    TestUnitImage resident(sov_unit_slus);
    TestUnitImage image(sov_unit_field);
    // The disc's table names 96 of the 97, in an order of its own: here backwards, the last left out.
    std::vector<const Op*> slots;
    for (int i = 95; i >= 0; --i) slots.push_back(&k_ops[i]);
    for (std::size_t s = 0; s < slots.size(); ++s)
        image.put32("g_field_menu_ops", static_cast<std::uint32_t>(4 * s), test_unit_function(sov_unit_field, slots[s]->name));
    sov_unit_reset();
    sov_unit_load(&sov_unit_slus, resident.bytes.data(), resident.bytes.data());
    ASSERT_EQ(sov_unit_load_checked(&sov_unit_field, image.bytes.data(), image.bytes.data()), 0);
    for (std::size_t s = 0; s < slots.size(); ++s) EXPECT_EQ(g_field_menu_ops[s], slots[s]->run) << slots[s]->name;

    // Slot 2 holds the pet count: the dispatcher runs it on the script locals.
    g_field_runtime = &g_field_runtime_context;
    field_bind_saved_game_context();
    ASSERT_EQ(g_field_menu_ops[2], &field_menu_count_pets);
    game().pets[1].name[0] = 'P';
    game().pets[4].name[0] = 'Q';
    field_run_menu_op(2);
    EXPECT_EQ(half(22), 2);
}

TEST_F(FieldMenuOpTableTest, NumbersOutsideTheTableOnlyRecordADiagnostic) {
    for (int i = 0; i < 96; ++i) g_field_menu_ops[i] = &field_menu_count_pets;
    game().pets[0].name[0] = 'P';
    std::vector<std::uint8_t> saved(g_saved_game.bytes, g_saved_game.bytes + sizeof g_saved_game);
    for (const std::int32_t op : {96, -1, 1000}) {
        set_half(22, 7);
        field_run_menu_op(op);
        EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8002, op, 0, 0})) << op;
        EXPECT_EQ(half(22), 7) << op;
        EXPECT_EQ(std::memcmp(saved.data(), g_saved_game.bytes, saved.size()), 0) << op;
    }
    field_run_menu_op(95);
    EXPECT_EQ(half(22), 1);
}

}  // namespace
