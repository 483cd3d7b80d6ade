// The main window: frame, start-up, page switch, notice, Help menu, closing and the routing of
// the window's services.
#include "window/launcher_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <system_error>

#include "common/files_provider.h"
#include "dialogs/remaster_choice.h"
#include "disc/disc_importer.h"
#include "pages/backdrop.h"
#include "pages/install_flow.h"
#include "pages/notice_page.h"
#include "pages/play_flow.h"
#include "pages/problem_page.h"
#include "pages/progress_page.h"
#include "pages/ready_page.h"
#include "pages/saves_flow.h"
#include "pages/welcome_page.h"
#include "pages/whats_new_panel.h"
#include "services/game_process.h"
#include "services/leftovers.h"
#include "services/update_checker.h"
#include "window/background_task.h"
#include "window/theme.h"
#include "window/ui_text.h"
#include "window/window_flow_hosts.h"

namespace sov::launcher {
namespace fs = std::filesystem;

// Builds the window and routes signals from the pages, the background task and the game process to
// the play, install, saves and update flows, which call back to switch pages, report problems and
// save settings. The constructor only creates and connects; start() then loads settings and
// catalogue and picks the first page. The page stack shows one page at a time, and settings_ is
// the state that the window and its flows share. task_done_ holds the follow-up of a background
// job: task_finished() runs it once, and closing clears it before the job is cancelled.
LauncherWindow::LauncherWindow(AppPaths paths, LauncherServices services, QString version, QWidget* parent)
    : QMainWindow(parent), paths_(std::move(paths)), services_(std::move(services)), version_(std::move(version)) {
    // Before any text is fetched, so every widget is built in the stored language.
    ui_text::set_language(QString::fromStdString(LauncherSettings::read_language(paths_.settings_file())));
    setWindowTitle(ui_text::window_title);
    setWindowIcon(Theme::window_icon());
    setMinimumSize(minimum_width, minimum_height);
    resize(1100, 680);
    // Creates backdrop_ and the pages, so it must come before the panel parented to backdrop_ and
    // before connect_signals().
    build_frame();
    whats_new_ = new WhatsNewPanel(backdrop_);
    task_ = new BackgroundTask(this);
    // Both providers are dereferenced, so a bundle without processes or locks cannot be used here.
    // The update providers below are handed over as plain pointers and may be null.
    game_ = new GameProcess(*services_.processes, *services_.locks, this);
    updates_ = new UpdateChecker(services_.updates.get(), version_, services_.issue_repository, this);
    update_flow_ = new UpdateFlow(*this,
                                  UpdateServices{updates_, services_.updates.get(), services_.installer.get(),
                                                 services_.desktop.get(), nullptr, services_.issue_repository},
                                  version_, *whats_new_, this);
    // Built before the three flows because it supplies their services. The header declares it
    // before them too, so it is destroyed after them; keep that order.
    hosts_ = std::make_unique<WindowFlowHosts>(*this, *task_, task_done_);
    play_ = std::make_unique<PlayFlow>(hosts_->play_services(*game_));
    install_ = std::make_unique<InstallFlow>(hosts_->install_services());
    saves_ = std::make_unique<SavesFlow>(hosts_->saves_services());
    build_help_menu();
    // Comes last because connect() needs the task and the game process as well as the pages.
    connect_signals();
}

// Stops the job while the members still exist: task_ is a QObject child, so it is deleted by the
// base class only after this class's members are gone. The follow-up is cleared first, so that a
// finish reported meanwhile runs nothing.
LauncherWindow::~LauncherWindow() {
    task_done_ = nullptr;
    task_->cancel();
    task_->wait();
}

// Stacks the top bar, banner row, pages and status bar in one column on the backdrop. The theme
// button gets no text or icon here; apply_theme() supplies them during start().
void LauncherWindow::build_frame() {
    backdrop_ = new Backdrop(this);
    setCentralWidget(backdrop_);
    auto* column = new QVBoxLayout(backdrop_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top_bar = new QWidget(backdrop_);
    Theme::set_role(top_bar, Theme::top_bar);
    top_bar->setAttribute(Qt::WA_StyledBackground);
    auto* top = new QHBoxLayout(top_bar);
    top->setContentsMargins(16, 10, 16, 10);
    brand_icon_ = new QLabel(top_bar);
    brand_icon_->setPixmap(Theme::app_icon(26));
    top->addWidget(brand_icon_);
    auto* brand = new QLabel(ui_text::window_title, top_bar);
    Theme::set_role(brand, Theme::brand_label);
    top->addWidget(brand);
    top->addStretch();
    theme_toggle_ = new QToolButton(top_bar);
    theme_toggle_->setObjectName(QStringLiteral("themeToggle"));
    Theme::set_role(theme_toggle_, Theme::top_bar_button);
    theme_toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    theme_toggle_->setIconSize(QSize(18, 18));
    top->addWidget(theme_toggle_);
    help_ = new QToolButton(top_bar);
    help_->setObjectName(QStringLiteral("helpButton"));
    Theme::set_role(help_, Theme::top_bar_button);
    help_->setText(ui_text::help);
    help_->setPopupMode(QToolButton::InstantPopup);
    top->addWidget(help_);
    column->addWidget(top_bar);

    auto* banner_row = new QHBoxLayout;
    banner_row->setContentsMargins(16, 10, 16, 0);
    banner_ = new QLabel(backdrop_);
    banner_->setObjectName(QStringLiteral("banner"));
    Theme::set_role(banner_, Theme::banner_label);
    banner_->setAlignment(Qt::AlignCenter);
    banner_->setWordWrap(true);
    // Takes no room until set_banner() receives a text that is not empty.
    banner_->hide();
    banner_row->addWidget(banner_);
    column->addLayout(banner_row);

    stack_ = new QStackedWidget(backdrop_);
    notice_ = new NoticePage(stack_);
    welcome_ = new WelcomePage(stack_);
    progress_ = new ProgressPage(stack_);
    ready_ = new ReadyPage(stack_);
    problem_ = new ProblemPage(stack_);
    // The order must match the numbers of Page, because show_page() uses them as stack indexes:
    // Page::Ready is 3 and ready_ is the fourth widget added. The casts give the braced list a
    // single element type.
    for (QWidget* page : {static_cast<QWidget*>(notice_), static_cast<QWidget*>(welcome_),
                          static_cast<QWidget*>(progress_), static_cast<QWidget*>(ready_),
                          static_cast<QWidget*>(problem_)}) {
        stack_->addWidget(page);
    }
    // The stretch factor gives the pages the spare height; the bars and the banner row have none.
    column->addWidget(stack_, 1);

    auto* status_bar = new QWidget(backdrop_);
    Theme::set_role(status_bar, Theme::status_bar);
    status_bar->setAttribute(Qt::WA_StyledBackground);
    auto* status = new QHBoxLayout(status_bar);
    status->setContentsMargins(16, 7, 16, 7);
    auto* version_label = new QLabel(QStringLiteral("sov-native %1").arg(version_), status_bar);
    version_label->setObjectName(QStringLiteral("versionLabel"));
    Theme::set_role(version_label, Theme::status_label);
    status->addWidget(version_label);
    status->addStretch();
    column->addWidget(status_bar);
}

// Expects help_, the update flow and the play flow to exist already, so the constructor calls it
// after creating them.
void LauncherWindow::build_help_menu() {
    auto* menu = new QMenu(help_);
    menu->addAction(ui_text::show_notice, this, [this] { show_notice_again(); });
    menu->addAction(ui_text::whats_new, this, [this] { update_flow_->show_whats_new(); });
    menu->addAction(ui_text::check_for_updates, this, [this] { update_flow_->check_updates(true); });
    menu->addAction(ui_text::open_logs, this, [this] {
        // Creates the folder so that there is something to open even before a log was written. The
        // error code is not read, so the open is tried in either case.
        std::error_code code;
        files_provider().create_directories(paths_.logs_directory(), code);
        services_.desktop->open_folder(AppPaths::to_text(paths_.logs_directory()));
    });
    menu->addAction(ui_text::report_a_bug, this, [this] { play_->report_latest_run(); });
    menu->addSeparator();
    menu->addAction(ui_text::about, this, [this] { show_about(); });
    help_->setMenu(menu);
}

// Each lambda connection names this as its context object, so Qt drops it together with the
// window. The lambdas reach the flows through the members at the time of the signal, not through
// copies made here.
void LauncherWindow::connect_signals() {
    connect(theme_toggle_, &QToolButton::clicked, this, [this] { toggle_theme(); });
    connect(notice_, &NoticePage::accepted, this, [this] { accept_notice(); });
    connect(notice_, &NoticePage::quit_requested, this, &QWidget::close);
    connect(welcome_, &WelcomePage::choose_image, this, [this] { install_->choose_image(); });
    connect(welcome_, &WelcomePage::choose_folder, this, [this] { install_->choose_folder(); });
    connect(welcome_, &WelcomePage::change_destination, this, [this] { install_->change_games_root(); });
    connect(welcome_, &WelcomePage::back, this, [this] { show_home(); });
    // Goes straight to the task and changes no page; what happens on screen is left to the
    // handlers of the task's own signals.
    connect(progress_, &ProgressPage::cancel_requested, task_, &BackgroundTask::cancel);
    // The window may not become narrower than the ready page's buttons need, with 860 as the
    // floor: a need of 900 gives 900, a need of 700 gives 860.
    connect(ready_, &ReadyPage::buttons_measured, this,
            [this] { setMinimumWidth(std::max(minimum_width, ready_->minimum_width())); });
    connect(ready_, &ReadyPage::play, this, [this] { play_->launch(); });
    connect(ready_, &ReadyPage::settings, this, [this] { open_settings(); });
    connect(ready_, &ReadyPage::mods, this, [this] { open_mods(); });
    connect(ready_, &ReadyPage::game_files, this, [this] { open_game_files(); });
    connect(ready_, &ReadyPage::browse_saves, this, [this] { browse_saves(); });
    connect(ready_, &ReadyPage::open_saves, this, [this] { saves_->open_saves(); });
    connect(ready_, &ReadyPage::import_card, this, [this] { saves_->import_card(); });
    connect(problem_, &ProblemPage::primary, this, [this] {
        // A copy: the action may show another problem, which replaces the stored one.
        if (const std::function<void()> action = problem_primary_) {
            action();
        }
    });
    connect(problem_, &ProblemPage::secondary, this, [this] {
        // Empty when show_problem() was given no secondary action, in which case the click does
        // nothing. Copied before the call for the same reason as the primary action.
        if (const std::function<void()> action = problem_secondary_) {
            action();
        }
    });
    connect(task_, &BackgroundTask::progressed, this, &LauncherWindow::task_progressed);
    connect(task_, &BackgroundTask::finished, this, &LauncherWindow::task_finished);
    connect(game_, &GameProcess::started, this, [this] { play_->game_started(); });
    connect(game_, &GameProcess::failed, this, [this](const QString& error) { play_->game_failed(error); });
    connect(game_, &GameProcess::exited, this, [this](int code, GameProcess::Ending ending) {
        // The cast carries the bare number across, so PlayEnding and GameProcess::Ending must give
        // the same meaning to the same value. A change to one enum needs the same change in the
        // other.
        play_->game_exited(code, static_cast<PlayEnding>(ending));
    });
}

// Expects a fully built window. Only a Corrupt result raises the banner; after any other load
// status start-up goes on without a message, using what settings_ holds.
void LauncherWindow::start() {
    std::string error;
    if (settings_.load(paths_.settings_file(), &error) == LauncherSettings::LoadStatus::Corrupt) {
        set_banner(QStringLiteral("%1: %2").arg(QString(ui_text::settings_corrupt), QString::fromStdString(error)));
    }
    // Runs after the load, to use the stored theme, and before the catalogue check, so that the
    // problem page below is themed too.
    apply_theme();
    // The string is used again, and a leftover settings error must not turn up in the details of a
    // catalogue problem.
    error.clear();
    // Flows look up releases in the catalogue, so a failed load ends start-up here: no update
    // work, clean-up or validation follows, and the page's one action closes the window.
    if (!catalog_.load(paths_.catalog_file(), &error)) {
        // The launcher's own data is at fault here, not the user's disc image.
        show_problem({ui_text::data_files_damaged_title, ui_text::data_files_damaged, QString::fromStdString(error)},
                     ui_text::notice_quit, [this] { close(); });
        return;
    }
    // Clears what an earlier self-update left and decides whether this version is new to the user.
    update_flow_->start(settings_.ownership_notice_acknowledged);
    // Start-up pauses on the notice page; accept_notice() later resumes it through after_notice().
    if (!settings_.ownership_notice_acknowledged) {
        show_page(Page::Notice);
        return;
    }
    after_notice();
}

// Second half of start-up, reached from start() if the notice was accepted in an earlier run, or
// from accept_notice() once the acceptance is on disk. It clears old leftovers before it chooses
// between checking the active installation and the welcome page.
void LauncherWindow::after_notice() {
    update_flow_->after_notice();
    DiscImporter::remove_stale_staging(games_root());
    // Collects the roots from the settings and the default root of each release, as leftovers may
    // lie in either. Nothing filters duplicates: two releases and one stored root give three
    // entries, even if that root equals a default.
    std::vector<std::filesystem::path> save_roots;
    for (const auto& [release, root] : settings_.save_roots) save_roots.push_back(root);
    for (const ReleaseCatalog::Release& release : catalog_.releases())
        save_roots.push_back(paths_.default_save_root(release.id));
    leftovers::remove(paths_, save_roots, *services_.locks);
    if (settings_.active_installation) {
        // Start-up does not ask for the full check; the game files dialog does, by passing true.
        validate_installation(false);
    } else {
        show_welcome();
    }
}

// The flag has to be set before the save because the save writes settings_ as it stands.
// after_notice() runs only once the write has succeeded.
void LauncherWindow::accept_notice() {
    settings_.ownership_notice_acknowledged = true;
    std::string error;
    if (save_settings(&error)) {
        after_notice();
        return;
    }
    // Takes the acceptance back, so that memory does not claim more than the file holds and a
    // later save cannot store it unasked.
    settings_.ownership_notice_acknowledged = false;
    // Retry runs this whole method again, which sets the flag anew before the next write.
    show_problem({ui_text::notice_save_failed,
                  QString(ui_text::notice_save_failed_body).arg(QString::fromStdString(error)), {}},
                 ui_text::retry, [this] { accept_notice(); }, ui_text::notice_quit, [this] { close(); });
}

// Uses a modal box instead of the notice page, so the current page and the stored acceptance stay
// as they are.
void LauncherWindow::show_notice_again() {
    QMessageBox box(QMessageBox::NoIcon, ui_text::notice_title, ui_text::notice_body, QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void LauncherWindow::show_about() {
    // The text can be rendered as HTML, so the version is escaped: a "<" in it appears as typed
    // and does not open a tag.
    QMessageBox::about(this, ui_text::about, QString(ui_text::about_body).arg(version_.toHtmlEscaped()));
}

void LauncherWindow::toggle_theme() {
    // Starts from the look on screen, not from the stored value, so a click switches to the
    // opposite of what the user sees. From then on the setting is an explicit Light or Dark.
    settings_.theme = Theme::is_dark() ? LauncherSettings::Theme::Light : LauncherSettings::Theme::Dark;
    apply_theme();
    // Saving comes after the switch; if the write fails, the new theme still holds for this
    // session and the banner reports the error.
    save_settings_or_warn();
}

void LauncherWindow::apply_theme() {
    apply_theme(settings_.theme);
}

// Does not touch settings_, so a caller can show a theme without storing it. A setting is first
// resolved to dark or light, and the rest depends on that result alone.
void LauncherWindow::apply_theme(LauncherSettings::Theme theme) {
    const bool dark = Theme::resolve_dark(theme);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        Theme::apply(*application, dark);
    }
    // The button offers the opposite of the current look: in dark mode it carries the text for
    // switching to light and a sun.
    const QString text = dark ? QString(ui_text::toggle_to_light) : QString(ui_text::toggle_to_dark);
    theme_toggle_->setText(text);
    theme_toggle_->setIcon(Theme::pixmap(dark ? Theme::Icon::Sun : Theme::Icon::Moon, 18));
    theme_toggle_->setAccessibleName(text);
    // Pictures already handed to widgets do not follow a theme change, so the pages are told to
    // renew theirs, after Theme::apply() has run.
    notice_->refresh_icons();
    welcome_->refresh_icons();
    progress_->refresh_icons();
    ready_->refresh_icons();
    problem_->refresh_icons();
    setWindowIcon(Theme::window_icon());
    backdrop_->update();
}

// Reads the stack itself, so the answer holds even if another class has moved it through
// page_stack(). Any widget other than the first four pages is reported as Problem.
LauncherWindow::Page LauncherWindow::page() const {
    const QWidget* current = stack_->currentWidget();
    if (current == notice_) {
        return Page::Notice;
    }
    if (current == welcome_) {
        return Page::Welcome;
    }
    if (current == progress_) {
        return Page::Progress;
    }
    return current == ready_ ? Page::Ready : Page::Problem;
}

QString LauncherWindow::banner() const {
    return banner_->text();
}

bool LauncherWindow::game_running() const {
    return game_->running();
}

void LauncherWindow::wait_for_update_work() {
    // The installer is null without a release repository, and then there is nothing to wait for.
    if (services_.installer) {
        services_.installer->wait_for_work();
    }
}

void LauncherWindow::wait_for_work() {
    wait_for_update_work();
    // A job's follow-up runs from the finished signal and may start another job. Events are
    // therefore processed after each wait, and the loop ends only when no job is running. The call
    // after the loop handles events still pending then.
    while (task_->running()) {
        task_->wait();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// Makes the page current, then lets Notice, Welcome or Ready place the keyboard focus. Progress
// and Problem get no focus call from here.
void LauncherWindow::show_page(Page page) {
    stack_->setCurrentIndex(static_cast<int>(page));
    switch (page) {
        case Page::Notice:
            notice_->focus_default();
            break;
        case Page::Welcome:
            welcome_->focus_default();
            break;
        case Page::Ready:
            ready_->focus_default();
            break;
        default:
            break;
    }
}

void LauncherWindow::show_problem(const Message& message, const QString& primary_label, std::function<void()> primary,
                                  const QString& secondary_label, std::function<void()> secondary) {
    // Both actions are replaced before the page appears, so its buttons cannot run those of an
    // earlier problem. Without a secondary argument the old secondary action is cleared as well.
    problem_primary_ = std::move(primary);
    problem_secondary_ = std::move(secondary);
    problem_->show_problem(message.title, message.body, message.details, primary_label, secondary_label);
    stack_->setCurrentWidget(problem_);
}

void LauncherWindow::set_banner(const QString& text) {
    banner_->setText(text);
    // An empty text is the way to remove the banner.
    banner_->setVisible(!text.isEmpty());
}

bool LauncherWindow::save_settings(std::string* error) {
    return settings_.save(paths_.settings_file(), error);
}

void LauncherWindow::save_settings_or_warn() {
    save_settings_or_warn_result();
}

bool LauncherWindow::save_settings_or_warn_result() {
    std::string error;
    // Success leaves the banner alone, so an earlier message stays visible.
    if (save_settings(&error)) {
        return true;
    }
    set_banner(QStringLiteral("%1: %2").arg(QString(ui_text::settings_save_failed), QString::fromStdString(error)));
    return false;
}

void LauncherWindow::quit_application() {
    QCoreApplication::quit();
}

QWidget* LauncherWindow::ready_page() {
    return ready_;
}

QWidget* LauncherWindow::ready_controls() {
    return ready_->controls();
}

void LauncherWindow::set_ready_heading_visible(bool visible) {
    ready_->set_heading_visible(visible);
}

QString LauncherWindow::shown_language() const {
    return ui_text::language();
}

fs::path LauncherWindow::games_root() const {
    return install_->games_root();
}

const ReleaseCatalog::Release* LauncherWindow::active_release() const {
    return install_->active_release();
}

void LauncherWindow::validate_installation(bool full_check) {
    install_->validate_installation(full_check);
}

void LauncherWindow::show_home() {
    // Must come before show_welcome(), which words its text by the expected release: left set, the
    // page would go on naming an edition the user has backed out of.
    install_->clear_expected_release();
    // An active installation is not enough: if no release is found for it, the user also lands on
    // the welcome page.
    if (!settings_.active_installation || active_release() == nullptr) {
        show_welcome();
        return;
    }
    refresh_ready();
    show_page(Page::Ready);
}

// Names the edition being set up if the install flow expects one. An empty id skips the lookup,
// and an id that yields no release falls back to the general text too.
void LauncherWindow::show_welcome() {
    const std::string& expected_id = install_->expected_release();
    const ReleaseCatalog::Release* expected = expected_id.empty() ? nullptr : catalog_.by_id(expected_id);
    welcome_->set_body(expected != nullptr
                           ? QString(ui_text::set_up_edition_body).arg(QString::fromStdString(expected->display_name))
                           : QString(ui_text::welcome_body));
    welcome_->set_destination(AppPaths::to_text(games_root()));
    // Back leads to show_home(), which without an active installation would only return to this
    // page.
    welcome_->set_back_visible(settings_.active_installation.has_value());
    show_page(Page::Welcome);
}

void LauncherWindow::task_progressed(int stage, std::uint64_t done, std::uint64_t total) {
    // Until the job names its stage (`BackgroundTask::no_stage`), and for the stages without a
    // text of their own, the heading stays as the flow began it ("Checking your game files...").
    switch (static_cast<Progress::Stage>(stage)) {
        case Progress::Stage::CheckingImage:
            progress_->set_stage(ui_text::checking_image);
            break;
        case Progress::Stage::Extracting:
            progress_->set_stage(ui_text::extracting);
            break;
        case Progress::Stage::VerifyingFiles:
            progress_->set_stage(ui_text::verifying);
            break;
        default:
            break;
    }
    // Runs for each stage, including those that leave the heading unchanged.
    progress_->set_progress(done, total);
}

void LauncherWindow::task_finished() {
    // The follow-up is moved out and the member cleared before the call, because it may start a
    // new job with a follow-up of its own; clearing afterwards would wipe that one. The explicit
    // nullptr is needed since a moved-from std::function has no guaranteed content.
    std::function<void()> done = std::move(task_done_);
    task_done_ = nullptr;
    if (done) {
        done();
    }
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
    if (game_->running()) {
        // The launcher stays running invisibly and comes back when the game ends.
        hide();
        // Refusing the event keeps the window object alive, so show_window() can bring it back.
        event->ignore();
        return;
    }
    // Order matters: without its follow-up, the cancelled job can no longer change pages in a
    // closing window, and the wait lets it end before the close is accepted. Update work is waited
    // for but not cancelled.
    task_done_ = nullptr;
    task_->cancel();
    task_->wait();
    wait_for_update_work();
    event->accept();
}

// The play flow's view of the window.

std::optional<PlayEdition> LauncherWindow::active_edition() const {
    const ReleaseCatalog::Release* release = active_release();
    if (release == nullptr) {
        return std::nullopt;
    }
    PlayEdition edition;
    edition.id = release->id;
    edition.serial = release->serial;
    // Requires active_release() to be null whenever no installation is active, as the optional is
    // read here without a test of its own.
    edition.data_path = settings_.active_installation->data_path;
    edition.executable = paths_.game_executable(release->runtime);
    edition.default_save_root = paths_.default_save_root(release->id);
    return edition;
}

fs::path LauncherWindow::save_root() const {
    return saves_->save_root();
}

QString LauncherWindow::remaster_status() const {
    // The namespace is spelled out because a plain call would find this method, which takes no
    // arguments.
    return sov::launcher::remaster_status(settings_.use_remaster, settings_.remaster_root);
}

void LauncherWindow::browse_saves() {
    saves_->browse_saves();
}

void LauncherWindow::use_save_root(const fs::path& root) {
    saves_->use_save_root(root);
}

QString LauncherWindow::text(const char* key, const char* english) const {
    // Searches by key and returns the first match. An unknown key gives the caller's English text,
    // so the user still sees words. The string_view compares the characters of the keys, not their
    // addresses.
    for (const ui_text::Text* entry : ui_text::all()) {
        if (std::string_view(entry->key()) == key) {
            return *entry;
        }
    }
    return QString::fromUtf8(english);
}

void LauncherWindow::show_problem(PlayProblem problem) {
    // Play problems have no details, so that field stays empty. The problem arrives by value,
    // which lets its two actions be moved on.
    show_problem(Message{problem.title, problem.body, {}}, problem.primary_label, std::move(problem.primary),
                 problem.secondary_label, std::move(problem.secondary));
}

void LauncherWindow::show_ready() {
    // Shows the page as it stands, without the installation check and refresh that show_home()
    // does.
    show_page(Page::Ready);
}

void LauncherWindow::refresh_ready() {
    install_->refresh_ready();
}

void LauncherWindow::set_playing(bool playing) {
    ready_->set_playing(playing);
}

void LauncherWindow::hide_window() {
    hide();
}

void LauncherWindow::show_window() {
    // Ends a minimised or maximised state as well as the hiding. Raising and activating ask for
    // the front and the focus, which the window system may refuse.
    showNormal();
    raise();
    activateWindow();
}

}  // namespace sov::launcher
