// Update checks, the announcement and install of a newer version, and the what's-new panel.
#include "pages/update_flow.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStackedWidget>
#include <algorithm>

#include "pages/whats_new_panel.h"
#include "services/desktop_provider.h"
#include "services/release_history.h"
#include "services/update_feed.h"
#include "services/update_installer.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace {

// These insets shrink the page stack's area in place_whats_new: a stack 1200 wide leaves 1200 - 40
// - 40 = 1120 for the panel, still above widest_panel, so it is then narrowed to 960.
constexpr int inset_left = 40;
constexpr int inset_top = 26;
constexpr int inset_right = 40;
constexpr int inset_bottom = 22;
constexpr int gap_above_controls = 16;
constexpr int widest_panel = 960;
// Must match the asset's name in the feed exactly: announce looks it up as a key and offers the
// in-app install only when it is listed beside the package.
const QString checksums_asset = QStringLiteral("SHA256SUMS");

QMessageBox::ButtonRole box_role(UpdateMessage::Role role) {
    switch (role) {
        case UpdateMessage::Role::Accept: return QMessageBox::AcceptRole;
        case UpdateMessage::Role::Action: return QMessageBox::ActionRole;
        case UpdateMessage::Role::Reject: return QMessageBox::RejectRole;
    }
    return QMessageBox::RejectRole;
}

}  // namespace

// The result is an index into message.buttons, not a position on screen, because Qt orders the
// buttons by role and platform.
int MessageBoxPrompts::ask(QWidget* parent, const UpdateMessage& message) {
    QMessageBox box(message.icon == UpdateMessage::Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    message.title, message.text, QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::WindowModal);
    if (!message.details.isEmpty()) {
        box.setDetailedText(message.details);
    }
    std::vector<QAbstractButton*> buttons;
    for (const UpdateMessage::Button& button : message.buttons) {
        buttons.push_back(box.addButton(button.label, box_role(button.role)));
    }
    // The stand-by OK button is not entered in `buttons`, so pressing it gives -1; callers that
    // pass no buttons ignore the result.
    if (buttons.empty()) {
        box.addButton(QMessageBox::Ok);
    }
    box.exec();
    // Escape or the window's close button counts as a click on the box's escape button when Qt
    // finds one, such as a single Reject button, and then yields that button's index.
    const auto clicked = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return clicked == buttons.end() ? -1 : static_cast<int>(clicked - buttons.begin());
}

UpdateFlow::UpdateFlow(UpdateWindow& window, UpdateServices services, QString version, WhatsNewPanel& panel,
                       QObject* parent)
    : QObject(parent), window_(window), services_(std::move(services)), version_(std::move(version)), whats_new_(panel) {
    // Results of manual and start-up checks arrive through this one signal; manual_update_check_
    // tells them apart.
    if (services_.checker) {
        connect(services_.checker, &UpdateChecker::checked, this, &UpdateFlow::show_update_result);
    }
    connect(&whats_new_, &WhatsNewPanel::link_opened, this, [this](const QUrl& url) {
        if (services_.desktop) {
            services_.desktop->open_url(url);
        }
    });
    connect(&whats_new_, &WhatsNewPanel::closed, this, &UpdateFlow::uncover_page);
    if (QStackedWidget* stack = window_.page_stack()) {
        // A page change while the panel is open must move the cover to the new page, so the
        // placement is worked out again.
        connect(stack, &QStackedWidget::currentChanged, this, &UpdateFlow::place_whats_new);
        stack->installEventFilter(this);
    }
    // The controls are watched besides the stack because they can move or resize while the stack
    // keeps its size, and the panel's lower edge follows them.
    if (QWidget* controls = window_.ready_controls()) {
        controls->installEventFilter(this);
    }
}

// Only listens: the event is passed on to the base class, so the watched widgets still handle
// their own moves and resizes.
bool UpdateFlow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        place_whats_new();
    }
    return QObject::eventFilter(watched, event);
}

// The call blocks until the box is answered, so the local fallback outlives its use. Callers must
// expect other events to run meanwhile.
int UpdateFlow::ask(const UpdateMessage& message) {
    MessageBoxPrompts boxes;
    UpdatePrompts& prompts = services_.prompts ? *services_.prompts : boxes;
    return prompts.ask(window_.window_widget(), message);
}

// Has to run before after_notice, which acts on updated_. A version that ReleaseHistory does not
// accept as a release leaves both updated_ and last_seen_version alone, so such a build never
// announces itself as an update.
void UpdateFlow::start(bool notice_acknowledged) {
    if (services_.installer) {
        services_.installer->clean_up();
    }
    LauncherSettings& settings = window_.settings();
    if (!ReleaseHistory::is_release(version_)) {
        return;
    }
    if (!notice_acknowledged) {
        // The very first run shows no notes: there is nothing the user has seen to compare with.
        settings.last_seen_version = version_.toStdString();
        return;
    }
    // Running 1.2.0 with 1.1.0 recorded sets the flag; the same or an older version does not. The
    // record itself is only advanced later, by remember_this_version.
    updated_ = ReleaseHistory::compare(version_, QString::fromStdString(settings.last_seen_version)) > 0;
}

// Both parts are guarded by flags, so a repeated call shows the notes and runs the start-up check
// at most once. With the setting off, startup_update_checked_ stays false, and a later call can
// still check once it is turned on.
void UpdateFlow::after_notice() {
    if (updated_) {
        updated_ = false;
        show_whats_new_after_update();
    }
    if (window_.settings().check_updates_on_startup && !startup_update_checked_) {
        startup_update_checked_ = true;
        check_updates(false);
    }
}

// The checker's result does not say who asked, so the flag is stored before check() for
// show_update_result to read.
void UpdateFlow::check_updates(bool manual) {
    manual_update_check_ = manual;
    if (services_.checker) {
        services_.checker->check();
        return;
    }
    // Without a checker a result is made up here, so that a manual request still gets an answer
    // through the usual path while a start-up check stays quiet.
    UpdateChecker::Result result;
    result.status = UpdateChecker::Status::NotConfigured;
    show_update_result(result);
}

void UpdateFlow::show_update_result(const UpdateChecker::Result& result) {
    // The flag is copied and cleared before any box opens: the box runs its own event loop, in
    // which another check may begin, and clearing afterwards would wipe that check's flag.
    const bool manual = manual_update_check_;
    manual_update_check_ = false;
    using Icon = UpdateMessage::Icon;
    switch (result.status) {
        case UpdateChecker::Status::NotConfigured:
            if (manual) ask({Icon::Information, ui_text::no_update_title, ui_text::updates_not_configured, {}, {}});
            break;
        case UpdateChecker::Status::UpToDate:
            if (manual) {
                ask({Icon::Information, ui_text::no_update_title, QString(ui_text::up_to_date).arg(version_), {}, {}});
            }
            break;
        case UpdateChecker::Status::CouldNotCheck:
            if (manual) {
                ask({Icon::Warning, ui_text::no_update_title, QString(ui_text::could_not_check).arg(result.error), {}, {}});
            }
            break;
        // A found update is announced for start-up checks too; the other outcomes speak up only
        // when the user asked.
        case UpdateChecker::Status::UpdateAvailable: announce(result); break;
    }
}

void UpdateFlow::announce(const UpdateChecker::Result& result) {
    // The banner is set before the box opens and is not cleared here, so the news remains visible
    // after "not now".
    window_.set_banner(QString(ui_text::update_banner).arg(result.latest_version));
    const QString package =
        services_.installer ? services_.installer->package_name(result.latest_version) : QString();
    // Installing needs an installer that names a package for this version, plus both that package
    // and the checksums among the release's assets. If one is missing, only the release page is
    // offered.
    const bool installable =
        !package.isEmpty() && result.assets.contains(package) && result.assets.contains(checksums_asset);
    UpdateMessage message{UpdateMessage::Icon::Information, ui_text::update_available_title,
                          QString(installable ? ui_text::update_install_body : ui_text::update_available_body)
                              .arg(result.latest_version, version_),
                          result.release_notes,
                          {}};
    // The order of these push_back calls fixes the meaning of the index below: installable gives 0
    // install, 1 release page, 2 not now; otherwise 0 is the release page and 1 not now. A new
    // button must be reflected in both comparisons.
    if (installable) {
        message.buttons.push_back({ui_text::install_update, UpdateMessage::Role::Accept});
    }
    message.buttons.push_back(
        {ui_text::update_now, installable ? UpdateMessage::Role::Action : UpdateMessage::Role::Accept});
    message.buttons.push_back({ui_text::not_now, UpdateMessage::Role::Reject});
    const int chosen = ask(message);
    if (installable && chosen == 0) {
        install_update(result, package);
    } else if (chosen == (installable ? 1 : 0)) {
        if (result.release_page.isValid() && services_.desktop) {
            services_.desktop->open_url(result.release_page);
        }
    }
}

// Stops before anything is downloaded while the game runs. Otherwise the install goes on after
// this method returns, and the two callbacks passed to the installer carry it to its end.
void UpdateFlow::install_update(const UpdateChecker::Result& result, const QString& package) {
    if (window_.game_running()) {
        ask({UpdateMessage::Icon::Information, ui_text::update_available_title, ui_text::update_close_game, {}, {}});
        return;
    }
    if (!services_.installer) {
        return;
    }
    const QString latest = result.latest_version;
    const QUrl page = result.release_page;
    auto* dialog = new QProgressDialog(window_.window_widget());
    dialog->setLabelText(QString(ui_text::update_downloading).arg(latest));
    dialog->setCancelButtonText(ui_text::cancel);
    // A range of 0 to 0 makes Qt show a busy bar, used until a step reports a total size.
    dialog->setRange(0, 0);
    dialog->setWindowTitle(ui_text::update_available_title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    // By default the dialog resets and hides itself on reaching its maximum; here the install step
    // still follows a full download bar.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    UpdateInstaller* installer = services_.installer;
    // Cancelling only asks the installer to stop. The clean-up of the dialog stays with the
    // outcome callback, which handles every ending alike.
    connect(dialog, &QProgressDialog::canceled, this, [installer] { installer->cancel(); });
    dialog->show();
    progress_ = dialog;

    // The callbacks may run after the window and its child dialog, or this flow, are gone. The
    // guarded pointers turn null then, where plain ones would dangle.
    const QPointer<QProgressDialog> guarded = dialog;
    const QPointer<UpdateFlow> self = this;
    installer->install(
        {latest, result.assets.value(package), result.assets.value(checksums_asset)},
        [guarded, latest](const UpdateInstaller::Progress& step) {
            if (!guarded) {
                return;
            }
            // Once installing starts the cancel button is removed and the bar goes back to busy,
            // since this phase has no byte count to show.
            if (step.installing) {
                guarded->setLabelText(QString(ui_text::update_installing).arg(latest));
                guarded->setCancelButton(nullptr);
                guarded->setRange(0, 0);
            } else if (step.total > 0) {
                // Bytes become thousandths: 5,000,000 of 20,000,000 gives 5,000,000 * 1000 /
                // 20,000,000 = 250. Multiplying first matters, as integer division would otherwise
                // yield 0 until the end. A total of 0 never gets here, which keeps the busy bar
                // and avoids dividing by zero.
                guarded->setRange(0, progress_steps);
                // A provider that delivers more than it announced must not overrun the bar.
                const std::int64_t value = std::min<std::int64_t>(step.received * progress_steps / step.total,
                                                                  progress_steps);
                guarded->setValue(static_cast<int>(value));
            }
        },
        [self, guarded, latest, page](const UpdateInstaller::Outcome& outcome) {
            // The dialog is closed first, even if the flow is gone. Its signals are cut so that
            // closing can't reach installer->cancel(), and deleteLater keeps it alive until
            // control is back in the event loop, in case the outcome came from within its own
            // canceled signal.
            if (guarded) {
                QObject::disconnect(guarded, nullptr, self, nullptr);
                guarded->hide();
                guarded->deleteLater();
            }
            if (!self) {
                return;
            }
            // A cancelled install ends without a message, because the user already knows.
            if (outcome.ok) {
                self->offer_restart(latest);
            } else if (!outcome.cancelled) {
                self->show_update_failed(outcome.error, page);
            }
        });
}

void UpdateFlow::offer_restart(const QString& version) {
    const int chosen = ask({UpdateMessage::Icon::Information,
                            ui_text::update_installed_title,
                            QString(ui_text::update_installed_body).arg(version),
                            {},
                            {{ui_text::restart_now, UpdateMessage::Role::Accept},
                             {ui_text::later, UpdateMessage::Role::Reject}}});
    // Anything but the first button, including -1, leaves the launcher running.
    if (chosen != 0) {
        return;
    }
    // The application quits only after restart() has reported success; quitting first could leave
    // the user with no launcher at all. A missing installer or a failed restart falls through to
    // the warning.
    if (services_.installer && services_.installer->restart()) {
        window_.quit_application();
        return;
    }
    ask({UpdateMessage::Icon::Warning, ui_text::update_installed_title,
         QString(ui_text::update_restart_failed).arg(version), {}, {}});
}

void UpdateFlow::show_update_failed(const QString& error, const QUrl& page) {
    UpdateMessage message{UpdateMessage::Icon::Warning, ui_text::update_failed_title,
                          QString(ui_text::update_failed_body).arg(error), {}, {}};
    if (page.isValid()) {
        message.buttons.push_back({ui_text::update_now, UpdateMessage::Role::Accept});
    }
    message.buttons.push_back({ui_text::not_now, UpdateMessage::Role::Reject});
    // Index 0 alone is not enough: without a valid page the first button is "not now", so the page
    // is tested again.
    if (ask(message) == 0 && page.isValid() && services_.desktop) {
        services_.desktop->open_url(page);
    }
}

void UpdateFlow::show_whats_new() {
    // The panel is opened before it is placed, because place_whats_new ignores a hidden panel. It
    // shows its loading text until the response replaces it.
    whats_new_.open(QString(ui_text::whats_new_current).arg(version_));
    place_whats_new();
    if (!services_.feed) {
        whats_new_.show_message(ui_text::whats_new_not_configured);
        return;
    }
    const QPointer<UpdateFlow> self = this;
    services_.feed->fetch_releases([self](const UpdateFeedProvider::Response& response) {
        if (!self) {
            return;
        }
        QString reason;
        if (response.ok) {
            // A response that arrives but can't be interpreted falls through to the message below
            // with the reason filled in by interpret. Neither ending reopens the panel if the user
            // closed it in the meantime.
            if (const auto releases = ReleaseHistory::interpret(response.body, &reason)) {
                self->whats_new_.show_releases(*releases, self->version_);
                return;
            }
        } else {
            reason = UpdateChecker::feed_error(response, self->services_.repository);
        }
        self->whats_new_.show_message(QString(ui_text::whats_new_failed).arg(reason));
    });
}

void UpdateFlow::show_whats_new_after_update() {
    // With start-up checks turned off no request is sent; the version is simply recorded, so the
    // notes are not owed at the next start either.
    if (!services_.feed || !window_.settings().check_updates_on_startup) {
        remember_this_version();
        return;
    }
    const QPointer<UpdateFlow> self = this;
    services_.feed->fetch_releases([self](const UpdateFeedProvider::Response& response) {
        if (!self || !response.ok) {
            return;  // last_seen_version stays, so the next start tries again
        }
        const auto releases = ReleaseHistory::interpret(response.body);
        if (!releases) {
            return;
        }
        // Read before remember_this_version overwrites it, since it is the lower bound of the
        // filter: with 1.0.0 last seen and 1.2.0 running, 1.1.0 and 1.2.0 are kept, while 1.0.0
        // and 1.3.0 are left out.
        const QString last_seen = QString::fromStdString(self->window_.settings().last_seen_version);
        QList<ReleaseHistory::Release> kept;
        for (const ReleaseHistory::Release& release : *releases) {
            if (ReleaseHistory::compare(release.version, last_seen) > 0 &&
                ReleaseHistory::compare(release.version, self->version_) <= 0) {
                kept.append(release);
            }
        }
        // Recorded even when no release is kept, so an update without notes is not looked up again
        // at each start. The panel opens only now that there is something to show.
        self->remember_this_version();
        if (!kept.isEmpty()) {
            self->whats_new_.open(QString(ui_text::whats_new_updated).arg(self->version_));
            self->place_whats_new();
            self->whats_new_.show_releases(kept, self->version_);
        }
    });
}

void UpdateFlow::place_whats_new() {
    if (whats_new_.isHidden()) {
        return;
    }
    // Undoes the previous placement first, so that each call starts from a shown heading and page
    // and can be repeated on every move, resize or page change.
    uncover_page();
    QStackedWidget* stack = window_.page_stack();
    QWidget* parent = whats_new_.parentWidget();
    if (!stack || !parent) {
        return;
    }
    // setGeometry works in the coordinates of the panel's parent, so the stack's corner is mapped
    // there; mapTo requires that parent to be an ancestor of the stack.
    QRect area(stack->mapTo(parent, QPoint(0, 0)), stack->size());
    area.adjust(inset_left, inset_top, -inset_right, -inset_bottom);
    QWidget* current = stack->currentWidget();
    QWidget* controls = window_.ready_controls();
    if (current && current == window_.ready_page() && controls) {
        // Over the ready page the panel sits above its controls, which stay usable.
        const QPoint corner = controls->mapTo(parent, QPoint(0, 0));
        // With the area's top at 26 and the controls at y 500, the height is 500 - 16 - 26 = 458,
        // ending 16 above the controls.
        area = QRect(corner.x(), area.top(), controls->width(), corner.y() - gap_above_controls - area.top());
        window_.set_ready_heading_visible(false);
    } else {
        if (area.width() > widest_panel) {
            // Centres the panel: a width of 1120 is 160 too wide, so 80 goes from each side.
            const int cut = (area.width() - widest_panel) / 2;
            area.adjust(cut, 0, -cut, 0);
        }
        // Hidden so it doesn't show around the narrower panel, and remembered so that uncover_page
        // can bring it back.
        if (current) {
            current->hide();
            covered_page_ = current;
        }
    }
    whats_new_.setGeometry(area);
    whats_new_.raise();
}

void UpdateFlow::uncover_page() {
    window_.set_ready_heading_visible(true);
    QStackedWidget* stack = window_.page_stack();
    // Only the page that is still current is shown again; showing one the stack has since left
    // would put two pages on screen. With nothing covered this does nothing.
    if (covered_page_ && stack && covered_page_ == stack->currentWidget()) {
        covered_page_->show();
    }
    covered_page_ = nullptr;
}

// Ends the after-update notes for this version: start compares against this value next time, so it
// has to reach the saved settings.
void UpdateFlow::remember_this_version() {
    window_.settings().last_seen_version = version_.toStdString();
    window_.save_settings_or_warn();
}

}  // namespace sov::launcher
