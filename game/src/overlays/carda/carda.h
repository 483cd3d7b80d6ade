#pragma once
// The in-game save screen the field opens as a modal screen: mode 0 saves the running game, mode 1
// loads a save into it, modes 2 and 3 move a pet to and from a PocketStation file.
#include <cstddef>
#include <cstdint>

struct FieldRenderHalf;

/// Room the field's work area gives the screen: the PocketStation file, plus 4 bytes of alignment.
constexpr std::size_t CARDA_WORK_BYTES = 0xC000 + 4;

/// Entry from the field: checks the overlay's id, begins or ends the HD card drawing and sets up.
void carda_init(void* work, std::int32_t mode);
/// Sets up the screen for `mode` with `work` (CARDA_WORK_BYTES) as its save work buffer.
void carda_init_unchecked(void* work, std::int32_t mode);
/// One frame into `frame`: 0 while the screen runs, 1 on the frame it has finished.
std::int32_t carda_update_frame(FieldRenderHalf* frame);
std::int32_t carda_update_frame_unchecked(FieldRenderHalf* render);

/// 1 when saving (mode 0) a game that has been cleared: the save's name and title carry its mark.
std::int32_t carda_is_cleared_game_save(void);
/// Moves to the other card slot and scans it.
void carda_switch_card(void);
/// The failure dialog `dialog` (0-5); modes 0 and 1 rescan the card behind it.
void carda_open_status_dialog(std::int32_t dialog);
/// The failure dialog of a PocketStation write.
void carda_open_save_status_dialog(std::int32_t dialog);
/// Fills the save work buffer with the running game's save (modes 2 and 3: the PocketStation file).
void carda_build_save_file(void);

/// Shows the reward items a pet brought back.
void carda_open_item_list(void);
/// Takes the received pet's record and growth, and adds its reward items to the running game.
void carda_apply_save_items(void);
/// Reads the PocketStation file into the work buffer and prepares the active pet's transfer.
void carda_store_active_record(void);
/// Puts the received pet into the active pet record and applies its growth.
void carda_restore_active_record(void);

/// The field's services the screen needs beyond the card kit's; replaceable for tests.
struct CardaFieldServices {
    void (*set_default_fade_target)(void);
    void (*set_fade_target)(int red, int green, int blue, int duration);
    void (*apply_pet_level_ups)(std::int32_t pet_slot);
};
const CardaFieldServices& carda_field_services(void);
/// Replaces the services (nullptr restores the field's own).
void carda_set_field_services(const CardaFieldServices* services);

// The field's side (field image globals).
/// mode + 1 while the screen runs; the screen's result 3 to 7 afterwards.
extern std::int32_t g_field_card_overlay_mode;
/// The pet record the PocketStation modes transfer.
extern std::int32_t g_field_card_pet_slot;
/// The workshop's results (16 values); entry 0 receives 5 or the pet slot from the PocketStation flow.
extern std::int32_t g_gosub_result_values[16];
