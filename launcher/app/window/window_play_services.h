#pragma once
// The window's services as the play flow sees them: the background task, the desktop, the mods
// library and the save folders behind the play flow's narrow interfaces.
#include <functional>
#include <memory>

#include "pages/play_flow.h"
#include "pages/play_host.h"

namespace sov::launcher {

class AppPaths;
class BackgroundTask;
struct LauncherServices;

struct WindowPlayServices {
    /// `task_done` is the window's one-shot continuation of the background task.
    WindowPlayServices(PlayWindow& window, BackgroundTask& task, std::function<void()>& task_done,
                       LauncherServices& services, const AppPaths& paths);
    ~WindowPlayServices();

    PlayServices flow_services(PlayGame& game, const QString& version, const QString& issue_repository);

    PlayWindow& window;
    std::unique_ptr<PlayBackground> background;
    std::unique_ptr<PlayDesktop> desktop;
    std::unique_ptr<PlayMods> mods;
    std::unique_ptr<PlaySaves> saves;
    const ClockProvider& clock;
    PlayLocations locations;
};

}  // namespace sov::launcher
