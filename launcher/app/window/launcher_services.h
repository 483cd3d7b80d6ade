#pragma once
// The bundle of providers one main window uses for every effect on the outside world.
#include <QString>
#include <memory>

#include "common/clock_provider.h"
#include "common/random_provider.h"
#include "services/desktop_provider.h"
#include "services/download_provider.h"
#include "services/file_dialogs.h"
#include "services/file_lock.h"
#include "services/process_runner.h"
#include "services/tools_provider.h"
#include "services/update_feed.h"
#include "services/update_installer.h"

namespace sov::launcher {

struct LauncherServices {
    // Members are released in reverse order: locks first, dialogs last.
    std::unique_ptr<FileDialogsProvider> dialogs;
    std::unique_ptr<ProcessRunnerProvider> processes;
    std::unique_ptr<UpdateFeedProvider> updates;    ///< empty without a release repository
    std::unique_ptr<DownloadProvider> downloads;    ///< empty without a release repository
    std::unique_ptr<ToolsProvider> tools;           ///< empty without a release repository
    std::unique_ptr<UpdateInstaller> installer;     ///< empty without a release repository
    std::unique_ptr<DesktopProvider> desktop;
    std::unique_ptr<FileLockProvider> locks;
    /// Owner/repository of the hosted project: update checks and bug reports.
    QString issue_repository;
    const ClockProvider* clock = &ClockProvider::system();
    RandomProvider* random = &RandomProvider::system();

    LauncherServices() = default;
    LauncherServices(LauncherServices&&) = default;
    LauncherServices& operator=(LauncherServices&&) = default;
    LauncherServices(const LauncherServices&) = delete;
    LauncherServices& operator=(const LauncherServices&) = delete;

    /// The production providers; no update services at all when `update_repository` is empty.
    static LauncherServices system(const QString& update_repository);
};

}  // namespace sov::launcher
