#pragma once
// One main window over a temporary user folder and the launcher's shipped data, shown offscreen.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "window/app_paths.h"
#include "window/launcher_services.h"
#include "window/launcher_window.h"

namespace window_fixture {

using namespace sov::launcher;
namespace fs = std::filesystem;

struct Folders {
    TempFolder root;
    fs::path config = root / "config";
    fs::path data = root / "data";
    fs::path resources = fs::path(SOV_LAUNCHER_DATA_DIR);
    AppPaths paths() const { return AppPaths(config, data, resources, root / "program"); }
};

/// Remembers what the window handed to the desktop.
struct RecordingDesktop : DesktopProvider {
    QStringList* opened;
    explicit RecordingDesktop(QStringList* list) : opened(list) {}
    void open_folder(const QString& folder) override { *opened << folder; }
    void open_url(const QUrl& url) override { *opened << url.toString(); }
};

/// The production bundle with the desktop recorded into `opened` when given.
inline LauncherServices services(QStringList* opened = nullptr) {
    LauncherServices bundle = LauncherServices::system(QString());
    if (opened != nullptr) {
        bundle.desktop = std::make_unique<RecordingDesktop>(opened);
    }
    return bundle;
}

inline std::unique_ptr<LauncherWindow> open_window(const AppPaths& paths, QStringList* opened = nullptr) {
    auto window = std::make_unique<LauncherWindow>(paths, services(opened), QStringLiteral("1.7.0"));
    window->show();
    window->start();
    // A recorded installation is checked on the background worker first.
    run_until([&] { return window->page() != LauncherWindow::Page::Progress; }, 30000);
    return window;
}

template <typename Widget = QPushButton>
Widget* find(QWidget& window, const char* name) {
    return window.findChild<Widget*>(QString::fromUtf8(name));
}

}  // namespace window_fixture
