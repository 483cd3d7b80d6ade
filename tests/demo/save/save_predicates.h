#pragma once
// What the in-game save screen (CARDA, opened as a field modal) and the continue screen (CLOAD)
// show, as the scripted player waits for them: their lists of card 1 read, the cursor on the
// new-save row, and their windows.
namespace save_script {

/// The save screen's list of card 1 is read and open, with no window over it and no card access.
bool carda_listed(void);
/// The list of card 1 is shown as above (after a look at card 2).
bool carda_listed_on_card_1(void);
/// Card 2 is chosen and the list says its card can't be read, with no window over it.
bool carda_card_error(void);
/// The cursor is on the new-save row.
bool carda_on_new_save(void);
bool carda_listed_on_new_save(void);
/// The save question is open; with its answer on Yes.
bool save_prompt_open(void);
bool carda_prompt_on_yes(void);
bool save_prompt_on_yes(void);
/// The notice that the save was written is open.
bool save_written(void);
/// After the notice the list shows again, read anew, with no window over it: the press that closed
/// the notice acts on nothing else (the row under the cursor is the save just written).
bool after_notice(void);
/// No save screen is shown over the field.
bool carda_closed(void);
/// Card 2's card error, for a short look.
bool carda_card_error_looked_at(void);
/// The list shows the header of the row under the cursor, a save of this game, for a short look.
bool carda_save_looked_at(void);

/// Called at every pad read: notes that this run of the continue screen has read the card (its
/// record outlives the screen, so a list counts only once this run has been seen reading).
void note_continue_screen(void);
/// The continue screen lists card 1's saves, the cursor's header is read and no window covers it.
bool save_listed(void);
/// Card 2 is chosen on the continue screen and the list says its card can't be read; or, once
/// the observer has taken the card out, that there is no card.
bool continue_card_error(void);
bool continue_no_card(void);
/// The same for a short look.
bool continue_card_error_looked_at(void);
bool continue_no_card_looked_at(void);
/// The continue screen lists card 1's saves as above (after a look at card 2).
bool save_listed_on_card_1(void);
/// The load question is open; with its answer on Yes.
bool load_prompt_open(void);
bool load_prompt_on_yes(void);
bool continue_prompt_on_yes(void);
/// The continue screen shows the header of the save under the cursor, for a short look.
bool save_looked_at(void);

}  // namespace save_script
