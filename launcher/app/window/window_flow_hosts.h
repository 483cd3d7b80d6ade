#pragma once
// The main window as each flow sees it: the narrow interfaces of the play, install and saves
// flows, answered by the window and its services.
#include <functional>
#include <memory>

#include "pages/install_flow.h"
#include "pages/install_host.h"
#include "pages/play_flow.h"
#include "pages/play_host.h"
#include "pages/saves_flow.h"
#include "pages/saves_host.h"

namespace sov::launcher {

class BackgroundTask;
class LauncherWindow;
class PlayGame;

struct WindowFlowHosts {
    /// `task_done` is the window's one-shot continuation of the background task.
    WindowFlowHosts(LauncherWindow& window, BackgroundTask& task, std::function<void()>& task_done);
    ~WindowFlowHosts();

    PlayServices play_services(PlayGame& game);
    InstallServices install_services();
    SavesServices saves_services();

    LauncherWindow& window;
    std::unique_ptr<PlayBackground> play_background;
    std::unique_ptr<InstallBackground> install_background;
    std::unique_ptr<PlayDesktop> play_desktop;
    std::unique_ptr<PlayMods> mods;
    std::unique_ptr<PlaySaves> play_saves;
    std::unique_ptr<InstallWindow> install_window;
    std::unique_ptr<InstallDialogs> install_dialogs;
    std::unique_ptr<SavesWindow> saves_window;
    std::unique_ptr<SavesDialogs> saves_dialogs;
    std::unique_ptr<SavesDesktop> saves_desktop;
    PlayLocations locations;
};

}  // namespace sov::launcher
