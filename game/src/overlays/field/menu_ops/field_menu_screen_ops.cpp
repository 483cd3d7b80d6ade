// The menu operations that open the workshop, memory-card, diary and add-partner screens, read
// the workshop's results and the ring menu's choice, and publish the guest partner.
#include "overlays/field/field_session.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_modal.h"

using namespace field_menu;

namespace {

// Ends a list of screen ids.
constexpr std::int32_t k_sequence_end = 254;
/// Event-script variable of owner 0 holding the guest's presence.
constexpr std::int32_t k_var_guest_presence = 12040;
// The variable holds one of these two codes; `field_menu_open_addhero` acts on no other value.
constexpr std::int32_t k_guest_present = 128;
constexpr std::int32_t k_guest_absent = 255;

/// Opens a sequence of the image; the copy ends it even when the disc's three words do not.
void open_sequence(const std::int32_t (&sequence)[3]) {
    // The end mark goes into a fourth word, so a table that uses its three words for screens is
    // still ended. In a shorter one the earlier 254 ends it and the extra word does no harm.
    const std::int32_t ended[4] = {sequence[0], sequence[1], sequence[2], k_sequence_end};
    field_open_gosub_screen_sequence(ended);
}

}  // namespace

void field_menu_choose_golem_parts(void) { open_sequence(g_field_gosub_golem_parts_sequence); }
void field_menu_choose_block_components(void) { open_sequence(g_field_gosub_block_components_sequence); }
void field_menu_choose_logic_blocks(void) { open_sequence(g_field_gosub_logic_blocks_sequence); }
void field_menu_choose_color_material(void) { open_sequence(g_field_gosub_color_material_sequence); }
void field_menu_choose_equipment(void) { open_sequence(g_field_gosub_equipment_sequence); }
// Opens the same sequence as `field_menu_choose_equipment`; the two differ in nothing here, so a
// change to that table affects both.
void field_menu_choose_pending_equipment(void) { open_sequence(g_field_gosub_equipment_sequence); }
void field_menu_choose_produce(void) { open_sequence(g_field_gosub_produce_sequence); }
void field_menu_choose_pet(void) { open_sequence(g_field_gosub_pet_sequence); }
void field_menu_choose_instrument(void) { open_sequence(g_field_gosub_instrument_sequence); }

// Closes the request and copies the first result and the result count to local halves 18 and 22.
// The count must be looked at first, as 0 means that nothing was chosen.
void field_menu_store_gosub_result(void) {
    g_field_gosub_state = 0;
    set_half(18, first_result());
    set_half(22, result_count());
}

void field_menu_clear_gosub_request(void) { g_field_gosub_state = 0; }

void field_menu_open_save_screen(void) { field_open_carda(0); }

// Unlike the save screen, which passes a fixed 0, this takes its argument from local byte 1 and
// also clears the gosub state.
void field_menu_open_carda(void) {
    g_field_gosub_state = 0;
    field_open_carda(byte(1));
}

// Puts back the state kept in local byte 30, the byte that `field_menu_sync_shared_items` also
// maintains, and opens the screen with it.
void field_menu_restore_field_mode(void) {
    g_field_niki_state = byte(30);
    field_open_niki(g_field_niki_state);
}

void field_menu_open_addhero(void) {
    // Reads what `field_menu_publish_guest_presence` stored, so that must have run; with any other
    // value no screen opens.
    const std::int32_t presence = field_get_script_var(0, k_var_guest_presence);
    if (presence == k_guest_present) field_open_addhero(1);
    else if (presence == k_guest_absent) field_open_addhero(0);
}

void field_menu_publish_guest_presence(void) {
    // The guest is character 1, present when its name is not empty.
    field_set_script_var(0, k_var_guest_presence, game().characters[1].name[0] != 0 ? k_guest_present : k_guest_absent);
}

void field_menu_publish_guest_name(void) {
    const std::uint8_t* name = game().characters[1].name;
    // The first name byte doubles as the answer: 0 means no guest, and then no text is published.
    set_byte(0, name[0]);
    if (name[0] != 0) publish(0, name);
}

void field_menu_read_ring_selection(void) {
    const std::int32_t result = field_get_ring_result();
    // A negative ring result means that nothing was chosen. Half 22 is then 1 and half 20 holds
    // the entry under the cursor; otherwise they are 0 and the chosen entry.
    const bool chosen = result >= 0;
    set_half(22, chosen ? 0 : 1);
    set_half(20, chosen ? result : field_get_ring_cursor_entry());
}
