#pragma once
// The launcher's settings: interface language, colour scheme, the update check at start and the
// recording of play sessions. Every change is reported at once; there is only Close.
#include <QDialog>
#include <QString>

#include "common/launcher_settings.h"

class QComboBox;

namespace sov::launcher {

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int dialog_width = 460;

    SettingsDialog(LauncherSettings::Theme theme, bool check_updates, bool record_sessions, QWidget* parent = nullptr);
    /// Selects the language item of `code` (exact match), else "Match system"; emits nothing.
    void set_language(const QString& code);

signals:
    void language_changed(const QString& code);
    void theme_changed(sov::launcher::LauncherSettings::Theme theme);
    void check_updates_changed(bool on);
    void record_sessions_changed(bool on);

protected:
    /// Grows the dialog to the height its wrapped note needs at its width.
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* language_;
};

/// What the settings dialog needs of the main window.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    virtual LauncherSettings& settings() = 0;
    /// Saves the settings, telling the user when that fails.
    virtual void save_settings_or_warn() = 0;
    /// Restyles the running application.
    virtual void apply_theme(LauncherSettings::Theme theme) = 0;
    virtual bool game_running() const = 0;
    /// The language the interface shows now.
    virtual QString shown_language() const = 0;
    /// Asks for the main window to be rebuilt in the stored language.
    virtual void request_rebuild() = 0;
};

/// Runs the dialog over `parent`, storing each change, and asks for a rebuild when the interface
/// language has to change and no game runs.
void open_settings(SettingsHost& host, QWidget* parent);

}  // namespace sov::launcher
