// The production provider bundle.
#include "window/launcher_services.h"

namespace sov::launcher {

// Fills the bundle with the production providers and returns it by move. With an empty repository,
// updates, downloads, tools and installer stay null, so code using them has to test first.
LauncherServices LauncherServices::system(const QString& update_repository) {
    LauncherServices services;
    services.dialogs = std::make_unique<NativeFileDialogsProvider>();
    services.processes = std::make_unique<QtProcessRunnerProvider>();
    services.desktop = std::make_unique<SystemDesktopProvider>();
    services.locks = std::make_unique<QtFileLockProvider>();
    services.issue_repository = update_repository;
    if (update_repository.isEmpty()) {
        return services;
    }
    services.updates = std::make_unique<GitHubUpdateFeedProvider>(update_repository);
    services.downloads = std::make_unique<QtDownloadProvider>();
    services.tools = std::make_unique<QtToolsProvider>();
    // Dereferences downloads and tools, so both must be filled before the installer is built.
    services.installer = std::make_unique<UpdateInstaller>(UpdateInstaller::detect(), *services.downloads, *services.tools);
    return services;
}

}  // namespace sov::launcher
