// Input scripts: records of signed 16-bit words that press buttons, wait for the player or for the
// map, and run small commands, in place of the pad.
#include <cstring>

#include "cd/cd_queue.h"
#include "core/unit.h"
#include "core/game_diagnostic.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_loop.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

constexpr std::int16_t k_end_script = -1;
constexpr std::int16_t k_command = -2;
enum Command : std::int16_t {
    SHOW_PROMPT = 0,
    SET_BUTTON_MASK = 1,
    SHOW_AUXILIARY_LABELS = 2,
    WAIT_ARTIFACT_SELECTED = 3,
    WAIT_PLACEMENT_STARTED = 4,
    WAIT_SEQUENCES_DONE = 5,
    WAIT_PARTY_MOVING = 6,
    WAIT_SHOW_ARTIFACTS = 7,
    MOVE_TO_HOME_LAND = 8,
};

void show_prompt(std::int32_t picture) {
    if (picture <= 0) {
        g_wmap_script_prompt_visible = 0;
        return;
    }
    cdrom_queue_read(picture, g_wmap_help_image);
    cdrom_wait_queue_empty();
    wmap_upload_tim(g_wmap_help_image);
    g_wmap_artifact_shadows_enabled = 1;
    g_wmap_script_prompt_visible = 1;
}

void move_to_home_land(void) {
    for (int y = 0; y < wmap_grid_size; ++y) {
        for (int x = 0; x < wmap_grid_size; ++x) {
            if (g_wmap_cells[x][y].land_id != 0) continue;
            WmapTraveler& traveler = g_wmap_travelers[0];
            traveler.cell_x = traveler.destination_x = x;
            traveler.cell_y = traveler.destination_y = y;
            traveler.next_cell_x = static_cast<std::int16_t>(x);
            traveler.next_cell_y = static_cast<std::int16_t>(y);
            traveler.position_x = traveler.target_x = static_cast<std::int16_t>(48 * x);
            traveler.position_y = traveler.target_y = static_cast<std::int16_t>(48 * y);
            traveler.moving = 0;
            return;
        }
    }
}

void run_command(std::int16_t command, std::int16_t argument) {
    switch (command) {
        case SHOW_PROMPT: show_prompt(argument); break;
        case SET_BUTTON_MASK: g_wmap_script_button_mask = static_cast<std::uint32_t>(std::int32_t{argument}); break;
        case SHOW_AUXILIARY_LABELS: g_wmap_auxiliary_labels_hidden = argument == 0 ? 1 : 0; break;
        case WAIT_ARTIFACT_SELECTED:
        case WAIT_PLACEMENT_STARTED:
        case WAIT_SEQUENCES_DONE:
        case WAIT_PARTY_MOVING:
        case WAIT_SHOW_ARTIFACTS: g_wmap_script_wait = command; break;
        case MOVE_TO_HOME_LAND: move_to_home_land(); break;
        default: return;  // an unknown command keeps the script on its record
    }
    g_wmap_script_word += command <= SHOW_AUXILIARY_LABELS ? 3 : 2;
}

// (0, b): 0 waits for any repeat button, b with Start for one of b's other buttons; any other b
// ends the script.
void run_zero_record(std::int16_t buttons) {
    const auto wanted = static_cast<std::uint32_t>(static_cast<std::uint16_t>(buttons));
    if (wanted != 0 && (wanted & WMAP_BUTTON_START) == 0) {
        g_wmap_input_script = 0;
        return;
    }
    const auto pressed = static_cast<std::uint32_t>(wmap_get_controller_repeat_buttons());
    const bool released = wanted == 0 ? pressed != 0 : (pressed & wanted & ~WMAP_BUTTON_START) != 0;
    if (released) g_wmap_script_word += 2;
    wmap_clear_buttons();
}

bool script_event_happened(void) {
    switch (g_wmap_script_wait) {
        case WAIT_ARTIFACT_SELECTED: return g_wmap_selected_artifact != -1;
        case WAIT_PLACEMENT_STARTED: return g_wmap_artifact_placement_frame != 0;
        case WAIT_SEQUENCES_DONE: return g_wmap_sequence_count == 0;
        case WAIT_PARTY_MOVING: return g_wmap_party_moving != 0;
        case WAIT_SHOW_ARTIFACTS: return g_wmap_selection_phase == WMAP_SELECTION_SHOW_ARTIFACTS;
        default: return false;
    }
}

// A record of one to three words: (d, b), (-1) or (-2, c, a).
struct ScriptRecord {
    std::int16_t word[3];
};

std::size_t record_words(const ScriptRecord& r) {
    if (r.word[0] == k_end_script) return 1;
    if (r.word[0] == k_command) return r.word[1] >= SHOW_PROMPT && r.word[1] <= SHOW_AUXILIARY_LABELS ? 3 : 2;
    return 2;
}

// Each stand-in below is noted once a visit: the image, and so what its scripts hold, is decoded
// anew for every visit.
bool s_missing_noted = false;
bool s_cut_noted = false;

// The record at the cursor. A script the image doesn't hold (only scripts 1-3 exist), or one that
// an edit left without its end record, reads as the end record, so the map takes the pad again
// instead of reading on into whatever follows the script.
ScriptRecord read_record(void) {
    constexpr ScriptRecord k_end = {{k_end_script, 0, 0}};
    if (g_wmap_input_script < 1 || g_wmap_input_script > 3 || g_wmap_input_scripts[g_wmap_input_script - 1] == nullptr) {
        sov_native_note_once(s_missing_noted, "wmap_step_input_script: an input script the image doesn't hold");
        return k_end;
    }
    const auto* script = reinterpret_cast<const std::uint8_t*>(g_wmap_input_scripts[g_wmap_input_script - 1]);
    const std::size_t words = sov_unit_image_bytes_left(script) / sizeof(std::int16_t);
    const std::size_t cursor = static_cast<std::size_t>(g_wmap_script_word);
    const std::size_t left = g_wmap_script_word < 0 || cursor >= words ? 0 : words - cursor;
    ScriptRecord r = k_end;
    for (std::size_t i = 0; i < 3 && i < left; ++i)
        std::memcpy(&r.word[i], script + sizeof(std::int16_t) * (cursor + i), sizeof(std::int16_t));
    if (left >= record_words(r)) return r;
    sov_native_note_once(s_cut_noted, "wmap_step_input_script: an input script that runs past the end of its image");
    return k_end;
}

}  // namespace

void wmap_reset_input_script_notes(void) { s_missing_noted = s_cut_noted = false; }

void wmap_step_input_script(void) {
    const ScriptRecord record = read_record();
    const std::int16_t delay = record.word[0];
    g_wmap_script_delay = delay;
    if (delay != 0 && delay != k_end_script && delay != k_command) {
        const auto buttons = static_cast<std::uint32_t>(static_cast<std::uint16_t>(record.word[1]));
        g_wmap_buttons_held = g_wmap_buttons_repeat = buttons;
        g_wmap_script_word += 2;
        return;
    }
    g_wmap_script_delay = 1;
    if (delay == k_end_script) {
        g_wmap_input_locked = 0;
        g_wmap_input_script = 0;
    } else if (delay == k_command) {
        run_command(record.word[1], record.word[2]);
    } else {
        run_zero_record(record.word[1]);
    }
}

void wmap_wait_for_script_event(void) {
    if (g_wmap_script_wait < WAIT_ARTIFACT_SELECTED || g_wmap_script_wait > WAIT_SHOW_ARTIFACTS) return;
    wmap_read_controller();
    if (script_event_happened()) g_wmap_script_wait = 0;
}
