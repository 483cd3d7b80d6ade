/*
 * Plays the game from a table of steps through a pad hook. On its reads pad_script waits for the
 * current step's ready test, passes over the step if its skip test holds, and otherwise holds the
 * buttons for a set number of reads and then lets go for a while. The place in the table and both
 * countdowns live in file variables that start resets before it installs the hook. The tests for
 * the movie, title and continue screen are here, while those for the save screen come from the
 * predicates header.
 */
#include "demo/save/save_script.h"

#include <cstring>

#include "common/card_menu.h"
#include "core/game_lifecycle.h"
#include "demo/save/save_predicates.h"
#include "core/session.h"
#include "main/game_state.h"
#include "movie/movie.h"
#include "common/card_menu_private.h"
#include "common/card_steps.h"
#include "overlays/carda/carda_private.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/title/title_menu.h"

namespace save_script {

namespace {

// Reads a press is followed by with nothing held, so the next press is a fresh one.
constexpr int k_release_reads = 10;
// Pad reads the title waits after it opens: its fade-in (20 menu frames at 30 per second).
constexpr int k_title_settle_reads = 90;
// Movie frames shown before the skip.
constexpr unsigned k_movie_frames_before_skip = 8;

const Step* s_steps = nullptr;
int s_count = 0;
int s_index = 0;
// Reads left of the current press; zero means that no press is under way and the step at s_index
// is still waiting.
int s_holding = 0;
int s_releasing = 0;
void (*s_on_step)(const char*) = nullptr;
std::uint32_t s_state = 0xFFFFFFFF;
int s_reads_in_state = 0;
// The continue screen's record outlives the screen: its list counts only once this run of the
// screen has been seen reading the card.
bool s_cload_read_seen = false;

bool in_state(std::uint32_t state) { return g_game_state == state; }

bool movie_playing(void) {
    return in_state(GAME_STATE_INTRO_MOVIE) && sov_native_movie_presented_frames() >= k_movie_frames_before_skip;
}
// The count restarts whenever the game state changes, so a return to the title waits the full 90
// reads again.
bool title_settled(void) { return in_state(GAME_STATE_TITLE) && s_reads_in_state >= k_title_settle_reads; }
bool title_on_continue(void) { return title_settled() && g_title_selected_item == 1; }
// Leaves out the state test because pad_script asks a skip test only after the step's ready test
// has passed in the same read. prompt_on_yes relies on the same order.
bool title_already_on_continue(void) { return g_title_selected_item == 1; }

CardScreen& cload(void) { return cload_screen(); }
const CardMenuElement& modal(void) { return cload().menu.elements[CARD_MENU_MODAL]; }
bool modal_free(void) { return card_element_state(modal()) == CARD_ELEMENT_FREE; }

// The continue screen lists card 1's saves, the cursor's header is read and no window covers it.
bool save_listed(void) {
    const CardScreen& s = cload();
    const CardMenuElement& list = s.menu.elements[CARD_MENU_LIST];
    return in_state(GAME_STATE_LOAD_MENU) && s_cload_read_seen && s.kit.entry_state > 0 && s.kit.entry_state <= 15 &&
           s.kit.selection_status == CARD_SELECTION_HEADER_READ && card_element_state(list) == CARD_ELEMENT_OPEN &&
           modal_free() && s.kit.io_busy == 0;
}
// The load prompt is fully open.
bool load_prompt_open(void) {
    return in_state(GAME_STATE_LOAD_MENU) && card_element_state(modal()) == CARD_ELEMENT_OPEN &&
           modal().draw == cload_draw_load_prompt;
}
bool prompt_on_yes(void) { return cload().menu.choice_toggle == 0; }
bool load_prompt_on_yes(void) { return load_prompt_open() && prompt_on_yes(); }

// Played from top to bottom, one press per step with no retry, so each ready test must prove that
// the earlier press took effect. For example, "load: answer yes" presses Left only if the prompt
// isn't on Yes, and "load: load it" then waits until it is.
const Step k_run_steps[] = {
    {"movie: skip", movie_playing, nullptr, BUTTON_CROSS, 12},
    {"title: cursor to Continue", title_settled, title_already_on_continue, BUTTON_DOWN, 4},
    {"title: Continue", title_on_continue, nullptr, BUTTON_CONFIRM, 4},
    {"load: choose the save", save_listed, nullptr, BUTTON_CONFIRM, 4},
    {"load: answer yes", load_prompt_open, prompt_on_yes, BUTTON_LEFT, 4},
    {"load: load it", load_prompt_on_yes, nullptr, BUTTON_CONFIRM, 4},
    {"save: cursor to the new save", carda_listed, carda_on_new_save, BUTTON_DOWN, 4},
    {"save: choose the new save", carda_listed_on_new_save, nullptr, BUTTON_CONFIRM, 4},
    {"save: answer yes", save_prompt_open, carda_prompt_on_yes, BUTTON_LEFT, 4},
    {"save: write it", save_prompt_on_yes, nullptr, BUTTON_CONFIRM, 4},
    {"save: close the notice", save_written, nullptr, BUTTON_CONFIRM, 4},
    {"save: decline overwriting", after_notice, no_overwrite_prompt, BUTTON_CANCEL, 4},
    {"save: leave", carda_listed, nullptr, BUTTON_CANCEL, 4},
    {"title: cursor to Continue", title_settled, title_already_on_continue, BUTTON_DOWN, 4},
    {"title: Continue", title_on_continue, nullptr, BUTTON_CONFIRM, 4},
    {"load: choose the newest save", save_listed, nullptr, BUTTON_CONFIRM, 4},
    {"load: answer yes", load_prompt_open, prompt_on_yes, BUTTON_LEFT, 4},
    {"load: load it", load_prompt_on_yes, nullptr, BUTTON_CONFIRM, 4},
};

// BUTTON_CONFIRM and BUTTON_CANCEL are markers compared as whole values, not masks, so they can't
// be combined with other buttons. Sent untranslated, 0xFFFF would hold every button at once.
std::uint16_t held_buttons(std::uint16_t buttons) {
    const bool circle_confirms = sov_native_game_circle_confirms() != 0;
    if (buttons == BUTTON_CONFIRM) return circle_confirms ? BUTTON_CIRCLE : BUTTON_CROSS;
    if (buttons == BUTTON_CANCEL) return circle_confirms ? BUTTON_CROSS : BUTTON_CIRCLE;
    return buttons;
}

void pad_script(std::uint64_t, std::uint8_t* const ports[2]) {
    // Runs before the count goes up, so the first read in a new state counts as 1, and a card read
    // noticed in an earlier state isn't carried over.
    if (g_game_state != s_state) {
        s_state = g_game_state;
        s_reads_in_state = 0;
        s_cload_read_seen = false;
    }
    ++s_reads_in_state;
    if (in_state(GAME_STATE_LOAD_MENU) && cload().kit.entry_state == CARD_ENTRY_UNREAD) s_cload_read_seen = true;
    // The state tracking above comes first so that it goes on even in reads without a buffer for
    // port 0. The countdowns below stand still in such reads.
    if (ports[0] == nullptr) return;
    if (s_releasing > 0) {
        --s_releasing;
        return;
    }
    if (s_holding == 0) {
        if (s_index >= s_count) return;
        const Step& step = s_steps[s_index];
        if (!step.ready()) return;
        // Skipping takes up this read without a press, a stage report or a release wait; the next
        // step is tested on the following read.
        if (step.skip != nullptr && step.skip()) {
            ++s_index;
            return;
        }
        if (s_on_step != nullptr) s_on_step(step.stage);
        // This read is already the first of the press. A hold of 4 covers reads 1 to 4, the
        // release covers 5 to 14, and the next step is tested on read 15. The hold must be at
        // least 1, since the count is lowered before it is compared with zero.
        s_holding = step.hold;
    }
    // Worked example: Cross is 0x4000, so the two inverted bytes sent below are 0xFF (low) and
    // 0xBF (high).
    const std::uint16_t held = held_buttons(s_steps[s_index].buttons);
    // A digital pad: id 0x41, then the buttons, active low.
    const std::uint8_t pad[4] = {0x00, 0x41, static_cast<std::uint8_t>(~held), static_cast<std::uint8_t>(~held >> 8)};
    std::memcpy(ports[0], pad, sizeof pad);
    if (--s_holding == 0) {
        ++s_index;
        s_releasing = k_release_reads;
    }
}

}  // namespace

const Step* run_steps(int* count) {
    *count = static_cast<int>(sizeof k_run_steps / sizeof k_run_steps[0]);
    return k_run_steps;
}

// The table is not copied, so it must outlive the run. The hook is installed last, when the table
// and counters it reads are already set.
void start(const Step* steps, int count, void (*on_step)(const char* stage)) {
    s_steps = steps;
    s_count = count;
    s_index = s_holding = s_releasing = 0;
    s_on_step = on_step;
    sov_native_session_set_pad_script(pad_script);
}

// Skipped steps count too, and a pressed step counts once its hold has ended, not when its stage
// is reported.
int steps_done(void) { return s_index; }

}  // namespace save_script
