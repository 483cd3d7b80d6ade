/*
 * Picks the save or continue screen at each frame from the game state and the loaded unit, then
 * notes the texts of what that screen shows. Windows are recognised by their element state and by
 * which draw function the modal holds. Every match goes through note, which keeps the first
 * sighting of a role in s_met and ignores later ones. At the end s_met becomes the output's lines.
 */
#include "demo/save/card_texts.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/card_kit.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_steps.h"
#include "core/unit.h"
#include "demo/demo_frames.h"
#include "main/game_state.h"
#include "overlays/carda/carda_private.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"

namespace demo_play {

namespace {

std::vector<std::pair<std::string, std::string>> s_met;

// Roles stay unique: a second call with the same role returns before any card text is read, so
// callers can repeat it every frame. Numbers {6, 7} give two texts with a bar between them, and a
// null text counts as an empty string.
void note(const CardScreen& s, const char* role, std::initializer_list<int> numbers) {
    for (const auto& [met, texts] : s_met)
        if (met == role) return;
    std::string texts;
    for (const int n : numbers) {
        const std::uint8_t* t = card_text(s, n);
        texts += (texts.empty() ? "" : "|") + std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
    }
    s_met.emplace_back(role, texts);
}

bool open(const CardMenuElement& e) { return card_element_state(e) == CARD_ELEMENT_OPEN; }
// A window draws its texts from the frame it starts opening on.
bool shown(const CardMenuElement& e) { return card_element_state(e) != CARD_ELEMENT_FREE; }

// The rows and windows both screens share: the "checking" lines, and the rows of the card's files.
void note_list(const CardScreen& s, const std::string& screen) {
    const CardMenuElement& list = s.menu.elements[CARD_MENU_LIST];
    const CardMenuElement& modal = s.menu.elements[CARD_MENU_MODAL];
    // With a modal up nothing is noted here, so these roles describe the list alone.
    if (!open(list) || card_element_state(modal) != CARD_ELEMENT_FREE) return;
    note(s, (screen + ": card labels").c_str(), {6, 7});
    if (s.kit.entry_state == CARD_ENTRY_UNREAD) note(s, (screen + ": checking").c_str(), {0, 15, 89});
    if (s.kit.entry_state == CARD_ENTRY_ACCESS_FAILED) note(s, (screen + ": card error").c_str(), {8});
    if (s.kit.entry_state == CARD_ENTRY_CARD_ERROR) note(s, (screen + ": no card").c_str(), {2});
    // Below this line entry_state serves as a row count: 3 visits rows 0 to 2, and 0 visits none.
    // Other values, or a scan still running, stop here.
    if (s.kit.entry_state < 0 || s.kit.entry_state > 15 || s.kit.entry_scan_active != 0) return;
    const int slot = s.kit.slot == 1 ? 1 : 0;
    for (int row = 0; row < s.kit.entry_state; ++row) {
        const char* name = s.kit.entries[slot][row].name;
        // The new save prefix is tested first, so a name matching both prefixes counts as a new
        // save row only.
        if (card_name_has_prefix(name, s.kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED))
            note(s, (screen + ": new save row").c_str(), {10});
        else if (card_name_has_prefix(name, s.kit.names.save_prefix, CARD_PREFIX_COMPARED))
            note(s, (screen + ": save row").c_str(), {3, 23});
    }
    if (s.kit.selection_status == CARD_SELECTION_NEW_SAVE) note(s, (screen + ": new save details").c_str(), {20, 21});
}

void note_save_screen(void) {
    const CardScreen& s = carda_screen().card.screen;
    const CardMenuElement& modal = s.menu.elements[CARD_MENU_MODAL];
    if (!open(s.menu.elements[CARD_MENU_LIST])) return;
    note(s, "save: title", {5});
    note_list(s, "save");
    if (!shown(modal)) return;
    if (modal.draw == carda_draw_save_prompt) note(s, "save: new save prompt", {11});
    if (modal.draw == carda_draw_overwrite_prompt) note(s, "save: overwrite prompt", {12});
    if (modal.draw == carda_draw_save_progress) note(s, "save: saving", {14, 15, 89});
    if (modal.draw == carda_draw_save_complete) note(s, "save: saved", {16});
    // The draw function alone does not settle this role; dialog_state must be 0 too.
    if (modal.draw == carda_draw_status_dialog && s.menu.dialog_state == 0) note(s, "save: failed", {30, 43});
}

void note_continue_screen(void) {
    const CardScreen& s = cload_screen();
    const CardMenuElement& modal = s.menu.elements[CARD_MENU_MODAL];
    if (!open(s.menu.elements[CARD_MENU_LIST])) return;
    note(s, "continue: title", {22});
    note_list(s, "continue");
    if (!shown(modal)) return;
    if (modal.draw == cload_draw_load_prompt) note(s, "continue: load prompt", {24});
    if (modal.draw == cload_draw_load_progress) note(s, "continue: loading", {25, 15, 89});
}

void each_frame(void) {
    // The loaded check comes before the call, so carda_screen is not touched while its unit is
    // absent.
    if (g_game_state == GAME_STATE_FIELD && g_field_modal_state == FIELD_MODAL_CARDA && sov_unit_is_loaded("carda") != 0)
        note_save_screen();
    if (g_game_state == GAME_STATE_LOAD_MENU && sov_unit_is_loaded("cload") != 0 && cload_screen().menu.exit_requested == 0)
        note_continue_screen();
}

void write_card_texts(const std::string& folder) {
    std::string text;
    for (const auto& [role, texts] : s_met) text += role + "\t" + texts + "\n";
    write_text(folder + "/card_texts.txt", text);
}

}  // namespace

void watch_card_texts(void) {
    // A role left over from an earlier run would make note skip it in this one.
    s_met.clear();
    watch_frames(each_frame, write_card_texts);
}

}  // namespace demo_play
