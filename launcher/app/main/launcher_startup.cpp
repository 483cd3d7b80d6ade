// Start-up of the launcher.
#include "main/launcher_startup.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include "mods/launcher_mod_files.h"
#include "services/app_identity.h"
#include "services/file_lock.h"
#include "services/launcher_log.h"
#include "services/release_settings.h"
#include "window/launcher_window.h"
#include "window/single_instance.h"

namespace sov::launcher::startup {

void set_identity(QApplication& application) {
    application.setApplicationName(QString::fromUtf8(AppPaths::application_name.data(),
                                                     static_cast<qsizetype>(AppPaths::application_name.size())));
    // Empty, so the per-user folders are not nested under an organisation folder.
    application.setOrganizationName(QString());
    application.setApplicationDisplayName(QString::fromUtf8(app_identity::display_name));
    application.setApplicationVersion(QString::fromUtf8(app_identity::version));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(app_identity::application_id()));
}

bool has_after_update(const QStringList& arguments) {
    return arguments.contains(QString::fromUtf8(after_update_argument), Qt::CaseSensitive);
}

bool acquire(SingleInstance& guard, bool after_update, int retry_ms, int wait_ms) {
    if (guard.acquire()) {
        return true;
    }
    if (!after_update) {
        return false;
    }
    // The updated launcher is started while the old one still shuts down: it takes over as soon as
    // the old one lets go. Every failed attempt asks the old one to show itself again.
    for (int waited = 0; waited < wait_ms;) {
        QThread::msleep(static_cast<unsigned long>(retry_ms));
        waited += retry_ms;
        if (guard.acquire()) {
            return true;
        }
    }
    return false;
}

bool open_log(const AppPaths& paths) {
    if (!launcher_log::open(paths.logs_directory(), paths.launcher_log_file())) {
        return false;
    }
    qInstallMessageHandler(launcher_log::write_log);
    return true;
}

WindowHost::WindowHost(AppPaths paths, ServicesFactory services, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), services_(std::move(services)) {}

WindowHost::~WindowHost() = default;

void WindowHost::build(std::optional<QRect> geometry) {
    auto window = std::make_unique<LauncherWindow>(paths_, services_(), QString::fromUtf8(app_identity::version));
    window_ = std::move(window);
    connect(window_.get(), &LauncherWindow::rebuild_requested, this, [this] {
        // Later, so the emitting window's own code returns before it is replaced.
        QTimer::singleShot(0, this, [this] { rebuild(); });
    });
    if (geometry) {
        window_->setGeometry(*geometry);
    }
    window_->show();
    window_->start();
}

void WindowHost::rebuild() {
    if (!window_) {
        return;
    }
    const QRect geometry = window_->geometry();
    // Kept alive until its successor has started.
    std::unique_ptr<LauncherWindow> old = std::move(window_);
    build(geometry);
    old.reset();
}

void WindowHost::activate() {
    if (window_ && !window_->game_running()) {
        window_->showNormal();
        window_->raise();
        window_->activateWindow();
    }
}

int run(int argc, char** argv) {
    auto application = std::make_unique<QApplication>(argc, argv);
    set_identity(*application);
    // The game's mod-manifest reader, shared with the launcher, reads through the launcher's files.
    LauncherModFiles::install();
    auto paths = std::make_unique<AppPaths>(AppPaths::standard());
    QtFileLockProvider locks;
    auto guard = std::make_unique<SingleInstance>(paths->data_directory(), locks);
    if (!acquire(*guard, has_after_update(QCoreApplication::arguments()))) {
        return 0;
    }
    open_log(*paths);
    qInfo("launcher %s starting", app_identity::version);
    auto host = std::make_unique<WindowHost>(*paths, [] { return LauncherServices::system(release_repository()); });
    QObject::connect(guard.get(), &SingleInstance::activation_requested, host.get(), &WindowHost::activate);
    host->build();
    const int result = QApplication::exec();
    host.reset();
    guard.reset();
    paths.reset();
    application.reset();
    return result;
}

}  // namespace sov::launcher::startup
