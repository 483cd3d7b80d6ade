#pragma once
// File and folder choosers: the provider interface, the platform's dialogs, and the launcher's
// choosers with their titles, filters and start folders.
#include <QString>

class QWidget;

namespace sov::launcher {

class FileDialogsProvider {
public:
    virtual ~FileDialogsProvider() = default;
    /// The chosen file, empty when cancelled.
    virtual QString choose_file(QWidget* parent, const QString& title, const QString& start, const QString& filter) = 0;
    /// The chosen folder, empty when cancelled.
    virtual QString choose_folder(QWidget* parent, const QString& title, const QString& start) = 0;
};

class NativeFileDialogsProvider final : public FileDialogsProvider {
public:
    QString choose_file(QWidget* parent, const QString& title, const QString& start, const QString& filter) override;
    QString choose_folder(QWidget* parent, const QString& title, const QString& start) override;
};

/// Every chooser of the launcher; titles and filters follow the current language.
class LauncherDialogs {
public:
    explicit LauncherDialogs(FileDialogsProvider& provider) : provider_(provider) {}

    QString choose_disc_image(QWidget* parent, const QString& start_directory);
    QString choose_game_folder(QWidget* parent);
    QString choose_games_root(QWidget* parent, const QString& current);
    QString choose_save_folder(QWidget* parent, const QString& current);
    /// Opens in the home folder when `current` is empty.
    QString choose_remaster_folder(QWidget* parent, const QString& current);
    QString choose_mod_folder(QWidget* parent);
    QString choose_memory_card(QWidget* parent);

private:
    FileDialogsProvider& provider_;
};

}  // namespace sov::launcher
