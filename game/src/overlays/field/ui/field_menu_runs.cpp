// Screens that take the frame loop over from the field and give it back when they end: the pause
// menu with the workshop and name entries it leads to, and the name entry of a stored companion.
#include <cstdint>

#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "common/script_shared_globals.h"
#include "core/ps1_memory.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/field_party.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_menu_runs.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/golem/golem.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/overlay_loading.h"
#include "overlays/secondary_entries.h"
#include "overlays/zukan/zukan.h"

namespace {

// Streams a screen's image into the shared secondary area and calls it, and the call returns only
// when that screen has ended. The pause menu runs in a loop: its result either ends the run or
// picks a follow-up screen, which leaves values in g_active_script and g_script_repeat_count
// before the menu starts again. All images load at one address, so the menu must be streamed anew
// after each follow-up. Actor resources are reset around these runs.
constexpr int k_menu_resource = 6;
constexpr int k_golem_resource = 9;
constexpr int k_name_entry_resource = 5;
constexpr int k_zukan_resource = 8;
constexpr std::int32_t k_menu_closed = 0;
constexpr std::int32_t k_golem_workshop = 10;
constexpr int k_open_sound = 128;
constexpr int k_centre_pan = 128;

// One binding with a non-zero state is enough to make field_run_menu open the pause screen instead
// of the menu.
bool animation_bound(void) {
    for (const FieldActorBinding& binding : g_field_actor_bindings)
        if (binding.state != 0) return true;
    return false;
}

void run_golem_workshop(void) {
    field_stream_secondary_overlay(k_golem_resource);
    golem_run(static_cast<GolemRenderContext*>(field_secondary_area(FIELD_GOLEM_BUFFERS)), 1);
    field_golem_rebuild_current_grid();
    field_reset_actor_resources();
    field_text_reset_windows();
    // The workshop's own id stays behind as the active script for the next pass of the menu loop.
    g_active_script = k_golem_workshop;
    g_script_repeat_count = 0;
}

void run_name_entry_screen(std::int32_t id) {
    field_stream_secondary_overlay(k_name_entry_resource);
    // Ids 11 and 12 are passed to the entry as 1 and come back unchanged as the active script.
    // Other ids are passed as they are, and the active script becomes the rename script index plus
    // 1: index 3 gives 4.
    const bool list_entry = id == 11 || id == 12;
    secondary_overlay_entry(field_secondary_area(FIELD_NAME_ENTRY_WORK),
                            reinterpret_cast<std::uintptr_t>(g_field_rename_initial_name),
                            reinterpret_cast<std::uintptr_t>(g_field_rename_target),
                            static_cast<std::uintptr_t>(list_entry ? 1 : id),
                            static_cast<std::uintptr_t>(g_field_rename_source),
                            reinterpret_cast<std::uintptr_t>(g_field_rename_custom_name), 0);
    field_text_reset_windows();
    if (list_entry) {
        g_script_repeat_count = 0;
        g_active_script = id;
    } else {
        g_script_repeat_count = g_field_rename_source;
        g_active_script = g_field_rename_script_index + 1;
    }
}

}  // namespace

void* field_secondary_area(std::uint32_t offset) { return sov_native_ram + offset; }

void field_stream_secondary_overlay(std::int32_t resource) {
    cdrom_stream(resource, field_secondary_area(FIELD_SECONDARY_IMAGE));
    // Callers enter the image right after this returns, so the load has to be complete.
    cdrom_wait_queue_empty();
}

void field_run_menu(void) {
    g_field_text_session_cd_error = 0;
    field_stop_pad_motors();
    if (g_field_menu_locked != 0 || animation_bound()) {
        field_begin_text_session();
        return;
    }
    field_play_sound(k_open_sound, k_centre_pan);
    field_reset_actor_resources();
    // The first pass starts from 0; later passes keep what the follow-up screen stored.
    g_active_script = 0;
    for (;;) {
        field_stream_secondary_overlay(k_menu_resource);
        const std::int32_t id = menu_run(static_cast<RenderContext*>(field_secondary_area(FIELD_SCREEN_BUFFERS)));
        // Rebuilt after every return of the menu, before the result is examined, so closing it
        // also brings the party up to date.
        field_rebuild_party_actions(1);
        if (id == k_menu_closed) {
            field_reset_actor_resources();
            return;
        }
        if (id == k_golem_workshop)
            run_golem_workshop();
        else
            run_name_entry_screen(id);
    }
}

// Text windows and actor resources are reset once the screen ends, because the field draws again
// from here.
void field_run_name_entry(const std::uint8_t* initial, std::uint8_t* active, std::int32_t source,
                          std::int32_t history, const std::uint8_t* custom) {
    field_reset_actor_resources();
    sov_overlay_run_name_entry(reinterpret_cast<const char*>(initial), reinterpret_cast<char*>(active), source,
                               history, reinterpret_cast<const char*>(custom));
    field_text_reset_windows();
    field_reset_actor_resources();
}

void field_rename_stored_companion(std::int32_t index) {
    // Only indices 0 to 4 reach the unchecked version; others are ignored without any report.
    if (index < 0 || index > 4) return;
    field_rename_stored_companion_unchecked(index);
}

void field_run_zukan(std::int32_t category) {
    field_reset_actor_resources();
    field_stream_secondary_overlay(k_zukan_resource);
    zukan_run(static_cast<RenderContext*>(field_secondary_area(FIELD_NAME_ENTRY_WORK)), category);
    field_reset_actor_resources();
}
