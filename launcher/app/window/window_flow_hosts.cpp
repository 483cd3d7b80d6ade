// The window's answers to the play, install and saves flows.
#include "window/window_flow_hosts.h"

#include <QDebug>
#include <QMessageBox>
#include <system_error>

#include "dialogs/card_import_dialog.h"
#include "mods/mod_library.h"
#include "pages/problem_text.h"
#include "pages/ready_page.h"
#include "pages/welcome_page.h"
#include "pages/progress_page.h"
#include "saves/save_folder.h"
#include "services/file_dialogs.h"
#include "window/background_task.h"
#include "window/launcher_window.h"

namespace sov::launcher {
namespace fs = std::filesystem;

namespace {

// The window's one background worker for every flow; the continuation lives in the window so that
// closing it can drop the continuation of a job it waits for.
class WindowBackground final : public InstallBackground {
public:
    // Keeps a reference to the window's continuation slot, not a copy, so whatever run() stores is
    // visible to the window at once. The task and the slot must both outlive this object.
    WindowBackground(BackgroundTask& task, std::function<void()>& task_done) : task_(task), task_done_(task_done) {}
    bool running() const override { return task_.running(); }
    bool run(std::function<void(const Progress&)> work, std::function<void()> done) override {
        // This check has to come before the slot is touched. A second job asked for while one runs
        // is refused here, and the running job's continuation stays in place.
        if (task_.running()) {
            return false;
        }
        // The continuation is stored before the job starts, so even a job that ends at once finds
        // it there. Starting first would leave a gap in which the end of the job meets an empty or
        // old slot.
        task_done_ = std::move(done);
        if (!task_.start(std::move(work))) {
            // A job that did not start must not leave its continuation behind, or the end of some
            // later job could call it. After false, the caller can count on neither function being
            // run from here.
            task_done_ = nullptr;
            return false;
        }
        return true;
    }

private:
    BackgroundTask& task_;
    std::function<void()>& task_done_;
};

// The play flow's jobs on the same worker.
class PlayBackgroundView final : public PlayBackground {
public:
    explicit PlayBackgroundView(WindowBackground& worker) : worker_(worker) {}
    bool running() const override { return worker_.running(); }
    bool run(std::function<void()> work, std::function<void()> done) override {
        // Wraps a job that takes no arguments into the signature the worker expects and drops the
        // progress object, so play jobs report no progress. Going through the shared worker gives
        // both flows one busy check and one slot: while an install job runs, a play job gets
        // false.
        return worker_.run([work = std::move(work)](const Progress&) { work(); }, std::move(done));
    }

private:
    // Borrowed: WindowFlowHosts owns the worker through install_background, so this view must not
    // be used after that pointer is reset.
    WindowBackground& worker_;
};

class Desktop final : public PlayDesktop {
public:
    explicit Desktop(DesktopProvider& desktop) : desktop_(desktop) {}
    void open_folder(const QString& folder) override { desktop_.open_folder(folder); }
    void open_url(const QUrl& url) override { desktop_.open_url(url); }

private:
    DesktopProvider& desktop_;
};

class SavesDesktopView final : public SavesDesktop {
public:
    explicit SavesDesktopView(DesktopProvider& desktop) : desktop_(desktop) {}
    void open_folder(const QString& folder) override { desktop_.open_folder(folder); }

private:
    DesktopProvider& desktop_;
};

class LibraryMods final : public PlayMods {
public:
    PlayModClashes clashes(const fs::path& mods_directory, const fs::path& bundled_mods_directory,
                           const std::string& serial) override {
        // The library is built and scanned on every call, so nothing is cached between two checks.
        std::vector<ModEntry> entries = ModLibrary(mods_directory, bundled_mods_directory, serial).scan();
        // Works on the list in place and must run before clashing(), which reads the entries as
        // this step leaves them.
        ModLibrary::resolve_conflicts(entries);
        PlayModClashes result;
        result.pairs = ModLibrary::clashing(entries);
        // Names are gathered for every scanned entry, not just the clashing ones. With two mods
        // that do not clash, pairs has nothing for them but names still holds both. If two entries
        // share an id, the later name replaces the earlier one.
        for (const ModEntry& entry : entries) {
            result.names[entry.id] = entry.name;
        }
        return result;
    }
};

class FolderSaves final : public PlaySaves {
public:
    explicit FolderSaves(const LauncherWindow& window) : window_(window) {}
    // Passes on only the status of the full inspection. The catalog is fetched from the window on
    // each call, and the release id tells the inspection which release the folder is meant for.
    PlaySaveStatus inspect(const fs::path& root, const std::string& release_id) override {
        return SaveFolder::inspect(root, window_.catalog(), release_id).status;
    }
    bool initialize(const fs::path& root) override { return SaveFolder::initialize(root); }

private:
    const LauncherWindow& window_;
};

// Copies the three texts by position, so the order here must follow the field order of
// InstallMessage. Buttons are not part of it; they travel in InstallProblem.
InstallMessage install_message(const ProblemText::Message& message) {
    return {message.title, message.body, message.details};
}

class InstallHost final : public InstallWindow {
public:
    explicit InstallHost(LauncherWindow& window) : window_(window) {}
    const ReleaseCatalog& catalog() const override { return window_.catalog(); }
    LauncherSettings& settings() override { return window_.settings(); }
    bool save_settings(std::string* error) override { return window_.save_settings(error); }
    bool save_settings_or_warn() override { return window_.save_settings_or_warn_result(); }
    bool game_running() const override { return window_.game_running(); }
    fs::path save_root() const override { return window_.save_root(); }
    void show_home() override { window_.show_home(); }
    void show_welcome() override { window_.show_welcome(); }
    // The problem arrives by value, so its two callbacks can be moved on to the window instead of
    // copied. The labels are separate members and are not affected by those moves.
    void show_problem(InstallProblem problem) override {
        window_.show_problem({problem.message.title, problem.message.body, problem.message.details},
                             problem.primary_label, std::move(problem.primary), problem.secondary_label,
                             std::move(problem.secondary));
    }
    // Only prepares the page with its texts. Switching to it is left to show_progress(), so a flow
    // needs both calls before the user sees the new job.
    void begin_progress(const QString& stage, const QString& subject) override {
        window_.progress_page().begin(stage, subject);
    }
    void set_progress_edition(const QString& text) override { window_.progress_page().set_edition(text); }
    void show_progress() override { window_.show_page(LauncherWindow::Page::Progress); }
    void set_image_path(const QString& path) override { window_.welcome_page().set_image_path(path); }
    void set_destination(const QString& folder) override { window_.welcome_page().set_destination(folder); }
    void set_banner(const QString& text) override { window_.set_banner(text); }
    // The remaster status is not an argument: it is read from the window at this moment, so each
    // call also refreshes that part of the page.
    void set_ready(const QString& edition, const QString& save_folder) override {
        ReadyPage& ready = window_.ready();
        ready.set_edition(edition);
        ready.set_save_folder(save_folder);
        ready.set_remaster_status(window_.remaster_status());
    }
    // The text is passed as an argument to "%s" and not as the format itself, so a percent sign in
    // it, as in "50% done", is printed as it stands.
    void log_warning(const QString& text) override { qWarning("%s", qUtf8Printable(text)); }
    InstallMessage problem_for_image(const DiscImporter::Identification& identification) override {
        return install_message(ProblemText::for_image(identification, window_.catalog()));
    }
    InstallMessage problem_for_install(const DiscImporter::InstallResult& result, const QString& games_root) override {
        return install_message(ProblemText::for_install(result, games_root));
    }
    InstallMessage problem_for_folder(const FolderVerifier::Result& result, const QString& folder,
                                      bool previously_verified) override {
        return install_message(ProblemText::for_folder(result, folder, previously_verified));
    }

private:
    LauncherWindow& window_;
};

class InstallChoosers final : public InstallDialogs {
public:
    explicit InstallChoosers(LauncherWindow& window) : window_(window) {}
    QString choose_disc_image(const QString& start_directory) override {
        return choosers().choose_disc_image(&window_, start_directory);
    }
    QString choose_game_folder() override { return choosers().choose_game_folder(&window_); }
    QString choose_games_root(const QString& current) override {
        return choosers().choose_games_root(&window_, current);
    }

private:
    // Makes a thin wrapper over the window's dialog service for each question, so no wrapper is
    // kept between calls. The service pointer is dereferenced here and must be set by then.
    LauncherDialogs choosers() { return LauncherDialogs(*window_.services().dialogs); }
    LauncherWindow& window_;
};

class SavesHost final : public SavesWindow {
public:
    explicit SavesHost(LauncherWindow& window) : window_(window) {}
    const ReleaseCatalog& catalog() const override { return window_.catalog(); }
    const ReleaseCatalog::Release* active_release() const override { return window_.active_release(); }
    fs::path recorded_save_root(const std::string& release_id) const override {
        return window_.settings().save_root(release_id);
    }
    // An empty path means "no recorded folder" and removes the entry instead of storing an empty
    // one; removing an id that has no entry does nothing. Only the settings in memory change, so
    // the caller still has to call save_settings_or_warn() to keep the result.
    void set_recorded_save_root(const std::string& release_id, const fs::path& root) override {
        auto& roots = window_.settings().save_roots;
        if (root.empty()) {
            roots.erase(release_id);
        } else {
            roots[release_id] = root;
        }
    }
    bool save_settings_or_warn() override { return window_.save_settings_or_warn_result(); }
    bool game_running() const override { return window_.game_running(); }
    void set_banner(const QString& text) override { window_.set_banner(text); }
    void show_problem(SavesProblem problem) override {
        window_.show_problem({problem.title, problem.body, problem.details}, problem.primary_label,
                             std::move(problem.primary), problem.secondary_label, std::move(problem.secondary));
    }
    void show_home() override { window_.show_home(); }
    void set_ready_status(const QString& text) override { window_.ready().set_status(text); }

private:
    LauncherWindow& window_;
};

class SavesChoosers final : public SavesDialogs {
public:
    explicit SavesChoosers(LauncherWindow& window) : window_(window) {}
    QString choose_save_folder(const QString& current) override {
        return LauncherDialogs(*window_.services().dialogs).choose_save_folder(&window_, current);
    }
    QString choose_memory_card() override {
        return LauncherDialogs(*window_.services().dialogs).choose_memory_card(&window_);
    }
    // The flag chooses only the icon. The call blocks in its own event loop until the box is
    // closed, and there is no answer to return, since OK is the sole button.
    void show_message(bool warning, const QString& title, const QString& text) override {
        QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok,
                        &window_);
        box.exec();
    }
    // Blocks until the dialog closes; cancelling or closing it gives false. The caller owns the
    // dialog and can still read its fields afterwards.
    bool run(CardImportDialog& dialog) override { return dialog.exec() == QDialog::Accepted; }

private:
    LauncherWindow& window_;
};

}  // namespace

WindowFlowHosts::WindowFlowHosts(LauncherWindow& window_, BackgroundTask& task, std::function<void()>& task_done)
    : window(window_) {
    // Held by its concrete type at first, because the play view needs a WindowBackground, while
    // install_background exposes only the interface.
    auto worker = std::make_unique<WindowBackground>(task, task_done);
    // Must come before the move below, which leaves the local pointer null. The move hands over
    // ownership but the worker stays at the same address, so the view's reference remains valid.
    play_background = std::make_unique<PlayBackgroundView>(*worker);
    install_background = std::move(worker);
    DesktopProvider& desktop = *window.services().desktop;
    play_desktop = std::make_unique<Desktop>(desktop);
    saves_desktop = std::make_unique<SavesDesktopView>(desktop);
    mods = std::make_unique<LibraryMods>();
    play_saves = std::make_unique<FolderSaves>(window);
    install_window = std::make_unique<InstallHost>(window);
    install_dialogs = std::make_unique<InstallChoosers>(window);
    saves_window = std::make_unique<SavesHost>(window);
    saves_dialogs = std::make_unique<SavesChoosers>(window);
    // The paths are read once, here. A path that changed later would not reach the locations
    // handed to the play flow.
    const AppPaths& paths = window.paths();
    locations.data_directory = paths.data_directory();
    locations.logs_directory = paths.logs_directory();
    locations.bug_reports_directory = paths.bug_reports_directory();
    locations.launcher_log_file = paths.launcher_log_file();
    locations.settings_file = paths.settings_file();
    locations.sessions_directory = paths.sessions_directory();
    locations.mods_directory = paths.mods_directory();
    locations.bundled_mods_directory = paths.bundled_mods_directory();
}

WindowFlowHosts::~WindowFlowHosts() = default;

PlayServices WindowFlowHosts::play_services(PlayGame& game) {
    LauncherServices& services = window.services();
    // The fields are filled by position, so their order must match the struct. The window itself
    // goes in as the play flow's window, whereas the install and saves flows get an adapter for
    // it.
    return PlayServices{window,    game,           *play_background,
                        *play_desktop, *mods,       *play_saves,
                        *services.clock, locations, window.version(),
                        services.issue_repository};
}

InstallServices WindowFlowHosts::install_services() {
    LauncherServices& services = window.services();
    // This is the very worker that play_background wraps, which is what keeps play and install
    // jobs from running at the same time.
    return InstallServices{*install_window, window.paths(), *install_dialogs, *install_background, *services.clock,
                           *services.random};
}

SavesServices WindowFlowHosts::saves_services() {
    LauncherServices& services = window.services();
    // The saves flow gets no background worker, but it is the one flow here that receives the lock
    // service.
    return SavesServices{*saves_window,   *saves_dialogs, *saves_desktop,  window.paths(),
                         *services.locks, *services.clock, *services.random};
}

}  // namespace sov::launcher
