#pragma once
// What the install and verify flows need of the rest of the launcher, each behind the narrowest
// interface: the main window (settings, pages and the wording of problems), the choosers and the
// single background worker.
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "common/launcher_settings.h"
#include "common/progress.h"
#include "common/release_catalog.h"
#include "disc/disc_importer.h"
#include "disc/folder_verifier.h"

namespace sov::launcher {

/// Title, body and details of the Problem page.
struct InstallMessage {
    QString title;
    QString body;
    QString details;
};

/// One problem page with up to two buttons (an empty second label hides the second).
struct InstallProblem {
    InstallMessage message;
    QString primary_label;
    std::function<void()> primary;
    QString secondary_label;
    std::function<void()> secondary;
};

class InstallWindow {
public:
    virtual ~InstallWindow() = default;
    virtual const ReleaseCatalog& catalog() const = 0;
    virtual LauncherSettings& settings() = 0;
    /// Writes launcher.json; false with the reason in `error`.
    virtual bool save_settings(std::string* error) = 0;
    /// Writes launcher.json; on failure the window shows its banner.
    virtual bool save_settings_or_warn() = 0;
    virtual bool game_running() const = 0;
    /// The save folder of the active edition.
    virtual std::filesystem::path save_root() const = 0;

    virtual void show_home() = 0;
    virtual void show_welcome() = 0;
    virtual void show_problem(InstallProblem problem) = 0;
    /// Progress page: a new job's stage line and subject (file or folder name).
    virtual void begin_progress(const QString& stage, const QString& subject) = 0;
    virtual void set_progress_edition(const QString& text) = 0;
    virtual void show_progress() = 0;
    virtual void set_image_path(const QString& path) = 0;
    virtual void set_destination(const QString& folder) = 0;
    /// An empty text hides the banner.
    virtual void set_banner(const QString& text) = 0;
    /// Ready page: the edition and the save folder; the window adds the remastered edition's state.
    virtual void set_ready(const QString& edition, const QString& save_folder) = 0;
    virtual void log_warning(const QString& text) = 0;

    /// The wording of failed identifications, installations and verifications.
    virtual InstallMessage problem_for_image(const DiscImporter::Identification& identification) = 0;
    virtual InstallMessage problem_for_install(const DiscImporter::InstallResult& result, const QString& games_root) = 0;
    virtual InstallMessage problem_for_folder(const FolderVerifier::Result& result, const QString& folder,
                                              bool previously_verified) = 0;
};

class InstallDialogs {
public:
    virtual ~InstallDialogs() = default;
    /// Each gives the chosen path, empty when cancelled.
    virtual QString choose_disc_image(const QString& start_directory) = 0;
    virtual QString choose_game_folder() = 0;
    virtual QString choose_games_root(const QString& current) = 0;
};

/// The window's single background worker.
class InstallBackground {
public:
    virtual ~InstallBackground() = default;
    virtual bool running() const = 0;
    /// Runs `work` on the worker, then `done` once on the GUI thread; false when a job already runs.
    virtual bool run(std::function<void(const Progress&)> work, std::function<void()> done) = 0;
};

}  // namespace sov::launcher
