#pragma once
// The window's side of self-updating: update checks at start and on demand, the announcement of a
// newer version, its download and install with a progress dialog, the offer to restart, and the
// release notes of the what's-new panel.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <vector>

#include "common/launcher_settings.h"
#include "services/update_checker.h"

class QProgressDialog;
class QStackedWidget;

namespace sov::launcher {

class DesktopProvider;
class UpdateFeedProvider;
class UpdateInstaller;
class WhatsNewPanel;

/// One message box of the update flow.
struct UpdateMessage {
    enum class Icon { Information = 0, Warning = 1 };
    enum class Role { Accept = 0, Action = 1, Reject = 2 };
    struct Button {
        QString label;
        Role role = Role::Accept;
    };
    Icon icon = Icon::Information;
    QString title;
    QString text;
    QString details;
    std::vector<Button> buttons;  ///< empty: the box's own OK button
};

/// Shows message boxes; replaceable so tests can answer them.
class UpdatePrompts {
public:
    virtual ~UpdatePrompts() = default;
    /// The index of the button pressed, or -1 when the box was closed otherwise.
    virtual int ask(QWidget* parent, const UpdateMessage& message) = 0;
};

/// Window-modal QMessageBox.
class MessageBoxPrompts final : public UpdatePrompts {
public:
    int ask(QWidget* parent, const UpdateMessage& message) override;
};

/// What the update flow needs of the main window.
class UpdateWindow {
public:
    virtual ~UpdateWindow() = default;
    virtual QWidget* window_widget() = 0;
    virtual LauncherSettings& settings() = 0;
    /// Saves the settings, telling the user when that fails.
    virtual void save_settings_or_warn() = 0;
    virtual void set_banner(const QString& text) = 0;
    virtual bool game_running() const = 0;
    virtual void quit_application() = 0;
    virtual QStackedWidget* page_stack() = 0;
    virtual QWidget* ready_page() = 0;
    /// The ready page's block of controls, which the panel sits above.
    virtual QWidget* ready_controls() = 0;
    virtual void set_ready_heading_visible(bool visible) = 0;
};

/// The services the flow drives; any of checker, feed, installer may be null.
struct UpdateServices {
    UpdateChecker* checker = nullptr;
    UpdateFeedProvider* feed = nullptr;
    UpdateInstaller* installer = nullptr;
    DesktopProvider* desktop = nullptr;
    UpdatePrompts* prompts = nullptr;
    QString repository;
};

class UpdateFlow : public QObject {
    Q_OBJECT

public:
    /// Resolution of the download bar.
    static constexpr int progress_steps = 1000;

    /// `panel` is a child of the window's central widget; the flow wires it, the checker and the
    /// page stack's moves and resizes.
    UpdateFlow(UpdateWindow& window, UpdateServices services, QString version, WhatsNewPanel& panel,
               QObject* parent = nullptr);

    /// At the window's start: clears the leftovers of an earlier update and decides whether the
    /// running version is new to the user.
    void start(bool notice_acknowledged);
    /// Once the ownership notice is settled: what's new after an update, then the start-up check.
    void after_notice();

    void check_updates(bool manual);
    void show_update_result(const UpdateChecker::Result& result);
    void install_update(const UpdateChecker::Result& result, const QString& package);
    void offer_restart(const QString& version);
    void show_update_failed(const QString& error, const QUrl& page);
    void show_whats_new();
    void show_whats_new_after_update();
    void place_whats_new();
    void uncover_page();
    void remember_this_version();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announce(const UpdateChecker::Result& result);
    int ask(const UpdateMessage& message);

    UpdateWindow& window_;
    UpdateServices services_;
    QString version_;
    WhatsNewPanel& whats_new_;
    QPointer<QWidget> covered_page_;
    QPointer<QProgressDialog> progress_;
    bool manual_update_check_ = false;
    bool startup_update_checked_ = false;
    bool updated_ = false;
};

}  // namespace sov::launcher
