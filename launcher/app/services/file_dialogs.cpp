// Platform file dialogs and the launcher's choosers.
#include "services/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "window/ui_text.h"

namespace sov::launcher {

// The LauncherDialogs choosers pick a title, a start folder and, for files, a filter, then hand
// them to the injected provider_ and return its answer unchanged. An empty text therefore reaches
// the caller as the sign of a cancelled dialog. NativeFileDialogsProvider answers through Qt's
// static dialog functions, which block until the user has decided.
QString NativeFileDialogsProvider::choose_file(QWidget* parent, const QString& title, const QString& start,
                                               const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString NativeFileDialogsProvider::choose_folder(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

QString LauncherDialogs::choose_disc_image(QWidget* parent, const QString& start_directory) {
    return provider_.choose_file(parent, ui_text::image_dialog_title, start_directory, ui_text::image_filter);
}

QString LauncherDialogs::choose_game_folder(QWidget* parent) {
    return provider_.choose_folder(parent, ui_text::folder_dialog_title, QDir::homePath());
}

QString LauncherDialogs::choose_games_root(QWidget* parent, const QString& current) {
    // An empty current is passed on as it is, unlike in choose_remaster_folder, so the provider
    // settles where the dialog opens.
    return provider_.choose_folder(parent, ui_text::games_root_dialog_title, current);
}

QString LauncherDialogs::choose_save_folder(QWidget* parent, const QString& current) {
    return provider_.choose_folder(parent, ui_text::save_dialog_title, current);
}

QString LauncherDialogs::choose_remaster_folder(QWidget* parent, const QString& current) {
    // Only an empty current is replaced by the home folder; any other text goes through without a
    // check that the folder still exists.
    return provider_.choose_folder(parent, ui_text::remaster_dialog_title, current.isEmpty() ? QDir::homePath() : current);
}

QString LauncherDialogs::choose_mod_folder(QWidget* parent) {
    return provider_.choose_folder(parent, ui_text::mod_dialog_title, QDir::homePath());
}

QString LauncherDialogs::choose_memory_card(QWidget* parent) {
    return provider_.choose_file(parent, ui_text::card_dialog_title, QDir::homePath(), ui_text::card_filter);
}

}  // namespace sov::launcher
