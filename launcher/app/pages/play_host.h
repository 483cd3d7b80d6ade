#pragma once
// What the play flow needs of the rest of the launcher, each behind the narrowest interface: the
// main window (pages, the active edition and its folders), the game process, the background task,
// the desktop, the mods library and the save-folder checks. The window wires the real services in;
// tests put fakes in their place.
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "saves/save_folder.h"

namespace sov::launcher {

/// The edition the Play button starts.
struct PlayEdition {
    std::string id;      ///< catalogue id, e.g. "us"
    std::string serial;  ///< catalogue serial, e.g. "SLUS-04729"
    std::filesystem::path data_path;          ///< the active installation's data folder
    std::filesystem::path executable;         ///< the game program for the edition's runtime; empty when missing
    std::filesystem::path default_save_root;  ///< the save folder the launcher picks for this edition
};

/// The launcher's own folders and files that a run and its bug report use.
struct PlayLocations {
    std::filesystem::path data_directory;
    std::filesystem::path logs_directory;
    std::filesystem::path bug_reports_directory;
    std::filesystem::path launcher_log_file;
    std::filesystem::path settings_file;
    std::filesystem::path sessions_directory;
    std::filesystem::path mods_directory;
    std::filesystem::path bundled_mods_directory;
};

/// One problem page: title, body and up to two buttons (an empty second label hides the second).
struct PlayProblem {
    QString title;
    QString body;
    QString primary_label;
    std::function<void()> primary;
    QString secondary_label;
    std::function<void()> secondary;
};

/// How a run ended, as the game process classifies it.
enum class PlayEnding { Quit = 0, Error = 1, GraphicsUnavailable = 2 };

/// The main window as the play flow sees it.
class PlayWindow {
public:
    virtual ~PlayWindow() = default;
    /// The active edition with its installation, or nothing when none is set up.
    virtual std::optional<PlayEdition> active_edition() const = 0;
    /// The save folder in use for the active edition.
    virtual std::filesystem::path save_root() const = 0;
    /// The remastered-edition folder in use; empty when none.
    virtual std::filesystem::path remaster_folder() const = 0;
    virtual bool record_sessions() const = 0;
    /// A catalogue text in the interface language.
    virtual QString text(const char* key, const char* english) const { return QString::fromUtf8(english); }
    virtual void show_problem(PlayProblem problem) = 0;
    virtual void show_home() = 0;
    /// The ready page, current and focused.
    virtual void show_ready() = 0;
    virtual void refresh_ready() = 0;
    virtual void set_playing(bool playing) = 0;
    virtual void hide_window() = 0;
    /// Shows the window normally, raised and active.
    virtual void show_window() = 0;
    virtual void open_mods() = 0;
    virtual void browse_saves() = 0;
    /// Takes a chosen save folder and explains why it can't be used when it can't.
    virtual void use_save_root(const std::filesystem::path& root) = 0;
};

/// The game process: the start contract and whether a run is going on. Its started, failed and
/// exited signals go to `PlayFlow::game_started`, `game_failed` and `game_exited`.
class PlayGame {
public:
    virtual ~PlayGame() = default;
    virtual bool running() const = 0;
    virtual void set_remaster_root(const std::filesystem::path& folder) = 0;
    virtual void set_mods_directory(const std::filesystem::path& folder) = 0;
    virtual void set_bundled_mods_directory(const std::filesystem::path& folder) = 0;
    /// Starts a run; false with a user-facing reason in `error` when refused.
    virtual bool start(const std::filesystem::path& executable, const std::filesystem::path& data_directory,
                       const std::filesystem::path& save_root, const std::filesystem::path& working_directory,
                       const std::filesystem::path& log_file, const std::filesystem::path& session_directory,
                       QString* error) = 0;
    /// The output log of the current or last run.
    virtual std::filesystem::path log_file() const = 0;
};

/// The single background worker of the window.
class PlayBackground {
public:
    virtual ~PlayBackground() = default;
    virtual bool running() const = 0;
    /// Runs `work` on the worker, then `done` on the GUI thread; false when a job already runs.
    virtual bool run(std::function<void()> work, std::function<void()> done) = 0;
};

/// The desktop's file manager and browser.
class PlayDesktop {
public:
    virtual ~PlayDesktop() = default;
    virtual void open_folder(const QString& folder) = 0;
    virtual void open_url(const QUrl& url) = 0;
};

/// The enabled mods that can't be on together, from a fresh scan of the mods folders.
struct PlayModClashes {
    std::vector<std::pair<std::string, std::string>> pairs;  ///< mod ids, in the library's order
    std::map<std::string, std::string> names;                 ///< display name of every scanned mod id
};

class PlayMods {
public:
    virtual ~PlayMods() = default;
    virtual PlayModClashes clashes(const std::filesystem::path& mods_directory,
                                   const std::filesystem::path& bundled_mods_directory, const std::string& serial) = 0;
};

/// A save folder's state, as the save-folder inspection reports it.
using PlaySaveStatus = SaveFolder::Status;

class PlaySaves {
public:
    virtual ~PlaySaves() = default;
    virtual PlaySaveStatus inspect(const std::filesystem::path& root, const std::string& release_id) = 0;
    /// Creates "slot0" and "slot1" under the root.
    virtual bool initialize(const std::filesystem::path& root) = 0;
};

}  // namespace sov::launcher
