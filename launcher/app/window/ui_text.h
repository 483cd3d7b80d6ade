/*
 * Ties each wording to a key and turns it into a QString on demand. A Text registers its own
 * address when constructed, and all() hands out that register in construction order. set_language
 * picks a code and loads its translation into one table shared by the program; converting a Text
 * then looks its key up there and falls back to the English literal. Strings made earlier keep
 * their old wording, so set_language has to run before the windows fetch their texts, and
 * detail::set_translation_folder before set_language. Until then the language is English.
 */
#pragma once
// The launcher's UI text catalogue: every wording the windows show, by key, in English and in the
// seven shipped translations. Texts are turned into strings in the language made current when the
// main window was built; anything a translation lacks shows in English.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace sov::launcher::ui_text {

// Holds two pointers and no translated string. The wording is looked up anew at each conversion,
// so a reference to a Text follows a later set_language, while a QString made from it does not.
class Text {
public:
    /// Both strings must live for the whole run; registers the text in the catalogue.
    Text(const char* key, const char* english);
    // A copy would carry the key without being in the register. With copying deleted, "auto label
    // = play;" does not compile, so callers have to name QString as the type to get the wording.
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    /// The text in the current language, else the English text.
    operator QString() const;
    // Matched by content, not by address, against the member names of a translation's JSON, so it
    // has to be spelled exactly as it is there.
    const char* key() const { return key_; }
    // Bypasses the translation table, so it gives the English wording whatever language is
    // current.
    const char* english() const { return english_; }

private:
    // Neither pointer is owned or freed here. The catalogue passes string literals, which last for
    // the whole run.
    const char* key_;
    const char* english_;
};

// The code is what set_language accepts and what language() returns, so a stored choice should
// keep this spelling, including the capitals in "zh_CN". The name is plain data and is not looked
// up in a translation.
struct Language {
    const char* code;
    const char* name;  ///< in the language itself, for the language chooser
};

/// Every text in catalogue order.
const std::vector<const Text*>& all();
/// The eight selectable languages, English first.
const std::vector<Language>& languages();
/// The language code for locale names, most preferred first; "en" when none is offered.
QString language_for(const QStringList& preferred);
/// The language code for the system's user-interface languages.
QString system_language();
/// Makes `code` current (the system's language when empty, English when unknown) and loads it.
void set_language(const QString& code);
/// The code in force.
QString language();
/// The members of one translation resource as (key, text) pairs; empty when it can't be read.
QList<QPair<QString, QString>> translation(const QString& code);

namespace detail {
/// Where translation files are read from: the resource bundle, or a folder tests give.
void set_translation_folder(const QString& folder);
}  // namespace detail

// The catalogue, in its order; each object is named like its key.
extern const Text window_title;
// A const object at namespace scope is private to its source file unless it is first declared
// extern, so each catalogue entry needs its line here. The order of these lines has no effect on
// all(), which follows the order of definition.
extern const Text notice_title;
extern const Text notice_body;
extern const Text notice_accept;
extern const Text notice_quit;
extern const Text notice_save_failed;
extern const Text notice_save_failed_body;
extern const Text retry;
// From here to games_root_dialog_title the texts serve the choice of a game source: a disc image,
// whose files are copied, or an already extracted folder.
extern const Text welcome_heading;
extern const Text welcome_body;
extern const Text image_label;
extern const Text image_placeholder;
extern const Text browse;
extern const Text use_folder;
extern const Text destination_label;
extern const Text change_folder;
extern const Text image_dialog_title;
extern const Text image_filter;
extern const Text folder_dialog_title;
extern const Text games_root_dialog_title;
// The five messages up to checking_installed name work in progress and take no values;
// progress_bytes carries the amounts.
extern const Text checking_image;
extern const Text extracting;
extern const Text verifying;
extern const Text checking_folder;
extern const Text checking_installed;
extern const Text recognized_edition;
extern const Text progress_bytes;
extern const Text cancel;
extern const Text ready_heading;
extern const Text installed_edition;
extern const Text play;
extern const Text playing;
extern const Text settings;
extern const Text game_files;
extern const Text save_folder_label;
extern const Text save_folder_note;
extern const Text open_folder;
extern const Text import_card;
extern const Text save_dialog_title;
extern const Text card_dialog_title;
extern const Text card_filter;
// From here to changed_during_body, texts come as a _title and a _body for one problem that stops
// a set-up or a check. The exceptions are choose_another, back and details, which are short
// labels.
extern const Text unsupported_title;
extern const Text unsupported_body;
extern const Text choose_another;
extern const Text back;
extern const Text details;
extern const Text missing_track_title;
extern const Text missing_track_body;
extern const Text unreadable_title;
extern const Text unreadable_body;
extern const Text malformed_title;
extern const Text malformed_body;
extern const Text layout_title;
extern const Text layout_body;
extern const Text runtime_title;
extern const Text runtime_body;
extern const Text region_title;
extern const Text region_body;
extern const Text space_title;
extern const Text space_body;
extern const Text destination_title;
extern const Text destination_body;
extern const Text extraction_title;
extern const Text extraction_body;
extern const Text source_changed_title;
extern const Text source_changed_body;
extern const Text not_game_folder_title;
extern const Text not_game_folder_body;
extern const Text layout_names_title;
extern const Text layout_names_body;
extern const Text unsafe_title;
extern const Text unsafe_body;
extern const Text folder_missing_title;
extern const Text folder_missing_body;
extern const Text folder_changed_title;
extern const Text folder_changed_body;
extern const Text changed_during_title;
extern const Text changed_during_body;
extern const Text save_slot_title;
extern const Text save_slot_body;
// Has no body of its own name. save_other_region, save_not_writable and save_game_cannot_read each
// say why the folder was turned down, and save_kept tells that the earlier choice still stands.
extern const Text save_problem_title;
extern const Text save_other_region;
extern const Text save_not_writable;
extern const Text save_game_cannot_read;
extern const Text save_missing_title;
extern const Text save_missing_body;
extern const Text save_kept;
extern const Text choose_folder;
extern const Text card_import_title;
extern const Text card_import_intro;
extern const Text card_column_name;
extern const Text card_column_edition;
extern const Text card_column_status;
extern const Text card_slot_label;
extern const Text card_slot_name;
// The card_status_ texts are five states of a save on the card: ready, identical, conflict,
// corrupt and other region. card_replace stands among them but is an option that goes with the
// conflict state.
extern const Text card_status_ready;
extern const Text card_status_identical;
extern const Text card_status_conflict;
extern const Text card_replace;
extern const Text card_status_corrupt;
extern const Text card_status_other_region;
extern const Text card_import_button;
extern const Text card_no_saves;
extern const Text card_unsupported_title;
extern const Text card_imported;
extern const Text card_nothing;
extern const Text card_failed_title;
extern const Text launch_failed_title;
extern const Text launch_failed_body;
extern const Text game_crashed_title;
extern const Text game_crashed_body;
// One title shared by three bodies, one for each platform. The bodies take the same single value,
// so the code that picks one can fill any of them alike.
extern const Text graphics_unavailable_title;
extern const Text graphics_unavailable_body_windows;
extern const Text graphics_unavailable_body_mac;
extern const Text graphics_unavailable_body_linux;
extern const Text runtime_missing;
extern const Text save_locked;
extern const Text busy_title;
extern const Text busy_body;
extern const Text report_this_bug;
extern const Text report_a_bug;
extern const Text show_report;
extern const Text bug_report_saved_title;
// Can be followed by bug_report_issue or bug_report_too_big, which are written as continuations
// and not as messages of their own.
extern const Text bug_report_saved_body;
extern const Text bug_report_issue;
extern const Text bug_report_too_big;
extern const Text bug_report_failed_title;
extern const Text bug_report_failed_body;
extern const Text nothing_to_report_title;
extern const Text nothing_to_report_body;
extern const Text report_while_running;
extern const Text settings_title;
extern const Text theme_label;
extern const Text theme_system;
extern const Text theme_light;
extern const Text theme_dark;
extern const Text toggle_to_dark;
extern const Text toggle_to_light;
extern const Text check_updates_on_startup;
extern const Text record_sessions;
extern const Text record_sessions_note;
extern const Text game_discs_label;
extern const Text game_discs_note;
extern const Text play_edition;
extern const Text set_up;
extern const Text set_up_again;
extern const Text show_files;
extern const Text not_set_up;
extern const Text files_at;
extern const Text folder_at;
extern const Text games_folder_label;
extern const Text verify_selected;
extern const Text remaster_optional_label;
extern const Text set_up_edition_body;
// Used when the source is a supported edition but not the one being set up; a source that matches
// neither edition has unsupported_title instead.
extern const Text wrong_edition_title;
extern const Text wrong_edition_body;
extern const Text remaster_in_use;
extern const Text remaster_hint;
extern const Text use_remaster;
extern const Text remaster_note;
extern const Text remaster_found;
extern const Text remaster_chosen;
extern const Text remaster_not_found;
extern const Text remaster_not_it;
extern const Text choose_remaster;
extern const Text find_remaster;
extern const Text remaster_dialog_title;
extern const Text mods;
extern const Text mods_title;
extern const Text mods_note;
extern const Text mods_empty;
extern const Text mod_add;
extern const Text mod_remove;
extern const Text mod_up;
extern const Text mod_down;
extern const Text mod_open_folder;
extern const Text mod_dialog_title;
extern const Text mod_by;
extern const Text mod_example;
extern const Text mod_refused;
extern const Text mod_changes_gameplay;
extern const Text mod_sets_switches;
extern const Text mod_overridden;
extern const Text mod_overrides;
extern const Text mod_in_game_toggle;
// The three mod_row_ texts are short bracketed tags. Their full explanations are mod_clashes,
// mod_unmet and mod_off_in_game, so a change in meaning touches both forms.
extern const Text mod_row_clash;
extern const Text mod_row_unmet;
extern const Text mod_row_off_in_game;
extern const Text mod_off_in_game;
extern const Text mod_clashes;
extern const Text mod_unmet;
extern const Text mod_warning;
extern const Text mods_clash_title;
extern const Text mods_clash_body;
extern const Text mods_clash_pair;
extern const Text mod_remove_title;
extern const Text mod_remove_body;
extern const Text mod_replace_title;
extern const Text mod_replace_body;
extern const Text mod_add_failed;
extern const Text mod_remove_failed;
extern const Text mod_save_failed;
// The three mod_list_ texts differ in what happened to the unreadable list: set aside under
// another name, left in place when first read, or left in place when read again later.
extern const Text mod_list_kept;
extern const Text mod_list_unreadable;
extern const Text mod_list_unreadable_later;
extern const Text mod_seed;
extern const Text mod_seed_placeholder;
extern const Text mod_seed_help;
extern const Text mod_seed_invalid;
extern const Text games_root_note;
extern const Text verified_ok;
extern const Text close;
extern const Text help;
extern const Text show_notice;
extern const Text check_for_updates;
extern const Text open_logs;
extern const Text about;
extern const Text about_body;
extern const Text settings_save_failed;
extern const Text settings_corrupt;
extern const Text data_files_damaged;
extern const Text data_files_damaged_title;
extern const Text language_label;
extern const Text language_system;
// Two ways to update share these texts. update_available_body goes with update_now and leads to
// the download page; update_install_body goes with install_update and leads on to
// update_downloading, update_installing and update_installed_title.
extern const Text update_available_title;
extern const Text update_available_body;
extern const Text update_now;
extern const Text not_now;
extern const Text release_notes;
extern const Text up_to_date;
extern const Text could_not_check;
extern const Text updates_not_configured;
extern const Text no_update_title;
extern const Text update_banner;
extern const Text update_install_body;
extern const Text install_update;
extern const Text update_downloading;
extern const Text update_installing;
extern const Text update_close_game;
extern const Text update_installed_title;
extern const Text update_installed_body;
extern const Text restart_now;
extern const Text later;
extern const Text update_failed_title;
extern const Text update_failed_body;
extern const Text update_restart_failed;
// The whats_new_ texts cover loading, failure, an empty list and a build that looks up no
// releases, so each way of having no notes has its own wording.
extern const Text whats_new;
extern const Text whats_new_current;
extern const Text whats_new_updated;
extern const Text whats_new_loading;
extern const Text whats_new_failed;
extern const Text whats_new_none;
extern const Text whats_new_not_configured;
extern const Text whats_new_this_version;
extern const Text whats_new_newer;
extern const Text whats_new_all_releases;

}  // namespace sov::launcher::ui_text
