#pragma once
// The saves flow of the main window: the save folder of the active edition, choosing and checking
// another one, opening it on the desktop, and importing saves from a memory-card image.
#include <QString>
#include <filesystem>

#include "common/clock_provider.h"
#include "common/random_provider.h"
#include "pages/saves_host.h"
#include "services/file_lock.h"
#include "services/game_process.h"
#include "window/app_paths.h"

namespace sov::launcher {

/// Everything the flow works with; the references must outlive the flow.
struct SavesServices {
    SavesWindow& window;
    SavesDialogs& dialogs;
    SavesDesktop& desktop;
    const AppPaths& paths;
    FileLockProvider& locks;  ///< the game takes the same lock while it runs
    const ClockProvider& clock;
    RandomProvider& random;
};

class SavesFlow {
public:
    /// The game holds this lock in its save folder while it runs.
    static constexpr const char* lock_file_name = GameProcess::lock_file_name;

    explicit SavesFlow(SavesServices services) : services_(services) {}

    /// The save folder of the active edition: the recorded one, else its default; empty without one.
    std::filesystem::path save_root() const;
    /// Browse...: lets the user choose another save folder.
    void browse_saves();
    /// Takes a chosen save folder, or explains why it can't be used and keeps the previous one.
    void use_save_root(const std::filesystem::path& root);
    /// Open folder: creates the default folder on first use, then opens it on the desktop.
    void open_saves();
    /// Import memory card: chooses a card image and runs the import dialog over it.
    void import_card();
private:
    SavesServices services_;
};

}  // namespace sov::launcher
