// Starting the game, the pages after a run, and bug reports.
#include "pages/play_flow.h"

#include <QDir>
#include <QStringList>
#include <QSysInfo>
#include <QtGlobal>

#include "pages/game_logs.h"
#include "pages/play_texts.h"
#include "services/path_text.h"

namespace sov::launcher {
namespace fs = std::filesystem;

// The flag starts true and is shared with the jobs that report_bug starts.
PlayFlow::PlayFlow(PlayServices services)
    : services_(std::move(services)), alive_(std::make_shared<bool>(true)) {}

// Writes through the shared flag instead of just dropping it: a pending callback holds its own
// copy of the pointer and reads the value there.
PlayFlow::~PlayFlow() {
    *alive_ = false;
}

QString PlayFlow::text(const play_text::Text& text) const {
    return services_.window.text(text.key, text.english);
}

void PlayFlow::show_message(const QString& title, const QString& body) {
    PlayWindow& window = services_.window;
    window.show_problem({title, body, text(play_text::back), [&window] { window.show_home(); }, {}, {}});
}

// True means that a problem page is already up and the launch must stop; without clashes the
// window is left alone.
bool PlayFlow::mods_clash(const PlayEdition& edition) {
    const PlayLocations& at = services_.locations;
    const PlayModClashes clashes = services_.mods.clashes(at.mods_directory, at.bundled_mods_directory, edition.serial);
    if (clashes.pairs.empty()) {
        return false;
    }
    // A mod that has no entry among the scanned names is shown by its id.
    const auto name = [&](const std::string& id) {
        const auto found = clashes.names.find(id);
        return QString::fromStdString(found != clashes.names.end() ? found->second : id);
    };
    QStringList lines;
    for (const auto& [first, second] : clashes.pairs) {
        // Both names go in through one arg call, which does not search inserted text again: a
        // first mod named "A %2" keeps its "%2".
        lines << text(play_text::mods_clash_pair).arg(name(first), name(second));
    }
    PlayWindow& window = services_.window;
    // The buttons are pressed after this function has returned. Their callbacks refer to the
    // window object itself, not to a local, so they stay valid as long as the window does.
    window.show_problem({text(play_text::mods_clash_title), text(play_text::mods_clash_body).arg(lines.join('\n')),
                         text(play_text::mods),
                         [&window] {
                             window.show_home();
                             window.open_mods();
                         },
                         text(play_text::back), [&window] { window.show_home(); }});
    return true;
}

// True lets the launch go on. On false the window has been handed the problem, either as a page
// with two ways out or through use_save_root, so the caller adds no message.
bool PlayFlow::save_folder_usable(const PlayEdition& edition, const fs::path& root) {
    PlaySaves& saves = services_.saves;
    PlaySaveStatus status = saves.inspect(root, edition.id);
    // Only the launcher's own default folder is created without asking: a missing folder the user
    // chose may be on a drive that is not connected.
    if (status == PlaySaveStatus::Missing && root == edition.default_save_root) {
        saves.initialize(root);
        // Inspected again so that the folder's real state decides: a default folder that is still
        // missing ends on the same page as a chosen one.
        status = saves.inspect(root, edition.id);
    }
    PlayWindow& window = services_.window;
    switch (status) {
        case PlaySaveStatus::Ready:
            return true;
        case PlaySaveStatus::Empty:
            // Unlike a missing folder, an empty one is initialized whether it is the default or
            // the user's choice.
            saves.initialize(root);
            return true;
        case PlaySaveStatus::Missing:
            window.show_problem({text(play_text::save_missing_title),
                                 text(play_text::save_missing_body).arg(text_from_path(root)), text(play_text::retry),
                                 [this, &window] {
                                     // Goes through the whole launch again, so the edition, the
                                     // mods and the folder are checked afresh and a drive
                                     // connected in the meantime is noticed.
                                     window.show_home();
                                     launch();
                                 },
                                 text(play_text::choose_folder),
                                 [&window] {
                                     window.show_home();
                                     window.browse_saves();
                                 }});
            return false;
        default:
            // Every other status goes through the window's own handling of a chosen folder, which
            // explains what is wrong with it.
            window.use_save_root(root);
            return false;
    }
}

// The checks run from the cheapest to those with effects: the mod check comes before the save
// check because the latter may create folders, so a launch refused for a clash leaves the disk's
// save folders as they were.
void PlayFlow::launch() {
    const std::optional<PlayEdition> edition = services_.window.active_edition();
    // Returns without a page: there is nothing to start, a run is going on, or the single worker
    // is busy, for example with a bug report.
    if (!edition || services_.game.running() || services_.background.running()) {
        return;
    }
    if (mods_clash(*edition)) {
        return;
    }
    const fs::path save_root = services_.window.save_root();
    if (!save_folder_usable(*edition, save_root)) {
        return;
    }
    const PlayLocations& at = services_.locations;
    const fs::path log_file = new_game_log(at.logs_directory, services_.clock.now_unix_seconds());
    // An empty path tells start() that no session folder is given for this run.
    const fs::path session_directory = services_.window.record_sessions() ? at.sessions_directory : fs::path();

    PlayGame& game = services_.game;
    // These three folders are not parameters of start(), so they have to be set before it, and
    // again for each launch since the user may have changed them.
    game.set_remaster_root(services_.window.remaster_folder());
    game.set_mods_directory(at.mods_directory);
    game.set_bundled_mods_directory(at.bundled_mods_directory);
    QString error;
    // Two data folders are passed: the edition's data_path holds the game data, while the
    // launcher's own data_directory becomes the working directory.
    if (!game.start(edition->executable, edition->data_path, save_root, at.data_directory, log_file,
                    session_directory, &error)) {
        show_message(text(play_text::launch_failed_title),
                     text(play_text::launch_failed_body).arg(error, text_from_path(log_file)));
        return;
    }
    // Marks the window as playing as soon as the start is accepted. It stays visible until
    // game_started hides it, and game_failed takes the mark back if the process doesn't come up.
    services_.window.set_playing(true);
    // Reached after an accepted start, so a refused one prunes no logs.
    prune_game_logs(at.logs_directory);
}

QString PlayFlow::bug_report_summary(const fs::path& run_prefix, const QString& ending) const {
    const std::optional<PlayEdition> edition = services_.window.active_edition();
    // A variable that is set but empty counts as not set. APPIMAGE is looked at first, so it wins
    // if both are present.
    const auto install = [] {
        if (!qEnvironmentVariableIsEmpty("APPIMAGE")) {
            return QStringLiteral("AppImage");
        }
        if (!qEnvironmentVariableIsEmpty("FLATPAK_ID")) {
            return QStringLiteral("Flatpak");
        }
        return QStringLiteral("other");
    };
    const fs::path remaster = services_.window.remaster_folder();
    QString summary = QStringLiteral("Song of Veyl Native bug report\n\n");
    summary += QStringLiteral("launcher: %1\n").arg(services_.version);
    summary += QStringLiteral("os: %1 (%2 %3, %4)\n")
                   .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                        QSysInfo::currentCpuArchitecture());
    summary += QStringLiteral("install: %1\n").arg(install());
    // A report can be made with no edition set up; this line and the next then say "none".
    summary += QStringLiteral("game data: %1\n").arg(edition ? QString::fromStdString(edition->id) : QStringLiteral("none"));
    summary += QStringLiteral("game data folder: %1\n")
                   .arg(edition && !edition->data_path.empty() ? text_from_path(edition->data_path) : QStringLiteral("none"));
    summary += QStringLiteral("save folder: %1\n").arg(text_from_path(services_.window.save_root()));
    summary += QStringLiteral("recording sessions: %1\n")
                   .arg(services_.window.record_sessions() ? QStringLiteral("yes") : QStringLiteral("no"));
    summary += QStringLiteral("remaster: %1\n").arg(remaster.empty() ? QStringLiteral("none") : text_from_path(remaster));
    // Just the last part of the prefix: "logs/run-7" is written as "run-7".
    summary += QStringLiteral("run: %1\n").arg(text_from_path(run_prefix.filename()));
    summary += QStringLiteral("how it ended: %1\n").arg(ending);
    return summary;
}

// Everything the job needs is read from the window and the clock here and copied into the inputs,
// so the worker uses neither them nor this flow.
void PlayFlow::report_bug(const fs::path& run_prefix, const QString& ending) {
    const PlayLocations& at = services_.locations;
    BugReport::Inputs inputs;
    inputs.run_prefix = run_prefix;
    inputs.output_directory = at.bug_reports_directory;
    inputs.launcher_log = at.launcher_log_file;
    inputs.launcher_settings = at.settings_file;
    inputs.save_root = services_.window.save_root();
    inputs.sessions_directory = at.sessions_directory;
    inputs.summary = bug_report_summary(run_prefix, ending);
    inputs.home = QDir::homePath();
    inputs.now = services_.clock.now_unix_seconds();

    // Minidumps and save folders can be large: the archive is built off the GUI thread.
    struct Outcome {
        std::optional<BugReport::Result> result;
        QString error;
    };
    // Written by the worker and read by the callback that runs after it, so it needs no lock;
    // shared ownership keeps it until both are done.
    auto outcome = std::make_shared<Outcome>();
    // A copy of the pointer, because alive_ itself is gone once the flow is destroyed.
    std::shared_ptr<bool> alive = alive_;
    services_.background.run(
        [inputs, outcome] { outcome->result = BugReport::build(inputs, &outcome->error); },
        [this, alive, outcome] {
            // Tested before any member is used. If the flow was destroyed meanwhile, the finished
            // report stays on disk and no page is shown.
            if (*alive) {
                show_report_result(outcome->result, outcome->error);
            }
        });
}

void PlayFlow::show_report_result(const std::optional<BugReport::Result>& result, const QString& error) {
    if (!result) {
        show_message(text(play_text::bug_report_failed_title), text(play_text::bug_report_failed_body).arg(error));
        return;
    }
    // The path is filled in before more text is appended, so the arg call for the size below sees
    // just its own text.
    QString body = text(play_text::bug_report_saved_body).arg(text_from_path(result->zip));
    if (BugReport::too_big_to_attach(result->size)) {
        // Shown with one decimal: 31,457,280 bytes divided by 1,048,576 gives "30.0".
        const double megabytes = static_cast<double>(result->size) / static_cast<double>(bytes_per_megabyte);
        body += text(play_text::bug_report_too_big).arg(megabytes, 0, 'f', 1);
    }
    PlayDesktop& desktop = services_.desktop;
    const QString folder = text_from_path(services_.locations.bug_reports_directory);
    // Opened at once, so the zip is at hand when the browser asks for it; the second button opens
    // the same folder again.
    desktop.open_folder(folder);
    if (!services_.issue_repository.isEmpty()) {
        body += text(play_text::bug_report_issue);
        desktop.open_url(BugReport::issue_url(services_.issue_repository, services_.version, *result));
    }
    PlayWindow& window = services_.window;
    window.show_problem({text(play_text::bug_report_saved_title), body, text(play_text::back),
                         [&window] { window.show_home(); }, text(play_text::show_report),
                         [&desktop, folder] { desktop.open_folder(folder); }});
}

void PlayFlow::report_latest_run() {
    if (services_.game.running()) {
        show_message(text(play_text::busy_title), text(play_text::report_while_running));
        return;
    }
    // The run is looked up in the logs folder, not asked of the game object, so one from an
    // earlier session of the launcher can be reported too. How it ended is not known here, hence
    // the fixed wording.
    if (std::optional<fs::path> run = BugReport::latest_run(services_.locations.logs_directory)) {
        report_bug(*run, QString::fromUtf8(ending_reported));
        return;
    }
    show_message(text(play_text::nothing_to_report_title), text(play_text::nothing_to_report_body));
}

void PlayFlow::game_started() {
    services_.window.set_playing(true);
    services_.window.hide_window();
}

// Undoes what launch() and game_started did to the window before putting the page on it. The log
// path comes from the game, since launch() kept it in a local.
void PlayFlow::game_failed(const QString& error) {
    PlayWindow& window = services_.window;
    window.set_playing(false);
    window.show_window();
    show_message(text(play_text::launch_failed_title),
                 text(play_text::launch_failed_body).arg(error, text_from_path(services_.game.log_file())));
}

// Every ending first brings the window back and refreshes the ready page; after that a normal quit
// shows that page, and the other endings offer a bug report.
void PlayFlow::game_exited(int exit_code, PlayEnding ending) {
    PlayWindow& window = services_.window;
    window.set_playing(false);
    window.show_window();
    window.refresh_ready();
    if (ending == PlayEnding::Quit) {
        window.show_ready();
        return;
    }
    const fs::path log = services_.game.log_file();
    const QString log_text = text_from_path(log);
    fs::path run_prefix = log;
    // Drops the extension, as a report is keyed by the run's prefix: "run-7.log" becomes "run-7".
    run_prefix.replace_extension();
    QString title;
    QString body;
    QString summary;
    if (ending == PlayEnding::GraphicsUnavailable) {
        title = text(play_text::graphics_unavailable_title);
        body = text(play_text::graphics_unavailable_body).arg(log_text);
        // The exit code is left out of this ending, in the page and in the report alike.
        summary = QString::fromUtf8(ending_graphics);
    } else {
        title = text(play_text::game_crashed_title);
        body = text(play_text::game_crashed_body).arg(QString::number(exit_code), log_text);
        // Exit code 3 reads "it stopped with an error (code 3)" in the report.
        summary = QString::fromUtf8(ending_error).arg(exit_code);
    }
    // Prefix and summary are captured by value, because the button is pressed long after these
    // locals are gone.
    window.show_problem({title, body, text(play_text::report_this_bug),
                         [this, run_prefix, summary] { report_bug(run_prefix, summary); }, text(play_text::back),
                         [&window] { window.show_home(); }});
}

}  // namespace sov::launcher
