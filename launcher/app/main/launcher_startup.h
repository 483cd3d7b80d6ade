#pragma once
// The launcher's start-up: application identity, paths, the single-instance guard (with the wait
// after a self-update), launcher.log, and the window builder that also rebuilds the window in
// place when the interface language changes.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "services/update_installer.h"
#include "window/app_paths.h"
#include "window/launcher_services.h"

class QApplication;

namespace sov::launcher {

class LauncherWindow;
class SingleInstance;

namespace startup {

inline constexpr const char* after_update_argument = UpdateInstaller::after_update_argument;
inline constexpr int after_update_retry_ms = 250;
inline constexpr int after_update_wait_ms = 15'000;

/// Name, empty organisation, display name, version and desktop file name of the application.
void set_identity(QApplication& application);
/// True when the exact, case-sensitive switch is among the arguments.
bool has_after_update(const QStringList& arguments);
/// Takes the guard; after a self-update it retries every `retry_ms` until `wait_ms` have passed.
bool acquire(SingleInstance& guard, bool after_update, int retry_ms = after_update_retry_ms,
             int wait_ms = after_update_wait_ms);
/// Opens launcher.log and makes it take every diagnostic message; false when it can't be opened.
bool open_log(const AppPaths& paths);

/// Builds the main window, and builds it again in place on request.
class WindowHost final : public QObject {
    Q_OBJECT

public:
    using ServicesFactory = std::function<LauncherServices()>;

    WindowHost(AppPaths paths, ServicesFactory services, QObject* parent = nullptr);
    ~WindowHost() override;

    /// Creates, shows and starts a window, at `geometry` when given; deletes the previous one.
    void build(std::optional<QRect> geometry = std::nullopt);
    LauncherWindow* window() const { return window_.get(); }
    /// Another launcher asked this one to show itself; nothing happens while a game runs.
    void activate();

private:
    void rebuild();

    AppPaths paths_;
    ServicesFactory services_;
    std::unique_ptr<LauncherWindow> window_;
};

/// The whole launcher: returns the process exit code.
int run(int argc, char** argv);

}  // namespace startup
}  // namespace sov::launcher
