// Saves a picture of the main window's welcome page, for people to look at with a build.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>

#include "window/app_paths.h"
#include "window/launcher_services.h"
#include "window/launcher_window.h"

// Takes the path of the picture as its one argument. Exits with 2 on a wrong argument count, 1 if
// saving fails and 0 once the picture is written.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    QTemporaryDir user;
    const std::filesystem::path root = sov::launcher::AppPaths::to_path(user.path());
    const sov::launcher::AppPaths paths(root / "config", root / "data", SOV_LAUNCHER_DATA_DIR, root / "program");
    sov::launcher::LauncherWindow window(paths, sov::launcher::LauncherServices::system(QString()),
                                         QStringLiteral("1.7.0"));
    window.show();
    window.start();
    // The click goes through the meta-object because the button is looked up as a plain QWidget;
    // without such a button the step is skipped.
    if (auto* accept = window.findChild<QWidget*>(QStringLiteral("noticeAcceptButton"))) {
        QMetaObject::invokeMethod(accept, "click");
    }
    // No event loop runs here, so about 200 ms of events are handled by hand before the grab.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // Saving does not create folders, so the parent is made first.
    QDir().mkpath(QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath());
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
