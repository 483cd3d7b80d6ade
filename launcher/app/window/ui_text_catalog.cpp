// The English wording of every launcher text; the order of definition is the catalogue order.
#include "window/ui_text.h"

namespace sov::launcher::ui_text {

// One translation unit defines them all, so the registry fills in exactly this order.
const Text window_title{"window_title", "Song of Veyl Native"};
// The constructor runs at program start and appends the object to the register, so moving a
// definition moves the text in all(). The first string has to equal both the variable's name and
// the member name in the translations; a key that matches nothing there shows English with no
// error.
const Text notice_title{"notice_title", "Own the game before you play"};
// This is rich text: <br> makes the line breaks and <b> the emphasis, while a \n would collapse
// into a space. A translation has to keep the tags paired.
const Text notice_body{"notice_body",
                 "Song of Veyl Native runs the game from your own PlayStation disc. It includes no game content: the launcher copies the game files from a disc image or an extracted folder that you provide.<br><br>Make the disc image yourself from a disc you bought, and keep it for your own use.<br><br>The launcher keeps what it makes on this computer: the game files in the games folder you choose, and its settings, your saves and the logs of each run in its own user folder.<br><br><b>Use only game files from a copy of the game that you legally own.</b>"};
const Text notice_accept{"notice_accept", "I legally own the game"};
const Text notice_quit{"notice_quit", "Quit"};
const Text notice_save_failed{"notice_save_failed", "Your answer could not be saved"};
// %1 is a marker in the style of QString::arg. If a translation drops it, arg() has nothing to
// replace and the detail is missing from the message. The closing sentence echoes the labels of
// retry and notice_quit, so the three should agree in each language.
const Text notice_save_failed_body{"notice_save_failed_body",
                 "The launcher could not save that you acknowledged the notice:\n%1\n\nTry again, or quit and check that your user folder is writable."};
const Text retry{"retry", "Try again"};
const Text welcome_heading{"welcome_heading", "Welcome"};
const Text welcome_body{"welcome_body", "Choose your game disc image to get started."};
const Text image_label{"image_label", "Disc image"};
const Text image_placeholder{"image_placeholder", "No disc image selected"};
const Text browse{"browse", "Browse..."};
const Text use_folder{"use_folder", "Use an already extracted folder"};
// Ends in a colon because the folder follows it as a separate value; the wording has no marker for
// it.
const Text destination_label{"destination_label", "A disc image's files are copied to:"};
// On a button, the trailing dots mark a command that asks for more before it acts. In
// checking_image and the messages after it they mean work in progress instead.
const Text change_folder{"change_folder", "Change folder..."};
const Text image_dialog_title{"image_dialog_title", "Choose a Song of Veyl disc image"};
// A Qt file-dialog filter: ;; separates the entries and the brackets hold the patterns. Patterns
// can be matched case-sensitively, so both cases are listed and GAME.CUE is found through *.CUE. A
// translation may change the words before the brackets, but not the patterns or the separator.
const Text image_filter{"image_filter", "Disc images (*.iso *.bin *.cue *.ISO *.BIN *.CUE);;All files (*)"};
const Text folder_dialog_title{"folder_dialog_title", "Choose the folder containing the extracted game"};
const Text games_root_dialog_title{"games_root_dialog_title", "Choose the folder disc images are copied to"};
const Text checking_image{"checking_image", "Checking disc image..."};
const Text extracting{"extracting", "Extracting game files..."};
const Text verifying{"verifying", "Verifying files..."};
const Text checking_folder{"checking_folder", "Checking all game files..."};
const Text checking_installed{"checking_installed", "Checking your game files..."};
const Text recognized_edition{"recognized_edition", "Recognized: %1"};
// Markers are numbered, so a translation may reverse them: "%2: %1" still receives the amount done
// as %1 and the total as %2.
const Text progress_bytes{"progress_bytes", "%1 of %2"};
const Text cancel{"cancel", "Cancel"};
const Text ready_heading{"ready_heading", "Ready to play"};
const Text installed_edition{"installed_edition", "%1 installed"};
const Text play{"play", "Play"};
const Text playing{"playing", "Playing..."};
const Text settings{"settings", "Settings"};
const Text game_files{"game_files", "Game files"};
const Text save_folder_label{"save_folder_label", "Save folder"};
const Text save_folder_note{"save_folder_note", "The game loads and saves here."};
const Text open_folder{"open_folder", "Open folder"};
const Text import_card{"import_card", "Import memory card..."};
// slot0 and slot1 are folder names on disk, not words, so they stay the same in each language.
const Text save_dialog_title{"save_dialog_title",
                 "Choose your save folder (the folder containing slot0 and slot1)"};
const Text card_dialog_title{"card_dialog_title", "Choose an emulator memory card"};
// Same syntax as image_filter, again with the patterns in both cases.
const Text card_filter{"card_filter", "Memory cards (*.mcr *.mcd *.MCR *.MCD);;All files (*)"};
const Text unsupported_title{"unsupported_title", "Unsupported game version"};
// The two release codes also appear in about_body, and not_game_folder_body has them as file
// names: SLUS-04729 becomes SLUS_047.29 and SLPS-03958 becomes SLPS_039.58. A change in the
// supported releases has to reach all three texts and their translations.
const Text unsupported_body{"unsupported_body",
                 "The selected game data does not match a supported Song of Veyl release.\nSupported releases: NTSC-U (SLUS-04729) and NTSC-J (SLPS-03958).\nPAL versions and modified disc images are not supported.\n\nChoose another game source."};
const Text choose_another{"choose_another", "Choose another source"};
const Text back{"back", "Back"};
const Text details{"details", "Details"};
const Text missing_track_title{"missing_track_title", "A disc file is missing"};
// A CUE sheet is a small text file that names the BIN holding the data. Choosing the CUE works
// only if that name can be resolved, hence the advice to keep both in one folder.
const Text missing_track_body{"missing_track_body",
                 "The CUE file refers to a BIN file that is not there. Keep the CUE and BIN files together in the same folder, then choose the CUE again."};
const Text unreadable_title{"unreadable_title", "The file could not be read"};
const Text unreadable_body{"unreadable_body",
                 "The selected file could not be read completely. Check that it is still available and try again."};
const Text malformed_title{"malformed_title", "This is not a usable disc image"};
const Text malformed_body{"malformed_body",
                 "The selected file is not a disc image in a form this launcher understands."};
const Text layout_title{"layout_title", "Unsupported disc layout"};
const Text layout_body{"layout_body",
                 "This disc image uses a track layout that is not supported. Use the original single-track BIN and CUE files."};
const Text runtime_title{"runtime_title", "This edition can't be played yet"};
// Here and in region_body, %1 opens the sentence without an article, so the value has to read as a
// name by itself. play_edition puts "the" before its value instead.
const Text runtime_body{"runtime_body",
                 "%1 was verified, but this build does not include a game runtime for it yet."};
const Text region_title{"region_title", "This edition can't be verified yet"};
const Text region_body{"region_body",
                 "%1 was recognized, but there is no trusted file list for it yet, so its files cannot be verified."};
const Text space_title{"space_title", "Not enough free space"};
// %1 is an amount with its unit and %2 is the folder. The folder has a line to itself, so a long
// path does not split the sentence.
const Text space_body{"space_body",
                 "Extracting the game needs about %1 of free space in:\n%2\n\nFree some space or choose another folder."};
const Text destination_title{"destination_title", "The game files folder can't be used"};
const Text destination_body{"destination_body",
                 "The launcher could not write to the game files folder:\n%1\n\nChoose another folder or try again."};
const Text extraction_title{"extraction_title", "The game files could not be prepared"};
// The second sentence is a promise to the player. It holds only as long as a failed set-up leaves
// the earlier files untouched, so a change to the order of extraction, verification and
// replacement has to respect it.
const Text extraction_body{"extraction_body",
                 "Extracting or verifying the game files failed. Your previous game files, if any, are unchanged."};
const Text source_changed_title{"source_changed_title", "The disc image changed"};
const Text source_changed_body{"source_changed_body",
                 "The disc image changed while it was being used. Try again once nothing else is using it."};
const Text not_game_folder_title{"not_game_folder_title", "This folder doesn't contain the game"};
// Names the executables of both editions, since this check comes before the edition is known. The
// file and folder names are literal and not for translation.
const Text not_game_folder_body{"not_game_folder_body",
                 "Choose the folder that contains SLUS_047.29 or SLPS_039.58 and the game's BIN folder."};
const Text layout_names_title{"layout_names_title", "These game files can't be used in place"};
// ;1 is the version suffix that ISO 9660 adds to file names, as in GAME.BIN;1. Some tools keep it
// when they extract a disc, and the name then no longer equals the one the game opens, although
// the contents match.
const Text layout_names_body{"layout_names_body",
                 "The files match the supported game, but their names differ from the exact names the game opens (for example lower case or a \";1\" suffix). Use the disc image instead, or a folder with the original upper-case names."};
const Text unsafe_title{"unsafe_title", "This folder contains links"};
const Text unsafe_body{"unsafe_body",
                 "The folder contains links that point outside it, so it cannot be verified."};
const Text folder_missing_title{"folder_missing_title", "Your game files are not available"};
// %1 stands in the middle of the sentence with a \n on either side, as in folder_changed_body and
// save_missing_body. A translation needs both line breaks to keep the path on its own line.
const Text folder_missing_body{"folder_missing_body",
                 "The game files at\n%1\ncould not be found. If they are on a removable drive, connect it and try again, or choose another source."};
const Text folder_changed_title{"folder_changed_title", "Your game files have changed"};
const Text folder_changed_body{"folder_changed_body",
                 "The game files at\n%1\nno longer match the supported game. Choose the source again to repair them."};
const Text changed_during_title{"changed_during_title", "Files changed during the check"};
const Text changed_during_body{"changed_during_body",
                 "A file changed while it was being checked. Try again once nothing else is using the folder."};
const Text save_slot_title{"save_slot_title", "Choose the save folder itself"};
// %1 is the parent of the chosen folder: picking saves/slot0 offers saves. The text is a question,
// so it needs answers beside it and not just a button to close it.
const Text save_slot_body{"save_slot_body", "You selected a slot folder. Use its parent folder instead?\n%1"};
const Text save_problem_title{"save_problem_title", "This save folder can't be used"};
// "It" refers to the folder named in save_problem_title, and so do the next two texts. A
// translation with grammatical gender has to match the title's noun.
const Text save_other_region{"save_other_region",
                 "It contains saves from another edition of the game. Keep NTSC-U and NTSC-J saves in separate folders."};
const Text save_not_writable{"save_not_writable", "It is read-only, so the game could not save there."};
// There is no full stop after %1, so the reason is shown with whatever ending it brings.
// save_not_writable, by contrast, is a complete sentence.
const Text save_game_cannot_read{"save_game_cannot_read", "The game could not read it: %1"};
const Text save_missing_title{"save_missing_title", "Your save folder is not available"};
const Text save_missing_body{"save_missing_body",
                 "The save folder\n%1\ncould not be found. Connect the drive and try again, or choose another folder."};
const Text save_kept{"save_kept", "Your previous save folder is still selected."};
const Text choose_folder{"choose_folder", "Choose folder..."};
const Text card_import_title{"card_import_title", "Import memory card"};
// Tells the player that the card file stays unchanged, so the import may read that file but not
// write to it.
const Text card_import_intro{"card_import_intro",
                 "Choose the saves to copy into your save folder. The memory card file is not changed."};
const Text card_column_name{"card_column_name", "Save"};
const Text card_column_edition{"card_column_edition", "Edition"};
const Text card_column_status{"card_column_status", "Status"};
const Text card_slot_label{"card_slot_label", "Copy into:"};
const Text card_slot_name{"card_slot_name", "Memory card %1"};
const Text card_status_ready{"card_status_ready", "Ready to import"};
const Text card_status_identical{"card_status_identical", "Already in your save folder"};
const Text card_status_conflict{"card_status_conflict", "Different save with the same name"};
// Promises a backup. The replacing code has to make that copy before it overwrites the save, or
// this label is no longer true.
const Text card_replace{"card_replace", "Replace the existing save (it will be backed up)"};
const Text card_status_corrupt{"card_status_corrupt", "Damaged"};
const Text card_status_other_region{"card_status_other_region", "Other edition"};
const Text card_import_button{"card_import_button", "Import"};
const Text card_no_saves{"card_no_saves", "This memory card has no Song of Veyl saves."};
const Text card_unsupported_title{"card_unsupported_title", "This memory card can't be read"};
// %1 is the number of saves and %2 the folder. A Text has one form per language and no plural
// rules, so the wording has to fit 1 and 5 alike; the English does it with "save(s)".
const Text card_imported{"card_imported", "Imported %1 save(s) into:\n%2"};
const Text card_nothing{"card_nothing", "Nothing was imported. Your existing saves were kept."};
const Text card_failed_title{"card_failed_title", "The saves could not be imported"};
const Text launch_failed_title{"launch_failed_title", "The game could not start"};
// %1 is the whole first paragraph, so the reason has to be a full sentence with its own full stop.
// %2 is where the log was written.
const Text launch_failed_body{"launch_failed_body", "%1\n\nDetails were written to:\n%2"};
const Text game_crashed_title{"game_crashed_title", "The game stopped unexpectedly"};
// Unlike launch_failed_body, the sentence is fixed and %1 is just the exit code: 3 gives "The game
// exited with an error (code 3)."
const Text game_crashed_body{"game_crashed_body",
                 "The game exited with an error (code %1).\n\nDetails were written to:\n%2"};
const Text graphics_unavailable_title{"graphics_unavailable_title", "The game could not start its graphics"};
// The three bodies name the graphics interface of their platform: Direct3D 12, Metal or Vulkan.
// The Mac text gives no advice on drivers. In each of them %1 is the log's location, whereas in
// game_crashed_body that is %2.
const Text graphics_unavailable_body_windows{"graphics_unavailable_body_windows",
                 "It needs a graphics card and driver that support Direct3D 12. Updating your graphics driver usually fixes this.\n\nDetails were written to:\n%1"};
const Text graphics_unavailable_body_mac{"graphics_unavailable_body_mac",
                 "It needs Metal, which every Apple Silicon Mac has.\n\nDetails were written to:\n%1"};
const Text graphics_unavailable_body_linux{"graphics_unavailable_body_linux",
                 "It needs a graphics card and driver that support Vulkan. Updating your graphics driver usually fixes this.\n\nDetails were written to:\n%1"};
// This and save_locked are complete sentences with a full stop, so they can stand alone or fill %1
// of launch_failed_body, which adds no punctuation of its own.
const Text runtime_missing{"runtime_missing", "The game program was not found next to the launcher."};
const Text save_locked{"save_locked", "Another copy of the game is already using this save folder."};
const Text busy_title{"busy_title", "The game is running"};
const Text busy_body{"busy_body", "Close the game before changing game data or saves."};
const Text report_this_bug{"report_this_bug", "Report this bug"};
const Text report_a_bug{"report_a_bug", "Report a bug"};
const Text show_report{"show_report", "Show report"};
const Text bug_report_saved_title{"bug_report_saved_title", "Bug report saved"};
// Ends right after the path with no line break, because the texts that can follow begin with one.
const Text bug_report_saved_body{"bug_report_saved_body", "Everything needed to look into it is in:\n%1"};
// The leading \n\n sets this off as a new paragraph after bug_report_saved_body. A translation
// that loses it would run straight on from the path.
const Text bug_report_issue{"bug_report_issue",
                 "\n\nYour browser is opening a new issue on GitHub. Drag the zip into it and say what you were doing when it happened. Nothing is sent until you submit the issue."};
// The unit is part of the wording, so %1 is a bare number: 31 gives "The zip is 31 MB". The limit
// of 25 is written out here, so the size test that selects this text has to use the same figure.
const Text bug_report_too_big{"bug_report_too_big",
                 "\n\nThe zip is %1 MB, over GitHub's 25 MB limit for attachments. Share it another way, like a file sharing link, and put the link in the issue."};
const Text bug_report_failed_title{"bug_report_failed_title", "The bug report could not be saved"};
const Text bug_report_failed_body{"bug_report_failed_body", "This file could not be written:\n%1"};
const Text nothing_to_report_title{"nothing_to_report_title", "There's nothing to report yet"};
const Text nothing_to_report_body{"nothing_to_report_body",
                 "A bug report is made from a game run. Play the game, and if something goes wrong, come back here."};
const Text report_while_running{"report_while_running", "Close the game first, so its logs are complete."};
const Text settings_title{"settings_title", "Launcher settings"};
const Text theme_label{"theme_label", "Appearance"};
// Has the same English as language_system but a key of its own. Lookup goes by key, so a language
// may word the two differently, for instance to agree with the label beside them.
const Text theme_system{"theme_system", "Match system"};
const Text theme_light{"theme_light", "Light"};
const Text theme_dark{"theme_dark", "Dark"};
// This label names the mode that a press leads to, not the one in force: while the window is light
// it reads "Dark mode".
const Text toggle_to_dark{"toggle_to_dark", "Dark mode"};
const Text toggle_to_light{"toggle_to_light", "Light mode"};
const Text check_updates_on_startup{"check_updates_on_startup", "Check for updates when the launcher opens"};
const Text record_sessions{"record_sessions", "Record play sessions for bug reports"};
// Both figures are plain words that no code fills in, so a change to the recording rate or the
// limit needs new text here and in the translations. At 16 MB an hour, 50 MB holds about three
// hours of play (50 / 16 = 3.1).
const Text record_sessions_note{"record_sessions_note",
                 "Lets a bug be replayed exactly as it happened. It takes about 16 MB an hour of play, and no more than 50 MB is kept."};
const Text game_discs_label{"game_discs_label", "Game discs (at least one is required)"};
const Text game_discs_note{"game_discs_note",
                 "Set up the North American version, the Japanese version, or both, then choose which one you want to play."};
// The article is in the wording, so the value comes without one: "Japanese version" gives "Play
// the Japanese version". set_up_edition_body and wrong_edition_body take their values in the same
// form.
const Text play_edition{"play_edition", "Play the %1"};
const Text set_up{"set_up", "Set up..."};
const Text set_up_again{"set_up_again", "Set up again..."};
const Text show_files{"show_files", "Show files"};
const Text not_set_up{"not_set_up", "Not set up yet."};
const Text files_at{"files_at", "Files: %1"};
const Text folder_at{"folder_at", "Folder: %1"};
const Text games_folder_label{"games_folder_label", "Game files folder"};
const Text verify_selected{"verify_selected", "Verify the selected game's files"};
const Text remaster_optional_label{"remaster_optional_label", "Song of Veyl Remaster (optional)"};
const Text set_up_edition_body{"set_up_edition_body", "Choose the disc image or extracted folder of the %1."};
const Text wrong_edition_title{"wrong_edition_title", "That's the other version"};
// Each marker occurs twice, and arg() replaces every occurrence, so one value for each is enough.
// With "Japanese version" as %1 and "North American version" as %2 it ends: "Choose the North
// American version's disc, or go back and set the Japanese version up in its own row."
const Text wrong_edition_body{"wrong_edition_body",
                 "That's the %1, and this is setting up the %2. Choose the %2's disc, or go back and set the %1 up in its own row."};
const Text remaster_in_use{"remaster_in_use", "With the Remaster's art, music and text"};
// "Game files" quotes the label in game_files, so the two have to be translated alike or the
// player will look for a name that isn't there.
const Text remaster_hint{"remaster_hint", "Own the Song of Veyl Remaster? Link it in Game files."};
const Text use_remaster{"use_remaster", "Use the Remaster's art, music and text"};
// Linking the Remaster in the launcher only makes its content available; the last sentence sends
// the player to the game's own menu to turn it on. F1 is a key name and stays as it is.
const Text remaster_note{"remaster_note",
                 "If you own the Remaster, the game can use its repainted backgrounds and pictures, its soundtracks and its text in eight languages, read from where it's installed. Turn them on in the game's menu (F1)."};
const Text remaster_found{"remaster_found", "Found in %1"};
const Text remaster_chosen{"remaster_chosen", "Using %1"};
const Text remaster_not_found{"remaster_not_found",
                 "Not found in Steam. If it's installed somewhere else, choose its folder."};
// windata/hdmap is the path that identifies the folder, so it is literal in each language and has
// to agree with the check that leads to this message.
const Text remaster_not_it{"remaster_not_it",
                 "%1 doesn't look like the Remaster's folder: it should have windata/hdmap in it."};
const Text choose_remaster{"choose_remaster", "Choose folder..."};
const Text find_remaster{"find_remaster", "Look in Steam"};
const Text remaster_dialog_title{"remaster_dialog_title", "Choose the Song of Veyl Remaster's folder"};
const Text mods{"mods", "Mods"};
const Text mods_title{"mods_title", "Mods"};
// States the rule behind mod_overridden and mod_overrides: later in the list wins. If A stands
// above B and both set the same switch, B's value counts, so A gets the first of those texts and B
// the second.
const Text mods_note{"mods_note",
                 "Mods load when the game starts. When two mods set the same thing, the one lower in the list wins."};
const Text mods_empty{"mods_empty", "No mods yet. Add a mod's folder here, or copy it into the mods folder."};
const Text mod_add{"mod_add", "Add mod..."};
const Text mod_remove{"mod_remove", "Remove"};
const Text mod_up{"mod_up", "Move up"};
const Text mod_down{"mod_down", "Move down"};
const Text mod_open_folder{"mod_open_folder", "Open mods folder"};
// mod.json is the literal name of the file that marks a mod's folder, so it is not translated.
const Text mod_dialog_title{"mod_dialog_title", "Choose a mod's folder, the one with its mod.json"};
const Text mod_by{"mod_by", "by %1"};
const Text mod_example{"mod_example",
                 "It comes with sov-native as an example, so you can turn it on and off but not remove it."};
// The full stop is in the wording, so %1 is a fragment without one. mod_unmet, mod_warning,
// mod_add_failed and mod_remove_failed work the same way, while mod_save_failed ends at its marker
// and shows the message as it comes.
const Text mod_refused{"mod_refused", "The game won't load it: %1."};
const Text mod_changes_gameplay{"mod_changes_gameplay",
                 "It changes how the game plays, so it keeps its own saves."};
const Text mod_sets_switches{"mod_sets_switches", "It sets: %1."};
// %1 follows "its", so it is a name or a list of names without an article. In mod_overrides the
// same kind of value follows the verb directly.
const Text mod_overridden{"mod_overridden", "A mod lower in the list overrides its %1."};
const Text mod_overrides{"mod_overrides", "It overrides %1, higher in the list."};
const Text mod_in_game_toggle{"mod_in_game_toggle",
                 "While it's on, you can also turn it off and on in the game's menu (F1), under Mods."};
const Text mod_row_clash{"mod_row_clash", "(can't be on with another mod)"};
const Text mod_row_unmet{"mod_row_unmet", "(won't run)"};
const Text mod_row_off_in_game{"mod_row_off_in_game", "(off in the game's menu)"};
// The mod is still on in the launcher's list but off in the game, which is why the text sends the
// player to the game's menu and not to the list.
const Text mod_off_in_game{"mod_off_in_game",
                 "It's turned off in the game's menu (F1), under Mods, so it does nothing for now. Turn it back on there."};
// "Play waits" refers to the button labelled by play: a clash holds the start back until one of
// the mods is off. mod_unmet describes a mod that won't run and says nothing of Play waiting.
const Text mod_clashes{"mod_clashes",
                 "It can't be on with %1. Turn one of them off; Play waits until you do."};
const Text mod_unmet{"mod_unmet", "It won't run: %1."};
const Text mod_warning{"mod_warning", "Note: %1."};
const Text mods_clash_title{"mods_clash_title", "Some mods can't be on together"};
// %1 takes the clashing pairs, each worded with mods_clash_pair, such as "A and B". The last line
// quotes the labels in mods and play, so their translations have to agree with it.
const Text mods_clash_body{"mods_clash_body",
                 "%1\n\nTurn one of each pair off in Mods, then press Play again."};
const Text mods_clash_pair{"mods_clash_pair", "%1 and %2"};
const Text mod_remove_title{"mod_remove_title", "Remove %1?"};
const Text mod_remove_body{"mod_remove_body", "This deletes its folder from the mods folder."};
const Text mod_replace_title{"mod_replace_title", "Replace %1?"};
// Sameness is decided by the mod's id, not by its name or folder, so a mod with a different title
// can still lead to this question.
const Text mod_replace_body{"mod_replace_body",
                 "A mod with the same id is already installed. Replace it with the one you chose?"};
const Text mod_add_failed{"mod_add_failed", "That mod couldn't be added: %1."};
const Text mod_remove_failed{"mod_remove_failed", "That mod couldn't be removed: %1."};
const Text mod_save_failed{"mod_save_failed", "Which mods are on couldn't be saved: %1"};
// %1 is why the read failed and %2 the name the old list now has. As the old list was set aside,
// the new one starts empty and can be saved without destroying anything.
const Text mod_list_kept{"mod_list_kept",
                 "The list of mods that are on couldn't be read (%1), so it was kept as %2 and the list here starts empty. Turn on the mods you want again."};
// Here the unreadable list is still in its place, so saving is held back; writing the list on
// screen would replace choices that may yet be recovered.
const Text mod_list_unreadable{"mod_list_unreadable",
                 "The list of mods that are on couldn't be read (%1). Nothing is saved here until it can be read, so it isn't written over."};
// The list was readable at first and failed on a later read. Saving stops from then on, and
// opening Mods anew is the way to try the read again.
const Text mod_list_unreadable_later{"mod_list_unreadable_later",
                 "The list of mods that are on couldn't be read again (%1). Nothing more is saved here, so it isn't written over. Close Mods and open it again."};
const Text mod_seed{"mod_seed", "Seed:"};
const Text mod_seed_placeholder{"mod_seed_placeholder", "A new one for each new game"};
// Three rules for the seed field: a filled field applies to the next new game, an empty one means
// a fresh seed for each, and a started game keeps the seed stored in its saves whatever is typed
// here.
const Text mod_seed_help{"mod_seed_help",
                 "A mod that's on uses a seed. A new game starts with this one, or a new one if it's empty, so you can play a seed someone gave you. A game keeps its seed in its saves, so changing it here doesn't change a game you've started. The game's menu (F1) shows the seed you're playing, under Mods."};
// 4294967295 is 2^32 - 1, the largest unsigned 32-bit value. The check on the field has to use the
// same bounds: 0 and 4294967295 pass, while 4294967296 and -1 do not.
const Text mod_seed_invalid{"mod_seed_invalid", "A seed is a whole number from 0 to 4294967295."};
// Explains that the folder matters when files are copied from a disc image. Changing the setting
// must therefore leave existing games where they are, and an extracted folder is not copied at
// all.
const Text games_root_note{"games_root_note",
                 "Setting up from a disc image copies its files into this folder. Changing it doesn't move a game that's already set up, and an extracted folder is used where it is."};
const Text verified_ok{"verified_ok", "All game files match the supported game."};
const Text close{"close", "Close"};
const Text help{"help", "Help"};
const Text show_notice{"show_notice", "Ownership notice"};
const Text check_for_updates{"check_for_updates", "Check for updates"};
const Text open_logs{"open_logs", "Open logs folder"};
const Text about{"about", "About"};
// Rich text like notice_body, so %1 is inserted into markup: a version containing < or & would
// have to be escaped first.
const Text about_body{"about_body",
                 "<b>Song of Veyl Native</b> launcher<br>Version %1<br><br>This application includes no game content. Supported editions: NTSC-U (SLUS-04729) and NTSC-J (SLPS-03958)."};
const Text settings_save_failed{"settings_save_failed", "Your settings could not be saved"};
// Worded in the past tense, so it belongs after the defaults have been put in place, not before.
const Text settings_corrupt{"settings_corrupt", "Your launcher settings could not be read and were reset"};
const Text data_files_damaged{"data_files_damaged",
                 "The launcher's data files are missing or damaged. Reinstall the launcher."};
const Text data_files_damaged_title{"data_files_damaged_title", "The launcher's own data is damaged"};
const Text language_label{"language_label", "Language"};
const Text language_system{"language_system", "Match system"};
const Text update_available_title{"update_available_title", "A new version is available"};
// %1 is the new version and %2 the one in use, in the same order as in update_install_body, so the
// same two values fit whichever body is chosen. Swapping them would offer the player the version
// they already have.
const Text update_available_body{"update_available_body",
                 "Song of Veyl Native %1 is available. You have %2.\nOpen the download page?"};
const Text update_now{"update_now", "Open download page"};
const Text not_now{"not_now", "Not now"};
const Text release_notes{"release_notes", "Release notes"};
const Text up_to_date{"up_to_date", "You have the latest version (%1)."};
const Text could_not_check{"could_not_check", "Could not check for updates: %1"};
// Tells a build without update checks apart from a check that failed, which has could_not_check
// and a reason.
const Text updates_not_configured{"updates_not_configured",
                 "Update checks are not configured in this build."};
const Text no_update_title{"no_update_title", "Check for updates"};
const Text update_banner{"update_banner", "Version %1 is available."};
const Text update_install_body{"update_install_body",
                 "Song of Veyl Native %1 is available. You have %2.\nDownload and install it now?"};
const Text install_update{"install_update", "Download and install"};
const Text update_downloading{"update_downloading", "Downloading Song of Veyl Native %1..."};
const Text update_installing{"update_installing", "Installing Song of Veyl Native %1..."};
const Text update_close_game{"update_close_game", "Close the game before installing the update."};
const Text update_installed_title{"update_installed_title", "Update installed"};
// The update is already in place when this is asked, so declining only puts off the restart; it
// doesn't undo the installation.
const Text update_installed_body{"update_installed_body",
                 "Song of Veyl Native %1 is installed. Restart the launcher now to use it?"};
const Text restart_now{"restart_now", "Restart now"};
const Text later{"later", "Later"};
const Text update_failed_title{"update_failed_title", "Update not installed"};
// The reason is followed by a blank line and not by a full stop, so it ends as it was given. The
// last sentence leaves the player the download page as another way.
const Text update_failed_body{"update_failed_body",
                 "The update couldn't be installed: %1\n\nYou can still get it from the download page."};
// Here the installation succeeded and only the restart failed, so it must not be mixed with
// update_failed_body, which says that nothing was installed.
const Text update_restart_failed{"update_restart_failed",
                 "The update is installed, but the launcher couldn't start it. Open the launcher again to use version %1."};
const Text whats_new{"whats_new", "What's new"};
const Text whats_new_current{"whats_new_current", "You have version %1."};
// For the first look after an update, where whats_new_current simply names the version. Both take
// that version as %1.
const Text whats_new_updated{"whats_new_updated", "You're on version %1 now. Here's what changed."};
const Text whats_new_loading{"whats_new_loading", "Getting the release notes from GitHub..."};
const Text whats_new_failed{"whats_new_failed", "I couldn't get the release notes right now: %1"};
const Text whats_new_none{"whats_new_none", "There are no release notes to show yet."};
const Text whats_new_not_configured{"whats_new_not_configured",
                 "This build doesn't look up releases, so there are no notes to show here."};
// A lower-case fragment without a full stop, like whats_new_newer: it is meant to stand beside
// something else, so a translation should not turn it into a sentence.
const Text whats_new_this_version{"whats_new_this_version", "the version you have"};
const Text whats_new_newer{"whats_new_newer", "newer than yours"};
// The last entry in all(). A text added below it goes to the end of the catalogue and also needs
// its extern line in the header, or other files cannot use it.
const Text whats_new_all_releases{"whats_new_all_releases", "All releases on GitHub"};

}  // namespace sov::launcher::ui_text
