#pragma once
// The launcher's only top-level window: the frame (top bar, banner, page stack, status bar), the
// first page after start, the page switch and the problem page, the notice, the theme toggle, the
// Help menu, closing, and the routing of the background task, the game process and the update
// checker to the flows.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/launcher_settings.h"
#include "common/release_catalog.h"
#include "dialogs/settings_dialog.h"
#include "pages/play_host.h"
#include "pages/update_flow.h"
#include "window/app_paths.h"
#include "window/launcher_services.h"

class QLabel;
class QStackedWidget;
class QToolButton;

namespace sov::launcher {

class BackgroundTask;
class GameProcess;
class UpdateChecker;
class PlayFlow;
class InstallFlow;
class SavesFlow;
class NoticePage;
class WelcomePage;
class ProgressPage;
class ReadyPage;
class ProblemPage;
class Backdrop;
class WhatsNewPanel;
struct WindowFlowHosts;

class LauncherWindow final : public QMainWindow, public PlayWindow, public UpdateWindow, public SettingsHost {
    Q_OBJECT

public:
    enum class Page { Notice = 0, Welcome = 1, Progress = 2, Ready = 3, Problem = 4 };
    static constexpr int minimum_width = 860;
    static constexpr int minimum_height = 600;

    /// Title, body and details of the problem page.
    struct Message {
        QString title;
        QString body;
        QString details;
    };

    LauncherWindow(AppPaths paths, LauncherServices services, QString version, QWidget* parent = nullptr);
    ~LauncherWindow() override;

    /// Runs once after the window is shown: settings, theme, catalogue, then the first page.
    void start();
    Page page() const;
    const LauncherSettings& settings() const { return settings_; }
    QString banner() const;
    /// Waits for the update installer's and the background task's workers.
    void wait_for_work();
    bool game_running() const override;

    void show_page(Page page);
    void show_problem(const Message& message, const QString& primary_label, std::function<void()> primary,
                      const QString& secondary_label = {}, std::function<void()> secondary = {});
    void set_banner(const QString& text) override;
    bool save_settings(std::string* error);
    /// Saves the settings; a failure shows in the banner.
    void save_settings_or_warn() override;
    bool save_settings_or_warn_result();
    const QString& version() const { return version_; }
    /// The ready page's line about the remastered edition.
    QString remaster_status() const;
    void show_welcome();
    const ReleaseCatalog& catalog() const { return catalog_; }
    const AppPaths& paths() const { return paths_; }
    LauncherServices& services() { return services_; }
    ProgressPage& progress_page() { return *progress_; }
    WelcomePage& welcome_page() { return *welcome_; }
    ReadyPage& ready() { return *ready_; }
    InstallFlow& install() { return *install_; }
    SavesFlow& saves() { return *saves_; }
    const ReleaseCatalog::Release* active_release() const;
    void validate_installation(bool full_check);

    // The update flow's and the settings dialog's view of the window.
    LauncherSettings& settings() override { return settings_; }
    QWidget* window_widget() override { return this; }
    void quit_application() override;
    QStackedWidget* page_stack() override { return stack_; }
    QWidget* ready_page() override;
    QWidget* ready_controls() override;
    void set_ready_heading_visible(bool visible) override;
    void apply_theme(LauncherSettings::Theme theme) override;
    QString shown_language() const override;
    void request_rebuild() override { emit rebuild_requested(); }

    // The play flow's view of the window.
    std::optional<PlayEdition> active_edition() const override;
    std::filesystem::path save_root() const override;
    std::filesystem::path remaster_folder() const override;
    bool record_sessions() const override { return settings_.record_sessions; }
    QString text(const char* key, const char* english) const override;
    void show_problem(PlayProblem problem) override;
    void show_home() override;
    void show_ready() override;
    void refresh_ready() override;
    void set_playing(bool playing) override;
    void hide_window() override;
    void show_window() override;
    void open_mods() override;
    void browse_saves() override;
    void use_save_root(const std::filesystem::path& root) override;

signals:
    /// The interface language changed: the start-up code builds a new window in this one's place.
    void rebuild_requested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_frame();
    void build_help_menu();
    void connect_signals();
    void after_notice();
    void accept_notice();
    void show_notice_again();
    void show_about();
    void toggle_theme();
    void apply_theme();
    void task_progressed(int stage, std::uint64_t done, std::uint64_t total);
    void task_finished();
    std::filesystem::path games_root() const;
    void open_settings();
    void open_game_files();
    void wait_for_update_work();

    AppPaths paths_;
    LauncherServices services_;
    QString version_;
    ReleaseCatalog catalog_;
    LauncherSettings settings_;
    QStackedWidget* stack_ = nullptr;
    NoticePage* notice_ = nullptr;
    WelcomePage* welcome_ = nullptr;
    ProgressPage* progress_ = nullptr;
    ReadyPage* ready_ = nullptr;
    ProblemPage* problem_ = nullptr;
    QToolButton* theme_toggle_ = nullptr;
    QToolButton* help_ = nullptr;
    QLabel* banner_ = nullptr;
    Backdrop* backdrop_ = nullptr;
    QLabel* brand_icon_ = nullptr;
    WhatsNewPanel* whats_new_ = nullptr;
    BackgroundTask* task_ = nullptr;
    GameProcess* game_ = nullptr;
    UpdateChecker* updates_ = nullptr;
    UpdateFlow* update_flow_ = nullptr;
    std::function<void()> problem_primary_;
    std::function<void()> problem_secondary_;
    std::function<void()> task_done_;
    std::unique_ptr<WindowFlowHosts> hosts_;
    std::unique_ptr<PlayFlow> play_;
    std::unique_ptr<InstallFlow> install_;
    std::unique_ptr<SavesFlow> saves_;


};

}  // namespace sov::launcher
