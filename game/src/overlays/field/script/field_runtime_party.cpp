// The party's script control, leaving the scene, the text macros, the ring menus' remembered
// cursors and the coordinate panel's labels.
#include <cstring>

#include "main/main_globals.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/ui/field_ring_menu.h"
#include "remaster/remaster_text.h"

namespace {

// Hands the party to scripts and back, carries out a scene change, and supplies texts for macros
// and coordinate labels. The party mode stored when control is taken decides which members get it
// back, so the two calls work as a pair. Leaving a scene unpacks the runtime's transition word
// into either a pending game state or the next scene's parameters. The text functions keep
// pointers rather than copies.
constexpr std::int32_t k_scene_world_map = 0xffff;
constexpr std::int32_t k_scene_title = 0xfffe;

void set_var(std::int32_t reference, std::int32_t value) { field_set_script_var(0, static_cast<std::uint32_t>(reference), value); }

}  // namespace

// Party script control and leaving the scene.

void field_begin_party_script_control(std::int32_t mode) {
    for (int k = 0; k < 3; ++k) {
        if (!field_runtime_member_present(k)) continue;
        const bool pad = g_field_game_state->characters[k].info.kind.pad_controlled != 0;
        // Modes 1 and 3 take all members present, mode 2 only those controlled by a pad. Mode 0
        // takes none but still marks an interaction as active.
        if (mode == 1 || mode == 3 || (mode == 2 && pad)) field_set_actor_control_mode(k, 2);
    }
    g_field_interaction_active = 1;
    field_runtime_set_party_mode(mode & 3);
}

void field_end_party_script_control(void) {
    // Read before it is reset below. An event script started without party control leaves mode 0,
    // and then only the active flag is cleared.
    const std::int32_t mode = field_runtime_party_mode();
    for (int k = 0; k < 3 && mode != 0; ++k) {
        const bool pad = g_field_game_state->characters[k].info.kind.pad_controlled != 0;
        if (mode == 2 && !pad) continue;
        // Pad members return to control mode 0 and the others to 1. In mode 2 the others were
        // skipped above, as they were never taken over.
        field_set_actor_control_mode(k, mode == 2 || pad ? 0 : 1);
        field_stop_actor_script(k, 0);
    }
    field_runtime_set_party_mode(0);
    g_field_interaction_active = 0;
}

// Needs a runtime context, which it uses without a test.
void field_leave_scene(void) {
    FieldRuntimeContext* runtime = g_field_runtime;
    set_var(0x0fe2, 0);
    const std::uint32_t transition = static_cast<std::uint32_t>(runtime->transition);
    const std::int32_t scene = static_cast<std::int32_t>(transition & 0xffff);
    if (scene == k_scene_world_map || scene == k_scene_title) {
        runtime->scene_entry = 0xffff;
        g_pending_game_state = scene == k_scene_world_map ? 1 : 4;
        g_field_secondary_music_id = -1;
        g_field_sound_bank_id = -1;
        // With variable 0x0fff set, a world map exit is redirected to scene 1 at entry 0. Only the
        // low half of the transition changes; its flags stay.
        if (scene == k_scene_world_map && field_get_script_var(0, 0x0fff) != 0) {
            g_pending_game_state = 0;
            runtime->transition = static_cast<std::int32_t>((transition & ~0xffffu) | 1);
            runtime->scene_entry = 0;
        }
        return;
    }
    // Bits 29-31 are the transition flags, hence the 5-bit mask. 0xc2050012 gives scene 0x12 with
    // 5 and 2 as the next two parameters.
    field_set_scene_parameters(scene, static_cast<std::int32_t>((transition >> 16) & 0xff),
                               static_cast<std::int32_t>((transition >> 24) & 0x1f), runtime->scene_entry,
                               runtime->scene_argument1, runtime->scene_argument2);
}

// Text macros, ring selections and the coordinate panel.

const std::uint8_t* field_set_text_macro(std::int32_t slot, const std::uint8_t* text, std::uint32_t character_limit) {
    const auto* replaced = text == nullptr ? nullptr
                                           : reinterpret_cast<const std::uint8_t*>(
                                                 sov_native_text_item_name(reinterpret_cast<const char*>(text)));
    if (slot >= 0 && slot <= 15) {
        g_field_text_macros[slot].text = replaced;
        // The caller's limit applies only to the caller's own text; a replacement gets 255. The
        // text is not copied, so it must outlive the macro.
        g_field_text_macros[slot].character_limit = static_cast<std::uint8_t>(replaced == text ? character_limit : 255);
    }
    return replaced;
}

void field_reset_ring_selections(void) {
    std::memset(g_field_ring_saved_selections, 0, sizeof g_field_ring_saved_selections);
}

void field_select_coordinate_labels(void) {
    g_field_party_has_guest = 0;
    std::uint32_t entry = 0;
    const FieldCharacterRecord& member = g_field_game_state->characters[1];
    if (member.name[0] != 0 && member.info.kind.type == FIELD_CHARACTER_GUEST) {
        g_field_party_has_guest = 1;
        // Entry 0 is for a party without a guest, so variant 2 uses entry 3.
        entry = 1u + member.info.actions.variant;
    }
    // Cleared first, so that an early return leaves null rather than labels from before.
    for (std::uint8_t*& label : g_field_coordinate_labels) label = nullptr;
    auto* labels = static_cast<std::uint8_t*>(field_find_resource(9));
    const std::uint8_t* end = field_script_resource_end(labels);
    if (end == nullptr) return;
    const std::uint64_t room = static_cast<std::uint64_t>(end - labels);
    // Entries are three 16-bit offsets after a 4-byte header, which puts entry 3 at byte 22. All
    // six bytes must fit before they are read.
    const std::uint64_t at = 4 + 6 * static_cast<std::uint64_t>(entry);
    if (at + 6 > room) return;
    for (int i = 0; i < 3; ++i) {
        // Text offsets count from the end of the header. One that points past the resource leaves
        // its label null.
        const std::uint64_t text = 4 + static_cast<std::uint64_t>(field_u16_at(labels + at + 2 * i));
        if (text < room) g_field_coordinate_labels[i] = labels + text;
    }
}
