#pragma once
// The menu operations that event scripts run by number (miscellaneous command 11): each reads its
// inputs from the script locals, works on the saved game or opens a screen, and leaves its results
// in the locals or the text macros. The image's operation table names them by console address.
#include <cstdint>

/// Runs entry `op` (0-95) of `g_field_menu_ops`; any other number records diagnostic 0x8002.
void field_run_menu_op(std::int32_t op);

// Workshop screens, other screens and pets (field_menu_screen_ops.cpp, field_menu_pet_ops.cpp).
void field_menu_clear_gosub_request(void);
void field_menu_choose_golem_parts(void);
void field_menu_choose_block_components(void);
void field_menu_choose_logic_blocks(void);
void field_menu_read_ring_selection(void);
void field_menu_choose_color_material(void);
void field_menu_choose_equipment(void);
void field_menu_open_save_screen(void);
void field_menu_describe_selected_pet(void);
void field_menu_count_grazing_pets(void);
void field_menu_send_selected_pet_grazing(void);
void field_menu_choose_produce(void);
void field_menu_store_gosub_result(void);
void field_menu_choose_pet(void);
void field_menu_publish_selected_pet_name(void);
void field_menu_publish_pet_pending_effects(void);
void field_menu_add_pet_pending_effect(void);
void field_menu_load_pet_species(void);
void field_menu_recall_joined_pet(void);
void field_menu_recall_selected_pet(void);
void field_menu_load_pet_value(void);
void field_menu_choose_pending_equipment(void);
void field_menu_restore_field_mode(void);
void field_menu_list_grazing_pets(void);
void field_menu_recall_cursor_pet(void);
void field_menu_hatch_pet(void);
void field_menu_open_addhero(void);
void field_menu_publish_guest_name(void);
void field_menu_publish_guest_presence(void);
void field_menu_choose_instrument(void);
void field_menu_swap_joined_pet(void);
void field_menu_publish_cursor_pet(void);
void field_menu_count_pets(void);
void field_menu_open_carda(void);

// The golem roster (field_menu_golem_ops.cpp).
void field_menu_classify_golem_slot(void);
void field_menu_create_golem(void);
void field_menu_edit_new_golem_logic(void);
void field_menu_load_golem_class(void);
void field_menu_check_golem_creation(void);
void field_menu_dismiss_golem(void);
void field_menu_publish_golem_name(void);
void field_menu_clear_golem_result(void);
void field_menu_refresh_golem_order(void);
void field_menu_check_logic_blocks_full(void);
void field_menu_edit_golem_logic(void);
void field_menu_publish_golem_items(void);
void field_menu_commit_golem_group_edit(void);
void field_menu_set_golem_palette(void);
void field_menu_set_active_golem(void);
void field_menu_swap_golem_order(void);
void field_menu_set_golem_class(void);
void field_menu_add_logic_block(void);
void field_menu_clear_golem_failure_rate(void);
void field_menu_load_golem_saved_group(void);

// Inventory items (field_menu_item_ops.cpp), pending and shared records (field_menu_pending_ops.cpp).
void field_menu_count_missing_inventory_space(void);
void field_menu_publish_inventory_item(void);
void field_menu_count_inventory_kind(void);
void field_menu_fill_free_inventory(void);
void field_menu_item_name_row(void);
void field_menu_remove_record_cards(void);
void field_menu_load_record_cards(void);
void field_menu_add_pending_record(void);
void field_menu_describe_shared_item(void);
void field_menu_compact_pending_items(void);
void field_menu_take_pending_item(void);
void field_menu_restore_pending_item(void);
void field_menu_describe_pending_item(void);
void field_menu_count_free_pending_items(void);
void field_menu_count_free_inventory(void);
void field_menu_clear_shared_items(void);
void field_menu_sync_shared_items(void);
void field_menu_set_aside_shared_item(void);
void field_menu_describe_selected_item(void);
void field_menu_copy_resource_item(void);
void field_menu_publish_item_texts(void);

// Slot groups (field_menu_slot_ops.cpp), objects (field_menu_object_ops.cpp) and lands (field_menu_land_ops.cpp).
void field_menu_reset_object(void);
void field_menu_lower_object(void);
void field_menu_ease_object(void);
void field_menu_select_distance_bucket(void);
void field_menu_lookup_object_value(void);
void field_menu_publish_object_text(void);
void field_menu_prepare_action_items(void);
void field_menu_add_action_item(void);
void field_menu_fill_action_slots(void);
void field_menu_clear_item_slots(void);
void field_menu_reset_group0_slots(void);
void field_menu_publish_chosen_action_item(void);
void field_place_actor_beside_actor0(void);
void field_menu_release_action_slot(void);
void field_menu_load_action_slot(void);
void field_place_actor_0c_beside_actor0(void);
void field_menu_advance_action_counters(void);
void field_reset_menu_action_slot(void);
void field_reset_default_lands(void);
void field_reset_current_land(void);
void field_menu_draw_land_element(void);
void field_menu_apply_affinity(void);
